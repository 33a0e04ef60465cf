#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

#include "platform/render/Bitmap.h"
#include "platform/render/SmoothRasterizer.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "Color32 must be four bytes to pass as SDL_Color");

namespace {

// Stretched pictures unused for this many frames are freed.
constexpr uint64_t kKeepFrames = 30;
// At most this many bytes of stretched pictures; beyond it rectangles are stretched by SDL as they
// are drawn.
constexpr size_t kMaxStretchBytes = size_t{64} << 20;

// Corners in Renderer::OrderQuad's order that make an axis-aligned rectangle: the shape SDL's software
// renderer draws as a filtered copy.
bool IsRectangle(std::span<const Vertex> q) {
    const Vertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[3];
    return tl.position.y == tr.position.y && bl.position.y == br.position.y &&
           tl.position.x == bl.position.x && tr.position.x == br.position.x &&
           tr.position.x > tl.position.x && bl.position.y > tl.position.y;
}

// Puts a rectangle's edges (corners in Renderer::OrderQuad's order) on the nearest whole pixels, at
// least one pixel apart. SDL truncates a rectangle's corner and its size apart, so two pieces that meet
// at a fractional edge could leave a row of pixels between them; with both on the same whole pixel they
// meet exactly.
void SnapToPixels(Vertex* q) {
    const float x0 = std::floor(q[0].position.x + 0.5f), y0 = std::floor(q[0].position.y + 0.5f);
    const float x1 = std::max(std::floor(q[1].position.x + 0.5f), x0 + 1);
    const float y1 = std::max(std::floor(q[3].position.y + 0.5f), y0 + 1);
    q[0].position = {x0, y0};
    q[1].position = {x1, y0};
    q[2].position = {x1, y1};
    q[3].position = {x0, y1};
}

bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Meets(const PixelRect& a, const PixelRect& b) {
    return !PixelRect::Intersect(a, b).empty();
}

}  // namespace

size_t SdlRenderer::StretchHash::operator()(const StretchKey& k) const {
    size_t h = std::hash<uint64_t>()(k.bitmap) ^ (size_t{k.version} << 1);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

bool SdlRenderer::SplitFans(std::span<const Vertex> vertices, std::span<const int> indices,
                            std::vector<Fan>& fans) {
    fans.clear();
    if (indices.size() % 3 != 0) return false;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const int b = indices[i], j = indices[i + 1], k = indices[i + 2];
        if (k != j + 1 || b < 0 || j < 0 || static_cast<size_t>(std::max(b, k)) >= vertices.size())
            return false;
        if (!fans.empty() && fans.back().first == b && j == fans.back().first + fans.back().count - 1) {
            ++fans.back().count;
        } else if (j == b + 1) {
            fans.push_back({b, 3});
        } else {
            return false;
        }
    }
    return true;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    SDL_RendererInfo info;
    software_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    shortcuts_ = software_;
    if (software_ && !surface_) window_ = SDL_RenderGetWindow(renderer_);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    for (auto& [key, stretch] : stretches_) SDL_DestroyTexture(stretch.texture);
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
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    for (auto it = stretches_.begin(); it != stretches_.end();) {
        const uint64_t keep = it->second.texture ? kKeepFrames : 1;
        if (it->second.lastFrame + keep < frame_) {
            auto next = std::next(it);
            dropStretch(it);
            it = next;
        } else {
            ++it;
        }
    }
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
    clip_ = clip;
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

void SdlRenderer::submit(SDL_Texture* texture, std::span<const Vertex> vertices,
                         std::span<const int> indices) {
    const auto* base = reinterpret_cast<const char*>(vertices.data());
    SDL_RenderGeometryRaw(
        renderer_, texture, reinterpret_cast<const float*>(base + offsetof(Vertex, position)), sizeof(Vertex),
        reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, color)), sizeof(Vertex),
        reinterpret_cast<const float*>(base + offsetof(Vertex, uv)), sizeof(Vertex),
        static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()), sizeof(int));
}

