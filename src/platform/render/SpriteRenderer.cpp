/*
 * Works out a sprite's rectangle in local space, cuts it into pieces and draws them through the
 * object's transform. The size and pivot give localBounds, DrawWorld builds one quad or nine
 * slices over it, and the scale on screen decides which bitmap the sprite supplies.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpritePieces.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

Vector2 SpriteRenderer::size() const {
    if (size_) return *size_;
    // A sprite of 250 x 100 pixels at 100 pixels per unit is 2.5 x 1 units.
    return sprite_ ? sprite_->size() / sprite_->pixelsPerUnit() : Vector2(1, 1);
}

Rect SpriteRenderer::localBounds() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

float SpriteRenderer::depth() const {
    return transform()->position().z;
}

void SpriteRenderer::DrawWorld(Renderer& renderer, const Affine2D& worldToPixels) {
    const Rect bounds = localBounds();
    if (color_.a <= 0.001f || bounds.width <= 0 || bounds.height <= 0) return;
    // Such a renderer just counts the draw; the test comes after the visibility checks, so hidden
    // sprites are not counted.
    if (!renderer.producesPixels()) {
        renderer.CountDraw();
        return;
    }
    const Affine2D localToPixels = worldToPixels * LocalToWorld2D(*transform());
    const bool sliced = drawMode_ == DrawMode::Sliced && sprite_ && !sprite_->border().empty();
    std::vector<SpritePiece> pieces =
        sliced ? SlicedPieces(bounds, sprite_->size(), sprite_->border(), 1 / sprite_->pixelsPerUnit(), true)
               : std::vector<SpritePiece>{QuadPiece(bounds, {0, 0, 1, 1})};
    for (SpritePiece& piece : pieces) {
        // Mirroring the sprite points and not the corners keeps the corners counter-clockwise.
        for (Vector2& uv : piece.spriteUv) {
            if (flipX_) uv.x = 1 - uv.x;
            if (flipY_) uv.y = 1 - uv.y;
        }
    }
    const Bitmap* bitmap = nullptr;
    if (sprite_ && renderer.producesPixels()) {
        // Sliced borders keep their pixels per unit; a simple sprite is stretched to the whole size.
        const float pixels = localToPixels.UniformScale();
        const Vector2 native = sprite_->size();
        // For a simple sprite the more stretched axis decides: 200 x 100 pixels over 4 x 1 units
        // at 50 pixels per unit gives max(0.02, 0.01) * 50 = 1.
        const float scale = sliced ? pixels / sprite_->pixelsPerUnit()
                                   : std::max(bounds.width / std::max(native.x, 1.0f),
                                              bounds.height / std::max(native.y, 1.0f)) *
                                         pixels;
        bitmap = sprite_->BitmapFor(scale);
        // Without this, DrawPieces would paint a plain rectangle, which is meant for a renderer
        // with no sprite.
        if (!bitmap) return;
    }
    DrawPieces(renderer, bitmap, pieces, localToPixels, color_);
}

}  // namespace engine
