/*
 * Draws a finished layout as textured quads, in one call for each atlas bitmap in use. Glyph
 * images are fetched for the whole text first, then the atlases are listed in order of first use,
 * and finally the quads of each atlas are gathered and drawn. The pointers kept between these
 * steps need the font's glyph images to stay in place while more are added.
 */
#include "platform/render/TextDrawer.h"

#include <algorithm>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

namespace engine {

void TextDrawer::Draw(Renderer& renderer, const Font& font, const TextLayout& layout,
                      const Affine2D& toPixels, Color tint) {
    if (layout.glyphs.empty() || !renderer.producesPixels()) return;
    const float scale = toPixels.UniformScale();
    if (scale <= 0) return;
    struct Quad {
        const FontFace::Glyph* image;
        const TextLayout::Glyph* glyph;
        float unitsPerPixel;
    };
    // Pack every glyph first, so that each atlas page is uploaded at most once for this text.
    std::vector<Quad> quads;
    quads.reserve(layout.glyphs.size());
    for (const TextLayout::Glyph& g : layout.glyphs) {
        // Spaces and no-break spaces have nothing to draw; the layout's pens already include their
        // width.
        if (g.codepoint == ' ' || g.codepoint == 0x00A0) continue;
        const int drawingSize = FontFace::DrawingSize(g.size * scale);
        const FontFace::Glyph& image = font.face(g.bold).GlyphImage(g.codepoint, drawingSize);
        if (!image.atlas) continue;
        // The factor leads from image pixels back to layout units: a glyph of size 20 drawn from a
        // size 32 image has 0.625 units per pixel.
        quads.push_back({&image, &g, g.size / static_cast<float>(drawingSize)});
    }
    std::vector<const Bitmap*> atlases;
    for (const Quad& q : quads) {
        if (std::find(atlases.begin(), atlases.end(), q.image->atlas) == atlases.end())
            atlases.push_back(q.image->atlas);
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const Bitmap* atlas : atlases) {
        vertices.clear();
        indices.clear();
        for (const Quad& q : quads) {
            if (q.image->atlas != atlas) continue;
            const Vector2 topLeft = q.glyph->pen + q.image->offset * q.unitsPerPixel;
            const Vector2 size = q.image->size * q.unitsPerPixel;
            const Rect& uv = q.image->uv;
            const Color color =
                q.glyph->markupColor ? q.glyph->color.WithAlpha(q.glyph->color.a * tint.a) : tint;
            const int base = static_cast<int>(vertices.size());
            const Color32 c32 = Color32::From(color);
            vertices.push_back({toPixels(topLeft), c32, {uv.xMin(), uv.yMin()}});
            vertices.push_back({toPixels(topLeft + Vector2(size.x, 0)), c32, {uv.xMax(), uv.yMin()}});
            vertices.push_back({toPixels(topLeft + size), c32, {uv.xMax(), uv.yMax()}});
            vertices.push_back({toPixels(topLeft + Vector2(0, size.y)), c32, {uv.xMin(), uv.yMax()}});
            // Two triangles share the diagonal from the top-left corner to the bottom-right one.
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
        renderer.DrawTriangles(atlas, vertices, indices);
    }
}

}  // namespace engine