SdlRenderer::QuadPath SdlRenderer::pathFor(const Bitmap* bitmap, std::span<const Vertex> q,
                                           StretchKey& key) const {
    const Vertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[3];
    const bool oneColour = tl.color == tr.color && tl.color == br.color && tl.color == bl.color;
    if (!oneColour) return QuadPath::Geometry;
    // Where the software renderer puts the rectangle: corner and size truncated to whole pixels.
    const float x0 = tl.position.x, y0 = tl.position.y;
    const PixelRect drawn{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(tr.position.x - x0),
                          static_cast<int>(bl.position.y - y0)};
    const PixelRect output{0, 0, outputWidth_, outputHeight_};
    const PixelRect visible = clip_ ? PixelRect::Intersect(*clip_, output) : output;
    const PixelRect touched{drawn.x, drawn.y, std::max(drawn.width, 1), std::max(drawn.height, 1)};
    if (!Meets(touched, visible)) return QuadPath::Skip;
    if (!bitmap) return tl.color.a == 255 ? QuadPath::Fill : QuadPath::Geometry;

    const bool uvRectangle = tl.uv.y == tr.uv.y && bl.uv.y == br.uv.y && tl.uv.x == bl.uv.x &&
                             tr.uv.x == br.uv.x && tr.uv.x > tl.uv.x && bl.uv.y > tl.uv.y;
    if (!uvRectangle || drawn.width <= 0 || drawn.height <= 0) return QuadPath::Geometry;
    const int w = bitmap->width(), h = bitmap->height();
    key.bitmap = bitmap->id();
    key.version = bitmap->version();
    key.sx = static_cast<int>(tl.uv.x * static_cast<float>(w));
    key.sy = static_cast<int>(tl.uv.y * static_cast<float>(h));
    key.sw = static_cast<int>(tr.uv.x * static_cast<float>(w) - static_cast<float>(key.sx));
    key.sh = static_cast<int>(bl.uv.y * static_cast<float>(h) - static_cast<float>(key.sy));
    key.dw = drawn.width;
    key.dh = drawn.height;
    if (key.sx < 0 || key.sy < 0 || key.sw <= 0 || key.sh <= 0 || key.sx + key.sw > w || key.sy + key.sh > h)
        return QuadPath::Geometry;
    if (key.sw == key.dw && key.sh == key.dh) return QuadPath::Geometry;  // copied unstretched anyway
    // SDL stretches a rectangle that the clip cuts, inside the output, by the part that shows; that
    // stretch is not kept. One that crosses the output's edge it stretches whole and then cuts.
    if (Inside(drawn, output) && !Inside(drawn, visible)) return QuadPath::Geometry;
    return QuadPath::Stretched;
}

SDL_Texture* SdlRenderer::stretched(const Bitmap& bitmap, const StretchKey& key) {
    auto [it, added] = stretches_.try_emplace(key);
    Stretch& s = it->second;
    const bool again = !added;
    s.lastFrame = frame_;
    // A rectangle drawn once (one frame of an animated size) is left to SDL; the second draw keeps it.
    if (s.texture || !again) return s.texture;
    const size_t bytes = static_cast<size_t>(key.dw) * static_cast<size_t>(key.dh) * 4;
    if (stretchBytes_ + bytes > kMaxStretchBytes) return nullptr;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, key.dw, key.dh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return nullptr;
    const SDL_Rect part{key.sx, key.sy, key.sw, key.sh};
    if (SDL_SoftStretchLinear(bitmap.surface(), &part, picture, nullptr) == 0)
        s.texture = SDL_CreateTextureFromSurface(renderer_, picture);
    SDL_FreeSurface(picture);
    if (s.texture) {
        s.bytes = bytes;
        stretchBytes_ += bytes;
    }
    return s.texture;
}

void SdlRenderer::dropStretch(std::unordered_map<StretchKey, Stretch, StretchHash>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    stretchBytes_ -= it->second.bytes;
    stretches_.erase(it);
}

SDL_Surface* SdlRenderer::smoothTarget() const {
    if (!software_) return nullptr;
    SDL_Surface* target = surface_ ? surface_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
    return SmoothRasterizer::CanDrawInto(target) ? target : nullptr;
}

