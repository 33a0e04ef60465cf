#include "platform/net/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>
#include <cstring>
#include <memory>

namespace engine::net {

PixelBuffer::PixelBuffer(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    assert(width_ >= 0 && height_ >= 0 && rgba_.size() == size_t(width_) * size_t(height_) * 4 &&
           "a pixel buffer holds width x height RGBA pixels");
}

std::optional<PixelBuffer> PixelBuffer::Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return std::nullopt;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load_RW(source, 1), &SDL_FreeSurface);
    if (!loaded) return std::nullopt;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) return std::nullopt;
    const int width = rgba->w, height = rgba->h;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + size_t(y) * width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(width) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return PixelBuffer(width, height, std::move(pixels));
}

std::vector<uint8_t> PixelBuffer::EncodePng() const {
    if (width_ == 0 || height_ == 0) return {};
    // SDL only reads the pixels; the surface does not own them.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) return {};
    // SDL has no growing memory stream, so the PNG goes through one of our own.
    struct Growing {
        std::vector<uint8_t> bytes;
        size_t position = 0;
    } out;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return {};
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* rw) -> Sint64 {
        return Sint64(static_cast<Growing*>(rw->hidden.unknown.data1)->bytes.size());
    };
    stream->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        auto* g = static_cast<Growing*>(rw->hidden.unknown.data1);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? Sint64(g->position)
                                                    : Sint64(g->bytes.size());
        if (base + offset < 0) return -1;
        g->position = size_t(base + offset);
        return Sint64(g->position);
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* g = static_cast<Growing*>(rw->hidden.unknown.data1);
        const size_t n = size * count;
        if (g->position + n > g->bytes.size()) g->bytes.resize(g->position + n);
        std::memcpy(g->bytes.data() + g->position, data, n);
        g->position += n;
        return count;
    };
    stream->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    const bool ok = IMG_SavePNG_RW(surface.get(), stream, 1) == 0;
    return ok ? std::move(out.bytes) : std::vector<uint8_t>{};
}

}  // namespace engine::net
