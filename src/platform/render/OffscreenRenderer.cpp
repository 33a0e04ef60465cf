/*
 * Renders into a 32-bit ARGB surface in main memory through SDL's software renderer and hands the
 * pixels back, as a PNG or one at a time. The public constructor makes the surface and passes it
 * to the private one, which stores it in the OwnedSurface base and then builds the SDL renderer on
 * it. Both steps throw on failure, so a constructed object has both.
 */
#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/PngWriter.h"

namespace engine {

namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The limit is checked before SDL is asked, so an oversized request allocates nothing. Sides below
// 1 are raised to 1: 0x0 gives a 1x1 surface.
SDL_Surface* newSurface(int width, int height) {
    if (width > OffscreenRenderer::kLargestSide || height > OffscreenRenderer::kLargestSide)
        throw std::runtime_error("Cannot make a picture of " + sizeText(width, height) +
                                 ": a side is larger than " +
                                 std::to_string(OffscreenRenderer::kLargestSide) + " pixels");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error("Cannot make a picture of " + sizeText(width, height) + ": " +
                                 SDL_GetError());
    return surface;
}

SDL_Renderer* newRenderer(SDL_Surface* surface) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer)
        throw std::runtime_error("Cannot draw a picture of " + sizeText(surface->w, surface->h) + ": " +
                                 SDL_GetError());
    return renderer;
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height) : OffscreenRenderer(newSurface(width, height)) {}

// OwnedSurface is complete before newRenderer runs, so if that throws, the base's destructor still
// frees the surface.
OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface)
    : OwnedSurface(surface), SdlRenderer(newRenderer(surface), surface) {}

OffscreenRenderer::~OffscreenRenderer() = default;

detail::OwnedSurface::~OwnedSurface() {
    SDL_FreeSurface(surface);
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    std::string error;
    // SDL's pitch counts bytes; dividing by 4 gives the row stride in pixels.
    if (!WritePng(path, static_cast<const uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
                  surface->h, error)) {
        Log::Error("Cannot write screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

// Outside the picture the result is 0, which a fully transparent black pixel gives too.
uint32_t OffscreenRenderer::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace engine
