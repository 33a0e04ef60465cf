#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <cstddef>

#include "platform/render/Bitmap.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "Color32 must be four bytes to pass as SDL_Color");

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    SDL_DestroyRenderer(renderer_);
}

int SdlRenderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::BeginFrame(Color clear) {
    drawCalls_ = 0;
    SetClip(std::nullopt);
    const Color32 c = Color32::From(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::SetClip(std::optional<PixelRect> clip) {
    clipEmpty_ = clip && clip->empty();
    if (clip && !clipEmpty_) {
        const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(renderer_, &rect);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

SDL_Texture* SdlRenderer::textureFor(const Bitmap& bitmap) {
    Upload& upload = uploads_[bitmap.id()];
    if (upload.texture && upload.version == bitmap.version()) return upload.texture;
    if (upload.texture) SDL_DestroyTexture(upload.texture);
    upload.texture = SDL_CreateTextureFromSurface(renderer_, bitmap.surface());
    upload.version = bitmap.version();
    if (upload.texture) SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
    return upload.texture;
}

void SdlRenderer::DrawTriangles(const Bitmap* bitmap, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    if (clipEmpty_ || vertices.empty() || indices.empty()) return;
    SDL_Texture* texture = bitmap ? textureFor(*bitmap) : nullptr;
    bool translucent = !bitmap || !bitmap->opaque();
    for (const Vertex& v : vertices) translucent = translucent || v.color.a != 255;
    if (texture) SDL_SetTextureBlendMode(texture, translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const auto* base = reinterpret_cast<const char*>(vertices.data());
    SDL_RenderGeometryRaw(
        renderer_, texture, reinterpret_cast<const float*>(base + offsetof(Vertex, position)), sizeof(Vertex),
        reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, color)), sizeof(Vertex),
        reinterpret_cast<const float*>(base + offsetof(Vertex, uv)), sizeof(Vertex),
        static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()), sizeof(int));
    ++drawCalls_;
}

void SdlRenderer::forgetBitmap(uint64_t bitmapId) {
    auto it = uploads_.find(bitmapId);
    if (it == uploads_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    uploads_.erase(it);
}

}  // namespace engine
