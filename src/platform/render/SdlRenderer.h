#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SmoothRasterizer.h"
#include "platform/render/SoftwareBlend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// The renderer over an SDL_Renderer: the window's (accelerated when it can be) and the offscreen one
// (SDL's software renderer on a surface) share it, so both draw the same frame. Triangles go through
// SDL_RenderGeometry with linear filtering; bitmaps are uploaded on first use and again when their
// version changes.
//
// SDL's software renderer filters axis-aligned rectangles only (corners from the top-left, clockwise,
// as Renderer::OrderQuad gives them), which it draws as filtered copies; turned quads and other
// polygons it draws unfiltered, with stair-stepped edges and faint seams along their triangles. On it
// this renderer draws those polygons itself, straight into the surface SDL draws on, with bilinear
// filtering and anti-aliased edges (SmoothRasterizer); the pieces of one draw that meet along an edge
// join without a seam. Triangles that are not convex polygons fanned out from their first corner, and
// polygons whose texture coordinates do not map affinely, still go to SDL.
//
// Rectangles it draws as SDL would, faster when shortcuts are on: straight into the surface with its own
// pixel loops (SoftwareBlend), which round as SDL's blitters do, tints included:
// - a rectangle that nothing would draw (outside the output or the clip) is skipped;
// - a rectangle drawn at a size other than its picture's, and not cut by the clip, is stretched as SDL
//   stretches it; a stretch drawn on two frames is kept while it is drawn frame after frame, then
//   copied unstretched; one blended with the same tint twice running is also kept tinted and
//   premultiplied, so that blending it costs one multiply a channel;
// - plain-colour rectangles are filled, blended when the colour is translucent;
// - the frame's clear is left out when the frame starts with an opaque rectangle over the whole output.
class SdlRenderer : public Renderer {
public:
    // Takes ownership of `renderer`. `surface` is the one a software renderer made by
    // SDL_CreateSoftwareRenderer draws on (the caller keeps it alive); a window's software renderer
    // draws on its window's surface, which this finds itself.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;

    int width() const override;
    int height() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void SetClip(std::optional<PixelRect> clip) override;
    void DrawTriangles(const Bitmap* bitmap, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // On by default for SDL's software renderer; never used by an accelerated one. Off draws rectangles
    // through SDL as they come, which tests compare with; turned shapes are drawn smooth either way.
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
        SDL_Surface* picture = nullptr;  // null until the stretch has been asked for on two frames
        PixelRuns runs;                  // of the picture
        uint64_t lastFrame = 0;
        size_t bytes = 0;
        // The picture tinted and premultiplied (SoftwareBlend::Premultiply) for `tint`, made when it
        // is blended with the same tint twice running; empty until then and while tints change.
        Color32 tint{};
        bool tinted = false;  // `tint` is the last one it was blended with
        std::vector<uint32_t> premultiplied;
        PixelRuns premultipliedRuns;
    };
    // The runs of a bitmap drawn unstretched, for the version of it they were found in.
    struct BitmapRuns {
        uint32_t version = 0;
        PixelRuns runs;
    };
    enum class QuadPath { Skip, Geometry, Copy, Stretched, Fill, BlendFill, Smooth };
    // A convex polygon of a draw: `count` vertices from `first`, the triangles fanned out from it.
    struct Fan {
        int first, count;
    };
    // How one polygon of a draw is drawn.
    struct Plan {
        QuadPath path;
        StretchKey key;  // for Copy and Stretched
        int smooth;      // the polygon's index in smooth_, for Smooth
        bool blend;      // blended over the output, else written as it is
    };

    // Splits triangles into the polygons DrawQuad and DrawPieces make: runs of vertices fanned out from
    // their first, (b, b+1, b+2), (b, b+2, b+3), ...; false when they are not that.
    static bool SplitFans(std::span<const Vertex> vertices, std::span<const int> indices,
                          std::vector<Fan>& fans);
    SDL_Texture* textureFor(const Bitmap& bitmap);
    void submit(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // How a rectangle (IsRectangle in the .cpp) is best drawn.
    QuadPath pathFor(const Bitmap* bitmap, std::span<const Vertex> quad, StretchKey& key) const;
    // The surface to draw into straight; null when everything goes to SDL.
    SDL_Surface* directTarget() const;
    // The picture of a stretch: kept from an earlier frame, or made now (kept from the second frame it
    // is asked for, else in scratch_ until the next stretch); no pixels when it cannot be made.
    PixelSource stretched(const Bitmap& bitmap, const StretchKey& key);
    // The kept stretch of `key` premultiplied for blending with `tint`; no pixels when it is not kept,
    // or the tint is not the one it was last blended with, or there is no room for it.
    PixelSource premultiplied(const StretchKey& key, Color32 tint);
    // The part of a bitmap that `key` copies unstretched, with the bitmap's runs.
    PixelSource unstretched(const Bitmap& bitmap, const StretchKey& key);
    // Lets SDL draw what it has queued, before this draws into the same pixels.
    void flushSdl();
    // Clears the output if the frame's clear is still to come. `first` is what the frame starts
    // with: when it covers the whole output with opaque pixels the clear is left out.
    void settleClear(SDL_Surface* target, const Plan* first, std::span<const Vertex> corners);
    void dropStretch(std::unordered_map<StretchKey, Stretch, StretchHash>::iterator it);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;  // given for an offscreen renderer
    SDL_Window* window_ = nullptr;    // of a window's software renderer
    std::unordered_map<uint64_t, Upload> uploads_;
    std::unordered_map<uint64_t, BitmapRuns> bitmapRuns_;
    std::unordered_map<StretchKey, Stretch, StretchHash> stretches_;
    size_t stretchBytes_ = 0;
    // Reused between draws.
    std::vector<Vertex> pendingVertices_;
    std::vector<int> pendingIndices_;
    std::vector<Fan> fans_;
    std::vector<Vertex> snapped_;  // the draw's vertices, rectangles snapped to whole pixels
    std::vector<Plan> plans_;
    SDL_Surface* scratch_ = nullptr;  // one-frame stretches, grown as needed
    SmoothRasterizer smooth_;
    std::optional<PixelRect> clip_;
    bool clipEmpty_ = false;  // a clip with no area: nothing is drawn (SDL reads an empty clip as none)
    bool software_ = false;
    bool shortcuts_ = false;
    bool sdlQueued_ = false;               // drawing handed to SDL since it last flushed
    std::optional<Color32> pendingClear_;  // the frame's clear, not yet made
    int outputWidth_ = 0, outputHeight_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
