/*
 * Turns picture file bytes into tightly packed RGBA pixels and those pixels into an engine
 * texture. Decode can run on the HTTP worker because its result is plain memory; ToTexture later
 * copies that memory into a new SDL surface on the main thread. Both copy row by row, since SDL
 * rows may be padded.
 */
#include "platform/net/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>

#include "platform/render/Bitmap.h"
#include "platform/render/Texture.h"

namespace engine::net {

PixelBuffer::PixelBuffer(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // Tests the member because the argument has been moved from. A 2 x 3 picture needs 2 x 3 x 4 =
    // 24 bytes.
    assert(width_ >= 0 && height_ >= 0 && rgba_.size() == size_t(width_) * size_t(height_) * 4 &&
           "a pixel buffer holds width x height RGBA pixels");
}

std::optional<PixelBuffer> PixelBuffer::Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    // SDL reads straight from the caller's bytes, which must last until the load below is over.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return std::nullopt;
    // The 1 makes SDL_image close the source, also when loading fails.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load_RW(source, 1), &SDL_FreeSurface);
    if (!loaded) return std::nullopt;
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any processor, whatever
    // format the file had.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) return std::nullopt;
    const int width = rgba->w, height = rgba->h;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < height; ++y) {
        // Source rows start pitch bytes apart, target rows width x 4; one copy of the whole block
        // would shift rows wherever the two differ.
        std::memcpy(pixels.data() + size_t(y) * width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(width) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return PixelBuffer(width, height, std::move(pixels));
}

// A width or height of 0 is raised to 1 for the surface, while the copy below still uses the true
// size and so copies nothing.
std::shared_ptr<Texture> PixelBuffer::ToTexture(std::string name) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width_, 1), std::max(height_, 1), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    rgba_.data() + size_t(y) * width_ * 4, size_t(width_) * 4);
    }
    SDL_UnlockSurface(surface);
    auto bitmap = std::make_shared<Bitmap>(surface);
    // Runs once the pixels are in place and before the texture is made from them.
    bitmap->BleedEdges();
    return std::make_shared<Texture>(std::move(name), std::move(bitmap));
}

}  // namespace engine::net
