/*
 * Builds an image's geometry as convex pieces in local units and draws them with a bitmap of a
 * suitable resolution. BuildPieces starts from a single quad or the nine-slice pieces, then clips
 * them to the fill; each cut moves corners and sprite coordinates together, so the picture is cut
 * off and not squeezed. OnDraw takes those pieces, picks the bitmap and passes both on. Setters
 * that can change the measured size mark the layout dirty.
 */
#include "platform/ui/Image.h"
#include "platform/engine/ComponentRegistry.h"

#include <cmath>

#include "platform/engine/RectTransform.h"
#include "platform/ui/LayoutRebuilder.h"

namespace engine {

namespace {

using Piece = Image::Piece;

// Keeps the part of a convex piece on the side of the line through `point` that `normal` points to.
Piece ClipHalfPlane(const Piece& in, Vector2 point, Vector2 normal) {
    // Walks the edges from corner i to corner j, with di and dj as signed distances from the line.
    // Corners on the line are kept. An edge that crosses it adds a point: distances 3 and -1 give
    // t = 3 / 4, three quarters of the way to j. A piece wholly outside comes back empty.
    Piece out;
    const size_t n = in.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const float di = Vector2::Dot(in.corners[i] - point, normal);
        const float dj = Vector2::Dot(in.corners[j] - point, normal);
        if (di >= 0) {
            out.corners.push_back(in.corners[i]);
            out.spriteUv.push_back(in.spriteUv[i]);
        }
        if ((di >= 0) != (dj >= 0)) {
            const float t = di / (di - dj);
            out.corners.push_back(Vector2::LerpUnclamped(in.corners[i], in.corners[j], t));
            out.spriteUv.push_back(Vector2::LerpUnclamped(in.spriteUv[i], in.spriteUv[j], t));
        }
    }
    return out;
}

// The part of `rect` (in local units) inside the wedge from angle a0 to a1 (degrees, counter-clockwise,
// a1 - a0 at most 180) around the point at `center` (fractions of the rect).
Piece Wedge(const Piece& whole, const Rect& rect, Vector2 center, float a0, float a1) {
    const Vector2 c{rect.x + center.x * rect.width, rect.y + center.y * rect.height};
    const Vector2 d0{std::cos(a0 * kDeg2Rad), std::sin(a0 * kDeg2Rad)};
    const Vector2 d1{std::cos(a1 * kDeg2Rad), std::sin(a1 * kDeg2Rad)};
    // The first normal keeps what lies counter-clockwise of a0, the second what lies clockwise of
    // a1. Two half planes meet in the wanted wedge only up to 180 degrees, where both become the
    // same one; beyond that the overlap would be the wrong region.
    Piece piece = ClipHalfPlane(whole, c, {-d0.y, d0.x});
    return ClipHalfPlane(piece, c, {d1.y, -d1.x});
}

// Gives the largest centred rectangle with the sprite's proportions: a square sprite in 200 x 100
// becomes 100 x 100, moved right by 50. Empty sizes return the rectangle as it is, which avoids
// dividing by zero.
Rect Fitted(const Rect& rect, Vector2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float aspect = spriteSize.x / spriteSize.y;
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    const float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    LayoutRebuilder::MarkDirty(sceneObject());
}

void Image::SetType(Type type) {
    if (type == type_) return;
    type_ = type;
    LayoutRebuilder::MarkDirty(sceneObject());
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == override_) return;
    override_ = std::move(sprite);
    LayoutRebuilder::MarkDirty(sceneObject());
}

LayoutSizes Image::layoutSizes(RectTransform::Axis axis) const {
    const Sprite* shown = activeSprite().get();
    if (!shown) return {0, 0, -1};
    const bool h = axis == RectTransform::Axis::Horizontal;
    const SpriteBorder& b = shown->border();
    // A sliced image asks just for its borders, since its middle can stretch: borders of 10 left
    // and 14 right ask for a width of 24.
    if (type_ == Type::Sliced && !b.empty()) return {0, h ? b.left + b.right : b.bottom + b.top, -1};
    return {0, h ? shown->size().x : shown->size().y, -1};
}

void Image::SetFillAmount(float amount) {
    // The fill plays no part in layoutSizes, so no layout is marked dirty.
    fillAmount_ = Clamp01(amount);
}

void Image::SetNativeSize() {
    const Sprite* shown = activeSprite().get();
    if (!shown || !rectTransform()) return;
    rectTransform()->SetSizeDelta(shown->size());
}

