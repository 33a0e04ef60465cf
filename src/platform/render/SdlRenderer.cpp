/*
 * Draws triangles through SDL and, where SDL renders in software, writes rectangles and smooth
 * polygons straight into the target surface. DrawTriangles splits a draw into fans, plans a path
 * for each, then carries the plans out in order; what is left to SDL is batched and submitted.
 * Direct writes and SDL's queue share one surface, so a waiting clear (pendingClear_) and queued
 * SDL commands (sdlQueued_) must be settled before pixels are written. Textures, stretched
 * pictures and run tables are cached by bitmap id and version, and forgetBitmap drops them.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

#include "platform/render/Bitmap.h"
#include "platform/render/SmoothRasterizer.h"
#include "platform/render/SoftwareBlend.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "Color32 must be four bytes to pass as SDL_Color");

namespace {

// Stretched pictures unused for this many frames are freed.
constexpr uint64_t kKeepFrames = 30;
// At most this many bytes of stretched pictures; beyond it rectangles are stretched anew on every draw.
constexpr size_t kMaxStretchBytes = size_t{64} << 20;

// Corners in Renderer::OrderQuad's order that make an axis-aligned rectangle: the shape SDL's software
// renderer draws as a filtered copy.
bool IsRectangle(std::span<const Vertex> q) {
    // The comparisons are exact, so a quadrilateral turned by the slightest angle is no rectangle,
    // nor is one of zero width or height. The span must hold at least four vertices.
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
    // Both edges of a thin rectangle can round to the same pixel: 10.2 and 10.4 both give 10, and
    // the right edge is then moved to 11 so that the rectangle still shows.
    const float x1 = std::max(std::floor(q[1].position.x + 0.5f), x0 + 1);
    const float y1 = std::max(std::floor(q[3].position.y + 0.5f), y0 + 1);
    q[0].position = {x0, y0};
    q[1].position = {x1, y0};
    q[2].position = {x1, y1};
    q[3].position = {x0, y1};
}

bool Inside(const PixelRect& inner, const PixelRect& outer) {
    // Shared edges count as inside, so a rectangle lies inside itself.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Meets(const PixelRect& a, const PixelRect& b) {
    return !PixelRect::Intersect(a, b).empty();
}

// The rectangle SDL draws for corners snapped to whole pixels (SnapToPixels).
PixelRect Drawn(const Vertex* q) {
    // The casts lose nothing, since the snapped corners are whole numbers. Corners that have not
    // been snapped would be truncated here.
    const int x = static_cast<int>(q[0].position.x), y = static_cast<int>(q[0].position.y);
    return {x, y, static_cast<int>(q[1].position.x) - x, static_cast<int>(q[3].position.y) - y};
}

PixelTarget TargetOf(SDL_Surface* surface) {
    // SDL gives the pitch in bytes, while the target counts 32-bit pixels: 400 bytes become 100.
    // The surface must have four bytes per pixel.
    return {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
}

PixelSource SourceOf(const SDL_Surface* surface, int x, int y) {
    const int pitch = surface->pitch / 4;
    // y is widened before the multiplication so that the offset is not computed in int, which a
    // very large surface could overflow.
    return {static_cast<const uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * pitch + x, pitch};
}

// Holds a surface locked while this draws into it, where SDL asks for that.
class SurfaceLock {
public:
    // A surface that needs no lock is stored as null, and ok() is then true without any call to
    // SDL.
    explicit SurfaceLock(SDL_Surface* s) : surface_(SDL_MUSTLOCK(s) ? s : nullptr) {
        if (surface_ && SDL_LockSurface(surface_) != 0) failed_ = true;
    }
    ~SurfaceLock() {
        // Only a lock that was really taken is released.
        if (surface_ && !failed_) SDL_UnlockSurface(surface_);
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    bool ok() const { return !failed_; }

private:
    SDL_Surface* surface_;
    bool failed_ = false;
};

}  // namespace

size_t SdlRenderer::StretchHash::operator()(const StretchKey& k) const {
    size_t h = std::hash<uint64_t>()(k.bitmap) ^ (size_t{k.version} << 1);
    // Multiplying before each field is mixed in makes the order count, so that a size of 20 by 10
    // and one of 10 by 20 normally hash apart.
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

// Recovers polygons from a triangle list. A fan is a run of triangles that share their first
// vertex and step through consecutive ones: 0, 1, 2 starts a fan of 3 vertices, and 0, 2, 3
// extends it to 4 because 2 is its last vertex so far. On false `fans` may be partly filled and
// must not be used.
bool SdlRenderer::SplitFans(std::span<const Vertex> vertices, std::span<const int> indices,
                            std::vector<Fan>& fans) {
    fans.clear();
    if (indices.size() % 3 != 0) return false;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const int b = indices[i], j = indices[i + 1], k = indices[i + 2];
        // Checking k against the size covers j too, as k is j + 1. DrawTriangles later slices the
        // vertices by these numbers without another check.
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
    // Without a surface of its own the renderer draws into the window's, which directTarget asks
    // for on each call.
    if (software_ && !surface_) window_ = SDL_RenderGetWindow(renderer_);
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderer: destroying it frees its textures as well, and a later call
    // would touch freed memory.
    for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    // An entry may hold no picture; SDL_FreeSurface accepts null, here and for scratch_.
    for (auto& [key, stretch] : stretches_) SDL_FreeSurface(stretch.picture);
    SDL_FreeSurface(scratch_);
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
    // The size is kept for the whole frame, so path choices and clipping agree even if the window
    // is resized between draws.
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    for (auto it = stretches_.begin(); it != stretches_.end();) {
        // An entry without a picture only notes that this size was drawn once, and is kept for
        // just one frame more. Last drawn in frame 10, it survives frame 11 and goes in frame 12,
        // whereas one with a picture goes in frame 41.
        const uint64_t keep = it->second.picture ? kKeepFrames : 1;
        if (it->second.lastFrame + keep < frame_) {
            // The successor is taken first, because dropStretch erases the entry and makes `it`
            // invalid.
            auto next = std::next(it);
            dropStretch(it);
            it = next;
        } else {
            ++it;
        }
    }
    // This also clears clipEmpty_; otherwise an empty clip left from the last frame would suppress
    // every draw of this one.
    SetClip(std::nullopt);
    const Color32 c = Color32::From(clear);
    // Drawn straight into the surface, the clear waits for the first draw, which may cover it.
    if (directTarget()) {
        pendingClear_ = c;
        return;
    }
    // A clear still waiting from an earlier frame must not be filled in over this one.
    pendingClear_.reset();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    sdlQueued_ = true;
}

void SdlRenderer::EndFrame() {
    // A frame with no draws, or with only skipped ones, still has its clear waiting. Passing no
    // plan makes settleClear fill it.
    if (SDL_Surface* target = directTarget()) settleClear(target, nullptr, {});
    SDL_RenderPresent(renderer_);
    sdlQueued_ = false;
}

void SdlRenderer::flushSdl() {
    if (!sdlQueued_) return;
    // SDL may hold commands back in a batch. Run later, they would paint over pixels that were
    // written directly in the meantime.
    SDL_RenderFlush(renderer_);
    sdlQueued_ = false;
}

// Fills the surface with the waiting clear, unless the first polygon to be drawn replaces every
// output pixel anyway. It must run before anything else is drawn in the frame, and `target` must
// not be null.
void SdlRenderer::settleClear(SDL_Surface* target, const Plan* first, std::span<const Vertex> corners) {
    if (!pendingClear_) return;
    const Color32 c = *pendingClear_;
    // Reset before any return, so that the clear is settled once, whether it is filled or found
    // needless.
    pendingClear_.reset();
    // Under a clip the first polygon may leave pixels outside it untouched, so the clear is then
    // always filled.
    if (first && !clip_) {
        const PixelRect output{0, 0, outputWidth_, outputHeight_};
        // A blended polygon would mix with last frame's pixels, so only paths that overwrite
        // count. On an 800 by 600 output, an opaque picture from 0, 0 to 800, 600 saves the fill.
        const bool opaque =
            first->path == QuadPath::Fill ||
            ((first->path == QuadPath::Copy || first->path == QuadPath::Stretched) && !first->blend);
        if (opaque && corners.size() == 4 && Inside(output, Drawn(corners.data()))) return;
    }
    // Anything SDL still has queued runs first and ends up under the clear, not on top of it.
    flushSdl();
    SurfaceLock lock(target);
    if (lock.ok())
        SoftwareBlend::Fill(TargetOf(target), {0, 0, target->w, target->h}, {0, 0, target->w, target->h},
                            SDL_MapRGBA(target->format, c.r, c.g, c.b, c.a));
}

void SdlRenderer::SetClip(std::optional<PixelRect> clip) {
    // SDL is given no clip for an empty rectangle. The flag makes DrawTriangles return at once, so
    // nothing is drawn.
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
    // A new bitmap gets an entry with no texture, which leads to an upload. If the upload fails
    // the texture stays null, so the next draw tries again, and SDL meanwhile draws the plain
    // vertex colours.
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
    // SDL reads positions, colours and texture coordinates in place, stepping from one Vertex to
    // the next, so nothing is copied into separate arrays first. The indices count from the start
    // of `vertices`.
    const auto* base = reinterpret_cast<const char*>(vertices.data());
    SDL_RenderGeometryRaw(
        renderer_, texture, reinterpret_cast<const float*>(base + offsetof(Vertex, position)), sizeof(Vertex),
        reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, color)), sizeof(Vertex),
        reinterpret_cast<const float*>(base + offsetof(Vertex, uv)), sizeof(Vertex),
        static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()), sizeof(int));
    sdlQueued_ = true;
}

// Picks the cheapest way to draw a rectangle whose corners are already snapped and in OrderQuad's
// order. `key` has a meaning only when the result is Copy or Stretched.
SdlRenderer::QuadPath SdlRenderer::pathFor(const Bitmap* bitmap, std::span<const Vertex> q,
                                           StretchKey& key) const {
    const Vertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[3];
    const bool oneColour = tl.color == tr.color && tl.color == br.color && tl.color == bl.color;
    // The direct paths take a single colour; a gradient between corners is left to SDL.
    if (!oneColour) return QuadPath::Geometry;
    // Where the software renderer puts the rectangle: corner and size truncated to whole pixels.
    const float x0 = tl.position.x, y0 = tl.position.y;
    const PixelRect drawn{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(tr.position.x - x0),
                          static_cast<int>(bl.position.y - y0)};
    const PixelRect output{0, 0, outputWidth_, outputHeight_};
    const PixelRect visible = clip_ ? PixelRect::Intersect(*clip_, output) : output;
    // A size below one pixel counts as one here, so that a thin rectangle is not skipped as empty.
    const PixelRect touched{drawn.x, drawn.y, std::max(drawn.width, 1), std::max(drawn.height, 1)};
    if (!Meets(touched, visible)) return QuadPath::Skip;
    if (!bitmap) return tl.color.a == 255 ? QuadPath::Fill : QuadPath::BlendFill;

    const bool uvRectangle = tl.uv.y == tr.uv.y && bl.uv.y == br.uv.y && tl.uv.x == bl.uv.x &&
                             tr.uv.x == br.uv.x && tr.uv.x > tl.uv.x && bl.uv.y > tl.uv.y;
    if (!uvRectangle || drawn.width <= 0 || drawn.height <= 0) return QuadPath::Geometry;
    const int w = bitmap->width(), h = bitmap->height();
    key.bitmap = bitmap->id();
    key.version = bitmap->version();
    // The size is measured from the truncated corner: in a bitmap 64 pixels wide, texture
    // coordinates 0.26 to 0.75 give sx = 16 (from 16.64) and sw = 48 - 16 = 32.
    key.sx = static_cast<int>(tl.uv.x * static_cast<float>(w));
    key.sy = static_cast<int>(tl.uv.y * static_cast<float>(h));
    key.sw = static_cast<int>(tr.uv.x * static_cast<float>(w) - static_cast<float>(key.sx));
    key.sh = static_cast<int>(bl.uv.y * static_cast<float>(h) - static_cast<float>(key.sy));
    key.dw = drawn.width;
    key.dh = drawn.height;
    // The direct paths read the bitmap's memory at these positions, so a part that is empty or
    // reaches beyond the bitmap goes to SDL instead.
    if (key.sx < 0 || key.sy < 0 || key.sw <= 0 || key.sh <= 0 || key.sx + key.sw > w || key.sy + key.sh > h)
        return QuadPath::Geometry;
    // At equal sizes each source pixel lands on one output pixel, so no filtering is needed and a
    // clip can cut the rectangle anywhere.
    if (key.sw == key.dw && key.sh == key.dh) return QuadPath::Copy;
    // SDL stretches a rectangle that the clip cuts, inside the output, by the part that shows; that
    // stretch is not kept. One that crosses the output's edge it stretches whole and then cuts.
    if (Inside(drawn, output) && !Inside(drawn, visible)) return QuadPath::Geometry;
    return QuadPath::Stretched;
}

// Gives the bitmap part in `key` at its drawn size, from the cache or stretched anew. The result
// has null pixels on failure, and DrawTriangles then leaves the rectangle to SDL. Pixels in
// scratch_ last only until the next stretch into it, so they must be used before another call.
PixelSource SdlRenderer::stretched(const Bitmap& bitmap, const StretchKey& key) {
    auto [it, added] = stretches_.try_emplace(key);
    Stretch& s = it->second;
    // Set even when there is no picture yet, so that a size drawn again soon is recognised as a
    // second draw.
    s.lastFrame = frame_;
    if (s.picture) {
        PixelSource source = SourceOf(s.picture, 0, 0);
        // The address of a map element survives rehashing, so this pointer holds until the entry
        // is dropped.
        source.runs = &s.runs;
        return source;
    }
    const SDL_Rect part{key.sx, key.sy, key.sw, key.sh};
    const SDL_Rect whole{0, 0, key.dw, key.dh};
    // A rectangle drawn once (one frame of an animated size) is stretched into scratch; the second draw
    // keeps it.
    const size_t pixels = static_cast<size_t>(key.dw) * static_cast<size_t>(key.dh) * 4;
    // `added` is true on the first draw of this key, which therefore goes to scratch. So does a
    // picture that would exceed the budget: 400 by 300 pixels need 480000 bytes.
    if (!added && stretchBytes_ + pixels <= kMaxStretchBytes) {
        s.picture = SDL_CreateRGBSurfaceWithFormat(0, key.dw, key.dh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s.picture && SDL_SoftStretchLinear(bitmap.surface(), &part, s.picture, &whole) != 0) {
            // With the failed picture gone, the code below still tries scratch, and a later draw
            // can try to keep a picture again.
            SDL_FreeSurface(s.picture);
            s.picture = nullptr;
        }
        if (s.picture) {
            PixelSource source = SourceOf(s.picture, 0, 0);
            s.runs = PixelRuns(source.pixels, source.pitch, key.dw, key.dh);
            // The runs count towards the budget too. The sum is stored so that dropStretch gives
            // back exactly what was added.
            s.bytes = pixels + s.runs.bytes();
            stretchBytes_ += s.bytes;
            source.runs = &s.runs;
            return source;
        }
    }
    if (!scratch_ || scratch_->w < key.dw || scratch_->h < key.dh) {
        // Scratch grows in each direction and never shrinks: one of 300 by 50 asked for 100 by 200
        // becomes 300 by 200, so alternating shapes do not reallocate it each time.
        const int w = std::max(key.dw, scratch_ ? scratch_->w : 0);
        const int h = std::max(key.dh, scratch_ ? scratch_->h : 0);
        SDL_FreeSurface(scratch_);
        scratch_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!scratch_) return {};
    }
    // Only the top-left dw by dh pixels are written; the rest of scratch keeps older pixels, so
    // callers must stay within the key's size.
    if (SDL_SoftStretchLinear(bitmap.surface(), &part, scratch_, &whole) != 0) return {};
    return SourceOf(scratch_, 0, 0);
}

// Gives the kept stretched picture already multiplied by `tint`, or an empty source when there is
// none, and the caller then tints while copying. It makes no stretch itself, so stretched must
// have kept a picture for the key before.
PixelSource SdlRenderer::premultiplied(const StretchKey& key, Color32 tint) {
    const auto it = stretches_.find(key);
    if (it == stretches_.end() || !it->second.picture) return {};
    Stretch& s = it->second;
    const size_t pixels = static_cast<size_t>(key.dw) * static_cast<size_t>(key.dh);
    // Drawn red, red, blue, the first draw notes the tint, the second makes the picture and the
    // third drops it. A picture that alternates between two tints never gets one. `tinted` tells a
    // tint noted before from the field's initial value.
    if (!s.tinted || !(s.tint == tint)) {
        // A new tint: the next draw with it makes the picture.
        s.tint = tint;
        s.tinted = true;
        if (!s.premultiplied.empty()) {
            // Worked out before the vectors are emptied, since it reads their sizes.
            const size_t bytes = s.premultiplied.size() * sizeof(uint32_t) + s.premultipliedRuns.bytes();
            s.bytes -= bytes;
            stretchBytes_ -= bytes;
            s.premultiplied = {};
            s.premultipliedRuns = {};
        }
        return {};
    }
    if (s.premultiplied.empty()) {
        // Over the budget the tint stays noted, so a later draw can make the picture once space is
        // free.
        if (stretchBytes_ + pixels * sizeof(uint32_t) > kMaxStretchBytes) return {};
        s.premultiplied.resize(pixels);
        SoftwareBlend::Premultiply({s.premultiplied.data(), key.dw, key.dw, key.dh},
                                   SourceOf(s.picture, 0, 0), tint);
        s.premultipliedRuns = PixelRuns(s.premultiplied.data(), key.dw, key.dw, key.dh);
        const size_t bytes = pixels * sizeof(uint32_t) + s.premultipliedRuns.bytes();
        s.bytes += bytes;
        stretchBytes_ += bytes;
    }
    PixelSource source{s.premultiplied.data(), key.dw};
    source.runs = &s.premultipliedRuns;
    return source;
}

PixelSource SdlRenderer::unstretched(const Bitmap& bitmap, const StretchKey& key) {
    PixelSource source = SourceOf(bitmap.surface(), key.sx, key.sy);
    BitmapRuns& runs = bitmapRuns_[bitmap.id()];
    // Runs are found once for the whole bitmap and shared by all parts cut from it, then found
    // anew when its version changes.
    if (runs.version != bitmap.version()) {
        const PixelSource whole = SourceOf(bitmap.surface(), 0, 0);
        runs.runs = PixelRuns(whole.pixels, whole.pitch, bitmap.width(), bitmap.height());
        runs.version = bitmap.version();
    }
    source.runs = &runs.runs;
    // `pixels` already points at the part, but the runs describe the whole bitmap, so the part's
    // position in it is passed along.
    source.x = key.sx;
    source.y = key.sy;
    return source;
}

// Invalidates `it`: a loop over the map must fetch the next iterator before calling.
void SdlRenderer::dropStretch(std::unordered_map<StretchKey, Stretch, StretchHash>::iterator it) {
    SDL_FreeSurface(it->second.picture);
    stretchBytes_ -= it->second.bytes;
    stretches_.erase(it);
}

SDL_Surface* SdlRenderer::directTarget() const {
    if (!software_) return nullptr;
    // The window's surface is asked for each time because SDL replaces it when the window is
    // resized; a stored pointer would dangle.
    SDL_Surface* target = surface_ ? surface_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
    return SmoothRasterizer::CanDrawInto(target) ? target : nullptr;
}

void SdlRenderer::DrawTriangles(const Bitmap* bitmap, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    if (clipEmpty_ || vertices.empty() || indices.empty()) return;
    ++drawCalls_;
    bool translucent = !bitmap || !bitmap->opaque();
    // One translucent corner makes the whole draw blend. Only an opaque bitmap with full alpha at
    // every corner may overwrite what lies below.
    for (const Vertex& v : vertices) translucent = translucent || v.color.a != 255;
    const SDL_BlendMode blend = translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    SDL_Texture* texture = nullptr;
    bool uploaded = false;
    // The bitmap goes to SDL only for what SDL draws.
    const auto toSdl = [&] {
        if (!uploaded) {
            // A flag of its own, because the texture can be null after a failed upload; that
            // upload is then not tried again within this draw.
            uploaded = true;
            texture = bitmap ? textureFor(*bitmap) : nullptr;
            if (texture) SDL_SetTextureBlendMode(texture, blend);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    };
    SDL_Surface* const target = directTarget();
    if ((!shortcuts_ && !target) || !SplitFans(vertices, indices, fans_)) {
        // The clear has to be filled before these triangles are queued, or it would later erase
        // them.
        if (target) settleClear(target, nullptr, {});
        toSdl();
        submit(texture, vertices, indices);
        return;
    }
    // The caller's vertices are read-only, so snapping works on a copy, and `vertices` is then
    // pointed at it so that every later step sees the same corners.
    snapped_.assign(vertices.begin(), vertices.end());
    for (const Fan& fan : fans_) {
        Vertex* corners = snapped_.data() + fan.first;
        if (fan.count == 4 && IsRectangle({corners, 4})) SnapToPixels(corners);
    }
    vertices = snapped_;
    // Every polygon's path is chosen first: a smooth one needs to know which neighbours it meets.
    smooth_.Begin(bitmap);
    // plans_[i] belongs to fans_[i], so the loop must add exactly one plan for each fan, skipped
    // ones included.
    plans_.clear();
    for (const Fan& fan : fans_) {
        const auto corners = vertices.subspan(static_cast<size_t>(fan.first), static_cast<size_t>(fan.count));
        Plan plan{};
        plan.blend = translucent;
        if (fan.count == 4 && IsRectangle(corners)) {
            // Without shortcuts or a surface to write to, the rectangle still goes to SDL with its
            // snapped corners.
            plan.path = shortcuts_ && target ? pathFor(bitmap, corners, plan.key) : QuadPath::Geometry;
        } else if (target && (plan.smooth = smooth_.Add(corners)) >= 0) {
            // The index from Add is kept for the Draw call below; a polygon it turns down with a
            // negative number goes to SDL.
            plan.path = QuadPath::Smooth;
        } else {
            plan.path = QuadPath::Geometry;
        }
        plans_.push_back(plan);
    }
    // Runs after the last Add, when all neighbours are known, and before the first Draw.
    smooth_.MarkSharedEdges();
    if (target) {
        // Skipped polygons touch no pixels, so the first one that does decides whether the clear
        // is needed. If all are skipped, the clear keeps waiting.
        size_t first = 0;
        while (first < plans_.size() && plans_[first].path == QuadPath::Skip) ++first;
        if (first < plans_.size())
            settleClear(target, &plans_[first],
                        vertices.subspan(static_cast<size_t>(fans_[first].first),
                                         static_cast<size_t>(fans_[first].count)));
    }

    // Polygons drawn by SDL as they come go to it together, in order with the others.
    pendingVertices_.clear();
    pendingIndices_.clear();
    auto flush = [&] {
        if (!pendingIndices_.empty()) {
            toSdl();
            submit(texture, pendingVertices_, pendingIndices_);
        }
        pendingVertices_.clear();
        pendingIndices_.clear();
    };
    const PixelRect output{0, 0, outputWidth_, outputHeight_};
    const PixelRect visible = clip_ ? PixelRect::Intersect(*clip_, output) : output;
    const PixelTarget pixels = target ? TargetOf(target) : PixelTarget{};
    // Before this writes into the surface straight, what SDL has queued lands on it.
    const auto direct = [&] {
        // The order matters: the batch is handed to SDL first, then SDL runs its queue. The other
        // way round, the batch would stay queued and later cover what is written here.
        flush();
        flushSdl();
    };
    for (size_t i = 0; i < fans_.size(); ++i) {
        const Fan& fan = fans_[i];
        const Vertex* v = &vertices[static_cast<size_t>(fan.first)];
        const Plan& plan = plans_[i];
        const Color32 color = v[0].color;
        // A case that has finished its polygon continues with the next one; one that breaks leaves
        // it to the batching below the switch.
        switch (plan.path) {
            case QuadPath::Skip:
                continue;
            case QuadPath::Fill: {
                direct();
                const SurfaceLock lock(target);
                const uint32_t pixel = SDL_MapRGBA(target->format, color.r, color.g, color.b, color.a);
                // If the lock fails, the polygon is left out of the frame.
                if (lock.ok()) SoftwareBlend::Fill(pixels, Drawn(v), visible, pixel);
                continue;
            }
            case QuadPath::BlendFill: {
                direct();
                const SurfaceLock lock(target);
                if (lock.ok()) SoftwareBlend::BlendFill(pixels, Drawn(v), visible, color);
                continue;
            }
            case QuadPath::Copy: {
                // Runs are looked up only for blending; an opaque copy goes without them.
                const PixelSource source = plan.blend ? unstretched(*bitmap, plan.key)
                                                      : SourceOf(bitmap->surface(), plan.key.sx, plan.key.sy);
                direct();
                const SurfaceLock lock(target);
                if (lock.ok()) SoftwareBlend::Copy(pixels, Drawn(v), visible, source, color, plan.blend);
                continue;
            }
            case QuadPath::Stretched: {
                const PixelSource source = stretched(*bitmap, plan.key);
                if (!source.pixels) break;
                const bool tinted = !(color == Color32{255, 255, 255, 255});
                // Full white leaves the picture's colours as they are, so only other colours need
                // a premultiplied picture. This comes after stretched, which keeps the picture it
                // is made from.
                const PixelSource ready =
                    plan.blend && tinted ? premultiplied(plan.key, color) : PixelSource{};
                direct();
                const SurfaceLock lock(target);
                if (!lock.ok()) continue;
                if (ready.pixels) {
                    SoftwareBlend::BlendPremultiplied(pixels, Drawn(v), visible, ready);
                } else {
                    SoftwareBlend::Copy(pixels, Drawn(v), visible, source, color, plan.blend);
                }
                continue;
            }
            case QuadPath::Smooth:
                direct();
                smooth_.Draw(plan.smooth, target, visible);
                continue;
            case QuadPath::Geometry:
                break;
        }
        // Indices are rebuilt relative to the batch: a second rectangle starts at base 4 and adds
        // 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(pendingVertices_.size());
        pendingVertices_.insert(pendingVertices_.end(), v, v + fan.count);
        for (int k = 1; k + 1 < fan.count; ++k) {
            pendingIndices_.push_back(base);
            pendingIndices_.push_back(base + k);
            pendingIndices_.push_back(base + k + 1);
        }
    }
    // Submits the last batch. SDL may keep it queued until the next direct write or EndFrame.
    flush();
}

void SdlRenderer::forgetBitmap(uint64_t bitmapId) {
    // The whole map is searched because a bitmap can have many entries, one for each version, part
    // and size drawn.
    for (auto it = stretches_.begin(); it != stretches_.end();) {
        auto next = std::next(it);
        if (it->first.bitmap == bitmapId) dropStretch(it);
        it = next;
    }
    bitmapRuns_.erase(bitmapId);
    auto it = uploads_.find(bitmapId);
    // A bitmap drawn only by the direct paths was never uploaded, so there may be no texture to
    // destroy.
    if (it == uploads_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    uploads_.erase(it);
}

}  // namespace engine
