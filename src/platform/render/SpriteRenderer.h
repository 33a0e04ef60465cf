#pragma once

#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

// Draws a sprite in world space, in the camera pass. The picture is `size` world units large (the
// sprite's own size at its pixels per unit unless set), placed with its pivot (fractions of the
// size; the centre by default) on the object's origin, and follows the object's transform. Simple
// stretches the sprite over the size; Sliced keeps its borders at their own size and stretches the
// middle. flipX and flipY mirror the picture, the colour tints it. Drawn by sorting order, then
// farther first. Template settings: "sprite", "color", "drawMode" ("Simple", "Sliced"), "size"
// ([w, h]), "pivot" ([x, y]), "flipX", "flipY", "sortingOrder".
class SpriteRenderer final : public Component, public WorldDrawable {
    ENGINE_TYPE_NAME(SpriteRenderer)

public:
    enum class DrawMode { Simple, Sliced };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    DrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
    // World units (in the object's local space, before its scale).
    Vector2 size() const;
    void SetSize(Vector2 size) { size_ = size; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    int sortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The drawn rectangle in the object's local space.
    Rect localBounds() const;

    float depth() const override;
    void DrawWorld(Renderer& renderer, const Affine2D& worldToPixels) override;

protected:
    void OnEnable() override { RegisterDrawable(); }
    void OnDisable() override { UnregisterDrawable(); }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    DrawMode drawMode_ = DrawMode::Simple;
    std::optional<Vector2> size_;  // the sprite's own size when not set
    Vector2 pivot_{0.5f, 0.5f};
    bool flipX_ = false, flipY_ = false;
    int sortingOrder_ = 0;

    static constexpr std::pair<std::string_view, DrawMode> kDrawModeNames[] = {{"Simple", DrawMode::Simple},
                                                                               {"Sliced", DrawMode::Sliced}};

    ENGINE_COMPONENT_FIELDS(SpriteRenderer, Component) {
        ENGINE_FIELD(sprite_, "sprite", field::Asset("sprites"));
        ENGINE_FIELD(color_, "color");
        ENGINE_FIELD(drawMode_, "drawMode", field::Names(kDrawModeNames));
        ENGINE_FIELD(size_, "size");
        ENGINE_FIELD(pivot_, "pivot");
        ENGINE_FIELD(flipX_, "flipX");
        ENGINE_FIELD(flipY_, "flipY");
        ENGINE_FIELD(sortingOrder_, "sortingOrder");
    }
};

}  // namespace engine