std::vector<Piece> Image::BuildPieces(const Rect& rect) const {
    std::vector<Piece> pieces;
    if (rect.width <= 0 || rect.height <= 0) return pieces;
    const Sprite* shown = activeSprite().get();
    const Vector2 spriteSize = shown ? shown->size() : Vector2(0, 0);
    if (type_ == Type::Sliced && shown && !shown->border().empty()) {
        pieces = SlicedPieces(rect, spriteSize, shown->border(), 1, fillCenter_);
    } else {
        // A sliced image whose sprite has no border lands here as one stretched quad, and
        // preserveAspect does not apply to it.
        const Rect r = preserveAspect_ && shown && type_ != Type::Sliced ? Fitted(rect, spriteSize) : rect;
        pieces.push_back(QuadPiece(r, {0, 0, 1, 1}));
    }
    // A sliced image with a radial fill method is not cut, whatever its fill amount.
    const bool filled = type_ == Type::Filled ||
                        (type_ == Type::Sliced && fillAmount_ < 1 &&
                         (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical));
    if (!filled || fillAmount_ >= 1) return pieces;
    if (fillAmount_ <= 0) return {};

    // A lone quad may have been fitted to the sprite's aspect, so the fill is measured over its
    // opposite corners and not over the whole rectangle. If the quad spans x from 50 to 150, a
    // half fill cuts at 100.
    const Rect bounds = pieces.size() == 1 ? Rect::MinMax(pieces[0].corners[0].x, pieces[0].corners[0].y,
                                                          pieces[0].corners[2].x, pieces[0].corners[2].y)
                                           : rect;
    std::vector<Piece> out;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        const float length = horizontal ? bounds.width : bounds.height;
        const float start = horizontal ? bounds.xMin() : bounds.yMin();
        const bool fromEnd = fillOrigin_ == 1;
        // For a width of 200 starting at 0 and a fill of 0.25, the cut is at 50 from the left and
        // at 150 from the right. The normal points to the side that is kept.
        const float cut = fromEnd ? start + length * (1 - fillAmount_) : start + length * fillAmount_;
        const Vector2 normal =
            horizontal ? Vector2(fromEnd ? 1.0f : -1.0f, 0) : Vector2(0, fromEnd ? 1.0f : -1.0f);
        const Vector2 point = horizontal ? Vector2(cut, 0) : Vector2(0, cut);
        for (const Piece& p : pieces) {
            Piece clipped = ClipHalfPlane(p, point, normal);
            // Fewer than three corners enclose no area, as when a piece only touches the cut.
            if (clipped.corners.size() >= 3) out.push_back(std::move(clipped));
        }
        return out;
    }
    // Radial: the angular range of each origin, and the centre it turns around.
    Vector2 center{0.5f, 0.5f};
    float lo = 0, range = 360;
    // Wraps any integer origin into 0 to 3, negative ones included (-1 becomes 3), so the tables
    // below are never read out of range.
    const int o = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == FillMethod::Radial90) {
        static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Each quarter turn starts at the angle that faces into the rectangle: 0 to 90 from the
        // bottom left, 270 to 360 from the top left.
        static constexpr float kLo[4] = {0, 270, 180, 90};
        center = kCorners[o];
        lo = kLo[o];
        range = 90;
    } else if (fillMethod_ == FillMethod::Radial180) {
        static constexpr Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float kLo[4] = {0, -90, 180, 90};
        center = kEdges[o];
        lo = kLo[o];
        range = 180;
    } else {
        static constexpr float kStart[4] = {270, 0, 90, 180};
        // A clockwise fill is anchored at the upper end of its range, so the range must end at the
        // start angle: from the bottom it runs from -90 to 270.
        lo = fillClockwise_ ? kStart[o] - 360 : kStart[o];
    }
    const float sweep = range * fillAmount_;
    // A sweep of 30 within 0 to 90 covers 60 to 90 when clockwise and 0 to 30 otherwise.
    const float a0 = fillClockwise_ ? lo + range - sweep : lo;
    const float a1 = a0 + sweep;
    const Piece& whole = pieces[0];
    // Wedge takes at most 180 degrees, so a sweep of 270 becomes pieces of 180 and 90. The small
    // margin stops rounding from adding a sliver at the end.
    for (float from = a0; from < a1 - 1e-4f; from += 180) {
        Piece part = Wedge(whole, bounds, center, from, std::min(from + 180, a1));
        if (part.corners.size() >= 3) out.push_back(std::move(part));
    }
    return out;
}

void Image::OnDraw(Renderer& renderer, const Affine2D& localToPixels, Color tint) {
    const Rect rect = rectTransform()->rect();
    const std::vector<Piece> pieces = BuildPieces(rect);
    if (pieces.empty()) return;
    const Sprite* shown = activeSprite().get();
    const Bitmap* bitmap = nullptr;
    if (shown && renderer.producesPixels()) {
        const float pixelsPerUnit = localToPixels.UniformScale();
        float scale = pixelsPerUnit;
        // A stretched sprite needs the resolution of its more enlarged axis: 100 x 50 drawn over
        // 200 x 200 gives max(2, 4) = 4, times the pixels per unit. With borders, one sprite pixel
        // is one unit, so the pixels per unit suffice.
        if (type_ != Type::Sliced || shown->border().empty()) {
            const Vector2 size = shown->size();
            scale = std::max(rect.width / std::max(size.x, 1.0f), rect.height / std::max(size.y, 1.0f)) *
                    pixelsPerUnit;
        }
        bitmap = shown->BitmapFor(scale);
        // Going on with null would look to DrawPieces like an image that has no sprite.
        if (!bitmap) return;
    }
    DrawPieces(renderer, bitmap, pieces, localToPixels, tint);
}

ENGINE_REGISTER_COMPONENT(Image);

}  // namespace engine
