#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Renderer.h"

struct SDL_Surface;

namespace engine {

class Bitmap;

// Draws convex polygons straight into a 32-bit surface with smooth edges: the bitmap is sampled
// bilinearly (premultiplied by alpha, clamped to the part of it that the polygon shows), every pixel
// an edge crosses is blended by the share of its area that the polygon covers, and colours are
// alpha-blended as SDL blends them. SdlRenderer draws with it, on SDL's software renderer, what SDL
// would draw unfiltered and stair-stepped: turned quads and other polygons.
//
// Polygons are added in batches of one bitmap. Where two polygons of a batch meet along an edge (the
// pieces of a sliced or filled image), that stretch of edge is drawn hard instead, each pixel going
// to exactly one of the two, so that the seam does not let the background through. An edge is matched
// with one neighbour at most, which is all that image pieces need.
class SmoothRasterizer {
public:
    // Whether `target` is a surface this draws into: 32 bits a pixel, ARGB or XRGB.
    static bool CanDrawInto(const SDL_Surface* target);

    // Starts a batch of polygons textured with `bitmap` (null: plain colour).
    void Begin(const Bitmap* bitmap);
    // Adds a polygon given by its corners in order (either winding) and returns its index in the
    // batch; -1, adding nothing, when it is not one this draws: no area, not convex, corners of
    // different colours, or texture coordinates that are not an affine image of the positions.
    int Add(std::span<const Vertex> corners);
    // Finds where polygons of the batch meet: edges on one line, over a common stretch of it, with the
    // polygons on either side. Call once all are added and before drawing.
    void MarkSharedEdges();
    // Draws polygon `index` of the batch into `target` (one that CanDrawInto accepts), within `clip`
    // (pixels of the target).
    void Draw(int index, SDL_Surface* target, const PixelRect& clip) const;

private:
    // One edge with the interior on the side its normal points to.
    struct Edge {
        float nx, ny, c;  // unit normal; a point's signed distance is nx x + ny y + c
        float halfWidth;  // (|nx| + |ny|) / 2: pixels closer than this to the edge are partly covered
        float lo, hi;     // min and max of |nx| and |ny|, which shape the coverage of a pixel
        float inv2LoHi;   // 1 / (2 lo hi), or 0 when lo is 0
        // The edge's start and its vector to the end; for a shared edge, those of the line both
        // polygons test against, so that they compute the same values.
        float ax, ay, dx, dy;
        float invLength2;  // 1 / (dx^2 + dy^2)
        // A shared edge is drawn hard for pixel centres whose projection on the line lies from `from`
        // to `to` (fractions of (dx, dy) from (ax, ay)): the pixel is this polygon's where the line's
        // value (x - ax) dy - (y - ay) dx times `side` is positive (or zero, with `side` positive).
        float from, to, side;
        bool shared;
    };
    struct Polygon {
        int firstEdge, edgeCount;
        float minX, minY, maxX, maxY;  // bounds, output pixels
        float uA, uB, uC, vA, vB, vC;  // texel coordinates (texel centres at integers): u = uA x + uB y + uC
        int texMinX, texMaxX, texMinY, texMaxY;  // texels the samples are clamped to
        uint32_t alpha, red, green, blue;        // the colour, premultiplied by its alpha (0..255)
    };

    // An edge in the search for shared ones.
    struct EdgeRef {
        float minX, maxX;
        int edge, polygon;
    };

    // The share of the pixel centred at (x, y) that polygon `p` covers, 0..1.
    float Coverage(const Polygon& p, float x, float y) const;

    const Bitmap* bitmap_ = nullptr;
    std::vector<Polygon> polygons_;
    std::vector<Edge> edges_;      // of all polygons, each polygon's in a run
    std::vector<EdgeRef> search_;  // reused by MarkSharedEdges
};

}  // namespace engine
