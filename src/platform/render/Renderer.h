#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/Math.h"

namespace engine {

class Bitmap;

// A pixel rectangle of the output: x and y of its top-left corner, y down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
    // The overlap of two rectangles (empty when they do not meet).
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
};

// One corner of a triangle: a position in output pixels (top-left origin, y down), a colour that
// multiplies the texture, and texture coordinates in [0, 1] (top-left origin).
struct Vertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

// What draws a frame. Every back end offers the same primitives, so everything that draws (UI
// graphics, sprites, texts, particles) is written once against this interface:
// - textured, colour-multiplied triangles, with linear filtering and alpha blending;
// - a clipping rectangle that limits all drawing until it is changed.
// A frame is BeginFrame, any number of draws, EndFrame. Main thread only.
class Renderer {
public:
    virtual ~Renderer();

    // The output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // False for the null renderer: callers may skip work that only produces pixels.
    virtual bool producesPixels() const { return true; }

    // Clears the output to `clear` and resets the clip.
    virtual void BeginFrame(Color clear) = 0;
    // Finishes the frame: the window shows it; the offscreen renderer's pixels are complete.
    virtual void EndFrame() = 0;

    // Limits drawing to `clip` (output pixels); none draws everywhere.
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    // Triangles from `indices` (three per triangle) into `vertices`. A null bitmap draws plain colour.
    virtual void DrawTriangles(const Bitmap* bitmap, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;

    // A quadrilateral: corners in order (any winding) with their texture coordinates.
    void DrawQuad(const Bitmap* bitmap, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color);
    // Puts a quadrilateral's corners in the order that software rendering draws best: from the top-left
    // corner clockwise on the screen. SDL's software renderer draws an axis-aligned rectangle given so
    // as one filtered copy, and any other order as two unfiltered triangles.
    static void OrderQuad(Vertex (&corners)[4]);
    // An axis-aligned rectangle in output pixels, textured with the `uv` part of the bitmap.
    void DrawRect(const Bitmap* bitmap, const Rect& pixels, const Rect& uv, Color32 color);

    // Draws counted since BeginFrame (triangle batches), for tests and benchmarks.
    int drawCallCount() const { return drawCalls_; }
    // What a graphic, sprite or text does in place of building its triangles when the renderer
    // produces no pixels: the draw is counted, so that a test can tell the scene was walked.
    void CountDraw() { ++drawCalls_; }

    // Called when a bitmap is freed, so that every live renderer drops its uploaded copy.
    static void ForgetBitmap(uint64_t bitmapId);

protected:
    Renderer();
    virtual void forgetBitmap(uint64_t bitmapId) = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
