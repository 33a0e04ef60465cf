#pragma once

#include <unordered_map>

#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The renderer over an SDL_Renderer: the window's (accelerated when it can be) and the offscreen one
// (SDL's software renderer on a surface) share it, so both draw the same frame. Triangles go through
// SDL_RenderGeometry with linear filtering; bitmaps are uploaded on first use and again when their
// version changes.
class SdlRenderer : public Renderer {
public:
    // Takes ownership of `renderer`.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    int width() const override;
    int height() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void SetClip(std::optional<PixelRect> clip) override;
    void DrawTriangles(const Bitmap* bitmap, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }

protected:
    void forgetBitmap(uint64_t bitmapId) override;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
    };
    SDL_Texture* textureFor(const Bitmap& bitmap);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Upload> uploads_;
    bool clipEmpty_ = false;  // a clip with no area: nothing is drawn (SDL reads an empty clip as none)
};

}  // namespace engine
