#pragma once

#include <string>

#include "platform/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

// Draws frames into memory with SDL's software renderer: no display, no X server. The pixels can be
// read back and written to a PNG (the --screenshot option, rendering tests).
namespace detail {
// Owns the surface; a base before SdlRenderer so that the surface outlives the renderer drawing on it.
struct OwnedSurface {
    explicit OwnedSurface(SDL_Surface* s) : surface(s) {}
    ~OwnedSurface();
    OwnedSurface(const OwnedSurface&) = delete;
    OwnedSurface& operator=(const OwnedSurface&) = delete;
    SDL_Surface* surface;
};
}  // namespace detail

class OffscreenRenderer final : private detail::OwnedSurface, public SdlRenderer {
public:
    // The largest side of a picture (256 MB of pixels at most).
    static constexpr int kLargestSide = 8192;

    // Throws std::runtime_error, with the reason, when a side is larger than kLargestSide or SDL cannot
    // make the picture.
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer() override;

    // Writes the current pixels; false, with an error line, when the file cannot be written.
    bool SavePng(const std::string& path) const;
    // 0xAARRGGBB of the pixel at (x, y), x from the left, y from the top.
    uint32_t Pixel(int x, int y) const;

private:
    explicit OffscreenRenderer(SDL_Surface* surface);
};

}  // namespace engine
