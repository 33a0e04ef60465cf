#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Sprite.h"

namespace engine {

class Bitmap;
class Renderer;

// A convex piece of a sprite drawn in some local space: its corners and the matching points of the
// sprite (fractions from the sprite's bottom-left, y up). Images and sprite renderers build their
// pictures from pieces.
struct SpritePiece {
    std::vector<Vector2> corners;   // local, counter-clockwise
    std::vector<Vector2> spriteUv;  // fractions, y up
};

// The whole of `uv` stretched over `rect`.
SpritePiece QuadPiece(const Rect& rect, const Rect& uv);
// Nine slices of a sprite of `spriteSize` pixels over `rect`: the borders keep their size, at
// `unitsPerPixel` local units per sprite pixel (shrunk when the rectangle is smaller than the
// borders), the middle stretches; without `fillCenter` the middle is left out.
std::vector<SpritePiece> SlicedPieces(const Rect& rect, Vector2 spriteSize, const SpriteBorder& border,
                                      float unitsPerPixel, bool fillCenter);
// Draws pieces of a bitmap (plain colour without one), `localToPixels` mapping their corners to
// output pixels.
void DrawPieces(Renderer& renderer, const Bitmap* bitmap, const std::vector<SpritePiece>& pieces,
                const Affine2D& localToPixels, Color tint);

}  // namespace engine
