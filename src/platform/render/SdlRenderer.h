#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The renderer over an SDL_Renderer: the window's (accelerated when it can be) and the offscreen one
// (SDL's software renderer on a surface) share it, so both draw the same frame. Triangles go through
// SDL_RenderGeometry with linear filtering (SDL's software renderer filters axis-aligned rectangles
// only; turned quads and other polygons it draws unfiltered); bitmaps are uploaded on first use and
// again when their version changes.
//
// On SDL's software renderer an axis-aligned textured rectangle (corners from the top-left,
// clockwise, as Renderer::OrderQuad gives them) is drawn as a filtered copy, which stretches the
// picture anew on every draw. This renderer draws the same pixels faster, when shortcuts are on:
// - a rectangle that nothing would draw (outside the output or the clip) is skipped;
// - a rectangle drawn at a size other than its picture's, and not cut by the clip, is stretched once
//   into a picture of its drawn size (the stretch SDL makes), kept while it is drawn frame after
//   frame, and copied unstretched;
// - an opaque plain-colour rectangle is filled without blending (blending an opaque colour over
//   anything gives the colour).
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
    // On by default for SDL's software renderer; never used by an accelerated one. Off draws everything
    // through SDL as it comes, which tests compare with.
    bool shortcuts() const { return shortcuts_; }
    void SetShortcuts(bool on) { shortcuts_ = on && software_; }
    // Stretched pictures kept, and their size in bytes.
    size_t stretchCount() const { return stretches_.size(); }
    size_t stretchBytes() const { return stretchBytes_; }

protected:
    void forgetBitmap(uint64_t bitmapId) override;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
    };
    // One stretch of a part of a bitmap to a drawn size.
    struct StretchKey {
        uint64_t bitmap;
        uint32_t version;
        int sx, sy, sw, sh, dw, dh;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchHash {
        size_t operator()(const StretchKey& k) const;
    };
    struct Stretch {
        SDL_Texture* texture = nullptr;  // null until the stretch has been asked for on two frames
        uint64_t lastFrame = 0;
        size_t bytes = 0;
    };
    enum class QuadPath { Skip, Geometry, Stretched, Fill };

    SDL_Texture* textureFor(const Bitmap& bitmap);
    void submit(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // How one quad (four corners in Renderer::OrderQuad's order) is best drawn.
    QuadPath pathFor(const Bitmap* bitmap, const Vertex (&quad)[4], StretchKey& key) const;
    SDL_Texture* stretched(const Bitmap& bitmap, const StretchKey& key);
    void dropStretch(std::unordered_map<StretchKey, Stretch, StretchHash>::iterator it);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Upload> uploads_;
    std::unordered_map<StretchKey, Stretch, StretchHash> stretches_;
    size_t stretchBytes_ = 0;
    std::vector<Vertex> pendingVertices_;  // reused between draws
    std::vector<int> pendingIndices_;
    std::optional<PixelRect> clip_;
    bool clipEmpty_ = false;  // a clip with no area: nothing is drawn (SDL reads an empty clip as none)
    bool software_ = false;
    bool shortcuts_ = false;
    bool translucent_ = false;  // of the draw in progress
    int outputWidth_ = 0, outputHeight_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
