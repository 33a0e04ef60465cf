/*
 * Turns rectangles and quadrilaterals into two triangles in a fixed corner order, and keeps the
 * list of live renderers. DrawRect builds corners for DrawQuad, which orders them and passes them
 * to the back end's DrawTriangles. The constructor and destructor keep the list up to date, and
 * through it ForgetBitmap reaches each renderer.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/Display.h"

namespace engine {

namespace {
std::vector<Renderer*>& LiveRenderers() {
    // Never freed: bitmaps held by statics are freed after every other static.
    static auto* renderers = new std::vector<Renderer*>();
    return *renderers;
}
}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a negative difference, held at 0: spans 0 to 10 and 20 to
    // 30 give x0 = 20, x1 = 10 and a width of 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Renderer::Renderer() {
    LiveRenderers().push_back(this);
}

Renderer::~Renderer() {
    std::erase(LiveRenderers(), this);
    // A renderer that goes away is no longer drawn into, whether or not its host said so.
    if (Display::renderer() == this) Display::SetRenderer(nullptr);
}

void Renderer::ForgetBitmap(uint64_t bitmapId) {
    for (Renderer* renderer : LiveRenderers()) renderer->forgetBitmap(bitmapId);
}

void Renderer::OrderQuad(Vertex (&v)[4]) {
    int first = 0;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = v[i].position, q = v[first].position;
        if (p.y < q.y || (p.y == q.y && p.x < q.x)) first = i;
    }
    const Vector2 a = v[(first + 1) % 4].position - v[first].position;
    const Vector2 b = v[(first + 2) % 4].position - v[first].position;
    // With y down, a clockwise turn has a positive cross product.
    const int step = a.x * b.y - a.y * b.x >= 0 ? 1 : 3;
    // The copy is needed because v is overwritten while it is read. A step of 3 modulo 4 walks
    // backwards: from first = 1 it takes corners 1, 0, 3, 2.
    const Vertex in[4] = {v[0], v[1], v[2], v[3]};
    for (int i = 0; i < 4; ++i) v[i] = in[(first + step * i) % 4];
}

void Renderer::DrawQuad(const Bitmap* bitmap, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                        Color32 color) {
    Vertex vertices[4] = {{corners[0], color, uvs[0]},
                          {corners[1], color, uvs[1]},
                          {corners[2], color, uvs[2]},
                          {corners[3], color, uvs[3]}};
    OrderQuad(vertices);
    // Both triangles start at corner 0 and share the diagonal to corner 2, so the four corners
    // form one fan.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(bitmap, vertices, kIndices);
}

void Renderer::DrawRect(const Bitmap* bitmap, const Rect& pixels, const Rect& uv, Color32 color) {
    const Vector2 corners[4] = {{pixels.xMin(), pixels.yMin()},
                                {pixels.xMax(), pixels.yMin()},
                                {pixels.xMax(), pixels.yMax()},
                                {pixels.xMin(), pixels.yMax()}};
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    DrawQuad(bitmap, corners, uvs, color);
}

}  // namespace engine