void SdlRenderer::DrawTriangles(const Bitmap* bitmap, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    if (clipEmpty_ || vertices.empty() || indices.empty()) return;
    ++drawCalls_;
    SDL_Texture* texture = bitmap ? textureFor(*bitmap) : nullptr;
    bool translucent = !bitmap || !bitmap->opaque();
    for (const Vertex& v : vertices) translucent = translucent || v.color.a != 255;
    const SDL_BlendMode blend = translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (texture) SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Surface* const target = smoothTarget();
    if ((!shortcuts_ && !target) || !SplitFans(vertices, indices, fans_)) {
        submit(texture, vertices, indices);
        return;
    }
    snapped_.assign(vertices.begin(), vertices.end());
    for (const Fan& fan : fans_) {
        Vertex* corners = snapped_.data() + fan.first;
        if (fan.count == 4 && IsRectangle({corners, 4})) SnapToPixels(corners);
    }
    vertices = snapped_;
    // Every polygon's path is chosen first: a smooth one needs to know which neighbours it meets.
    smooth_.Begin(bitmap);
    plans_.clear();
    for (const Fan& fan : fans_) {
        const auto corners = vertices.subspan(static_cast<size_t>(fan.first), static_cast<size_t>(fan.count));
        Plan plan{};
        if (fan.count == 4 && IsRectangle(corners)) {
            plan.path = shortcuts_ ? pathFor(bitmap, corners, plan.key) : QuadPath::Geometry;
        } else if (target && (plan.smooth = smooth_.Add(corners)) >= 0) {
            plan.path = QuadPath::Smooth;
        } else {
            plan.path = QuadPath::Geometry;
        }
        plans_.push_back(plan);
    }
    smooth_.MarkSharedEdges();

    // Polygons drawn by SDL as they come go to it together, in order with the others.
    pendingVertices_.clear();
    pendingIndices_.clear();
    auto flush = [&] {
        if (!pendingIndices_.empty()) submit(texture, pendingVertices_, pendingIndices_);
        pendingVertices_.clear();
        pendingIndices_.clear();
    };
    const PixelRect output{0, 0, outputWidth_, outputHeight_};
    const PixelRect visible = clip_ ? PixelRect::Intersect(*clip_, output) : output;
    for (size_t i = 0; i < fans_.size(); ++i) {
        const Fan& fan = fans_[i];
        const Vertex* v = &vertices[static_cast<size_t>(fan.first)];
        const Plan& plan = plans_[i];
        switch (plan.path) {
            case QuadPath::Skip:
                continue;
            case QuadPath::Fill: {
                flush();
                const Color32 c = v[0].color;
                const SDL_FRect rect{v[0].position.x, v[0].position.y, v[1].position.x - v[0].position.x,
                                     v[3].position.y - v[0].position.y};
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(renderer_, &rect);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                continue;
            }
            case QuadPath::Stretched:
                if (SDL_Texture* picture = stretched(*bitmap, plan.key)) {
                    flush();
                    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
                    const Vertex whole[4] = {{v[0].position, v[0].color, {0, 0}},
                                             {v[1].position, v[1].color, {1, 0}},
                                             {v[2].position, v[2].color, {1, 1}},
                                             {v[3].position, v[3].color, {0, 1}}};
                    SDL_SetTextureBlendMode(picture, blend);
                    submit(picture, whole, kQuad);
                    continue;
                }
                break;
            case QuadPath::Smooth:
                flush();
                // What SDL has queued lands on the surface first.
                SDL_RenderFlush(renderer_);
                smooth_.Draw(plan.smooth, target, visible);
                continue;
            case QuadPath::Geometry:
                break;
        }
        const int base = static_cast<int>(pendingVertices_.size());
        pendingVertices_.insert(pendingVertices_.end(), v, v + fan.count);
        for (int k = 1; k + 1 < fan.count; ++k) {
            pendingIndices_.push_back(base);
            pendingIndices_.push_back(base + k);
            pendingIndices_.push_back(base + k + 1);
        }
    }
    flush();
}

void SdlRenderer::forgetBitmap(uint64_t bitmapId) {
    for (auto it = stretches_.begin(); it != stretches_.end();) {
        auto next = std::next(it);
        if (it->first.bitmap == bitmapId) dropStretch(it);
        it = next;
    }
    auto it = uploads_.find(bitmapId);
    if (it == uploads_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    uploads_.erase(it);
}

}  // namespace engine
