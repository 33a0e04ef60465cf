/*
 * Turns pictures into PNG bytes held in memory. The overloads lead into the one for SDL_Surface: a
 * texture passes on its bitmap, a bitmap its surface, and a pixel buffer is wrapped in a temporary
 * surface. That one has SDL_image write to a stream whose callbacks grow a byte vector, which is
 * then moved out to the caller.
 */
#include "platform/net/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "platform/net/PixelBuffer.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Texture.h"

namespace engine::net {

namespace {

// SDL has no growing memory stream, so the PNG goes through one of our own.
struct Growing {
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

// The callbacks are lambdas without captures, as SDL takes plain function pointers, so their state
// comes from the stream itself.
Growing& of(SDL_RWops* rw) {
    return *static_cast<Growing*>(rw->hidden.unknown.data1);
}

// The stream keeps a bare pointer to `out`, which must outlive it.
SDL_RWops* growingStream(Growing& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return nullptr;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* rw) -> Sint64 { return Sint64(of(rw).bytes.size()); };
    stream->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        Growing& g = of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? Sint64(g.position)
                                                    : Sint64(g.bytes.size());
        if (base + offset < 0) return -1;
        g.position = size_t(base + offset);
        return Sint64(g.position);
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        Growing& g = of(rw);
        const size_t n = size * count;
        // Writing over earlier bytes keeps the length: 4 bytes at position 8 of 100 change nothing
        // in size, at position 98 they grow it to 102. After a seek past the end, resize fills the
        // gap with zeros.
        if (g.position + n > g.bytes.size()) g.bytes.resize(g.position + n);
        std::memcpy(g.bytes.data() + g.position, data, n);
        g.position += n;
        return count;
    };
    // Frees the stream only; the bytes belong to the Growing and can still be moved out
    // afterwards.
    stream->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    return stream;
}

}  // namespace

std::vector<uint8_t> PngEncoder::Encode(SDL_Surface* surface) {
    if (surface == nullptr) return {};
    Growing out;
    SDL_RWops* stream = growingStream(out);
    if (stream == nullptr) return {};
    // The 1 asks SDL_image to close the stream, so it is not closed here.
    return IMG_SavePNG_RW(surface, stream, 1) == 0 ? std::move(out.bytes) : std::vector<uint8_t>{};
}

std::vector<uint8_t> PngEncoder::Encode(const PixelBuffer& pixels) {
    if (pixels.width() == 0 || pixels.height() == 0) return {};
    // SDL only reads the pixels; the surface does not own them.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba().data()), pixels.width(),
                                           pixels.height(), 32, pixels.width() * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    return Encode(surface.get());
}

std::vector<uint8_t> PngEncoder::Encode(const Bitmap& bitmap) {
    return Encode(bitmap.surface());
}

std::vector<uint8_t> PngEncoder::Encode(const Texture& texture) {
    return Encode(texture.bitmap());
}

}  // namespace engine::net
