#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/render/PngWriter.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : OffscreenRenderer(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                       SDL_PIXELFORMAT_ARGB8888)) {}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface)
    : OwnedSurface(surface), SdlRenderer(SDL_CreateSoftwareRenderer(surface), surface) {}

OffscreenRenderer::~OffscreenRenderer() = default;

detail::OwnedSurface::~OwnedSurface() {
    SDL_FreeSurface(surface);
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    std::string error;
    if (!WritePng(path, static_cast<const uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
                  surface->h, error)) {
        Log::Error("Cannot write screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

uint32_t OffscreenRenderer::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace engine
