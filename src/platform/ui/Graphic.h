#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Renderer.h"

namespace engine {

class RectTransform;
class Camera;

// What a canvas hands each graphic it draws: the renderer, the map from world to output pixels, the
// opacity of the canvas groups above it, and the clip of the masks above it.
struct UiDrawContext {
    Renderer* renderer = nullptr;
    Affine2D worldToPixels;
    float alpha = 1;
    std::optional<PixelRect> clip;  // output pixels; none when no mask is above
};

// The base of everything a canvas draws (images, texts): a colour, whether it takes pointer hits
// (raycast target) and whether masks clip it. Drawn in hierarchy order under its canvas, inside its
// object's rectangle. A graphic must sit on an object with a RectTransform.
class Graphic : public Component {
    ENGINE_TYPE_NAME(Graphic)

public:
    Graphic() { MarkKind(component_kind::kGraphic); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    bool maskable() const { return maskable_; }
    void SetMaskable(bool maskable) { maskable_ = maskable; }

    RectTransform* rectTransform() const;
    // A second colour multiplied in when drawing, owned by the control that drives this graphic (a
    // button's colour tint), so that it never overwrites the graphic's own colour.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // Draws with the context's renderer; the canvas sets the clip before the call.
    void Draw(const UiDrawContext& context);
    // Whether a world point (x, y) lies inside the graphic's rectangle.
    virtual bool HitsWorldPoint(Vector2 world) const;
    // Makes the graphic rebuild, on its next draw, everything it keeps between draws (a text its layout).
    virtual void SetAllDirty() {}

protected:
    // `localToPixels` maps the rectangle's local coordinates (y up) to output pixels; `tint` is the
    // colour with the groups' opacity applied.
    virtual void OnDraw(Renderer& renderer, const Affine2D& localToPixels, Color tint) = 0;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    bool maskable_ = true;
    Color stateTint_ = Color::white();

    ENGINE_COMPONENT_FIELDS(Graphic, Component) {
        ENGINE_FIELD(color_, "color");
        ENGINE_FIELD(raycastTarget_, "raycastTarget");
        ENGINE_FIELD(maskable_, "maskable");
    }
};

}  // namespace engine
