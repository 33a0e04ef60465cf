/*
 * Builds the textured polygons a sprite is made of and sends them to the renderer. QuadPiece makes
 * one rectangle, SlicedPieces calls it for up to nine, and DrawPieces turns a list of pieces into
 * vertices and triangle indices for a single draw call. Corners and sprite points are parallel
 * lists: the same index in both is the same vertex.
 */
#include "platform/render/SpritePieces.h"

#include <iterator>

#include "platform/render/Renderer.h"

namespace engine {

SpritePiece QuadPiece(const Rect& pos, const Rect& uv) {
    return {{{pos.xMin(), pos.yMin()},
             {pos.xMax(), pos.yMin()},
             {pos.xMax(), pos.yMax()},
             {pos.xMin(), pos.yMax()}},
            {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}}};
}

std::vector<SpritePiece> SlicedPieces(const Rect& rect, Vector2 spriteSize, const SpriteBorder& b,
                                      float unitsPerPixel, bool fillCenter) {
    std::vector<SpritePiece> pieces;
    const float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
    const float bottom = b.bottom * unitsPerPixel, top = b.top * unitsPerPixel;
    // Borders that do not fit are shrunk in proportion: left 8 and right 12 in a width of 10 give
    // 0.5, so columns of 4 and 6 and no middle. Each axis has its own factor.
    const float sx = left + right > rect.width ? rect.width / (left + right) : 1.0f;
    const float sy = bottom + top > rect.height ? rect.height / (bottom + top) : 1.0f;
    const float xs[4] = {rect.xMin(), rect.xMin() + left * sx, rect.xMax() - right * sx, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom * sy, rect.yMax() - top * sy, rect.yMax()};
    // The cuts in the sprite ignore the shrinking, so a shrunk border still shows its whole
    // picture. Both sides of spriteSize must be above zero.
    const float us[4] = {0, b.left / spriteSize.x, 1 - b.right / spriteSize.x, 1};
    const float vs[4] = {0, b.bottom / spriteSize.y, 1 - b.top / spriteSize.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // A zero border or a squeezed-out middle would give a piece without area.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            pieces.push_back(QuadPiece(Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]),
                                       Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1])));
        }
    }
    return pieces;
}

void DrawPieces(Renderer& renderer, const Bitmap* bitmap, const std::vector<SpritePiece>& pieces,
                const Affine2D& localToPixels, Color tint) {
    if (pieces.empty()) return;
    // Kept between draws, so that a frame allocates nothing here.
    static std::vector<Vertex> vertices;
    static std::vector<int> indices;
    // All calls share these vectors, so they are emptied first and calls must not overlap.
    vertices.clear();
    indices.clear();
    const Color32 color = Color32::From(tint);
    for (const SpritePiece& p : pieces) {
        const int base = static_cast<int>(vertices.size());
        if (p.corners.size() == 4) {
            Vertex quad[4];
            for (int i = 0; i < 4; ++i)
                quad[i] = {localToPixels(p.corners[i]), color, {p.spriteUv[i].x, 1 - p.spriteUv[i].y}};
            // OrderQuad may change the array, so it runs before the vertices are copied and
            // indexed.
            Renderer::OrderQuad(quad);
            vertices.insert(vertices.end(), std::begin(quad), std::end(quad));
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
            continue;
        }
        for (size_t i = 0; i < p.corners.size(); ++i) {
            vertices.push_back({localToPixels(p.corners[i]), color, {p.spriteUv[i].x, 1 - p.spriteUv[i].y}});
        }
        // A fan around the first corner: five corners give 0-1-2, 0-2-3 and 0-3-4. This covers the
        // piece exactly because pieces are convex.
        for (size_t i = 1; i + 1 < p.corners.size(); ++i) {
            indices.push_back(base);
            indices.push_back(base + static_cast<int>(i));
            indices.push_back(base + static_cast<int>(i) + 1);
        }
    }
    renderer.DrawTriangles(bitmap, vertices, indices);
}

}  // namespace engine
