#pragma once

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpritePieces.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace engine {

// Draws a sprite (or plain colour without one) in its rectangle:
// - Simple: stretched over the rectangle (or fitted inside it with preserveAspect);
// - Sliced: nine-sliced by the sprite's borders, which keep their size (one sprite pixel per design
//   unit, shrunk only when the rectangle is smaller than the borders); fillAmount below 1 with a
//   horizontal or vertical fill method cuts the sliced image the same way a filled one is cut;
// - Filled: a part of the simple image: horizontal or vertical from an edge, or radial (90, 180 or
//   360 degrees) around a corner, an edge's middle or the centre, clockwise or not.
// As a layout provider it asks for its sprite's size (the borders' size when sliced).
class Image : public Graphic, public LayoutProvider {
    ENGINE_TYPE_NAME(Image)

public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom
    // left, 1 top left, 2 top right, 3 bottom right; Radial180 0 bottom, 1 left, 2 top, 3 right;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // A sprite drawn (and measured) in place of sprite() while set, which leaves sprite() as it is:
    // a control's sprite swap shows its state this way. Null shows sprite() again.
    const std::shared_ptr<Sprite>& overrideSprite() const { return override_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    // What is drawn: the override sprite, else sprite().
    const std::shared_ptr<Sprite>& activeSprite() const { return override_ ? override_ : sprite_; }
    Type type() const { return type_; }
    void SetType(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill) { fillCenter_ = fill; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    // Sizes the rectangle to the sprite's size in pixels (nothing without a sprite).
    void SetNativeSize();

    LayoutSizes layoutSizes(RectTransform::Axis axis) const override;

    // The pieces of the image in a rectangle of local units. Exposed for tests of the geometry.
    using Piece = SpritePiece;
    std::vector<Piece> BuildPieces(const Rect& rect) const;

protected:
    void OnDraw(Renderer& renderer, const Affine2D& localToPixels, Color tint) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;

    static constexpr std::pair<std::string_view, Type> kTypeNames[] = {
        {"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}};
    static constexpr std::pair<std::string_view, FillMethod> kFillMethodNames[] = {
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial90", FillMethod::Radial90},
        {"Radial180", FillMethod::Radial180},
        {"Radial360", FillMethod::Radial360}};

    ENGINE_COMPONENT_FIELDS(Image, Graphic) {
        ENGINE_FIELD(sprite_, "sprite", field::Asset("sprites"));
        ENGINE_FIELD(type_, "imageType", field::Names(kTypeNames));
        ENGINE_FIELD(fillMethod_, "fillMethod", field::Names(kFillMethodNames));
        ENGINE_FIELD(fillOrigin_, "fillOrigin");
        ENGINE_FIELD(fillAmount_, "fillAmount", field::Adjust(&Clamp01));
        ENGINE_FIELD(fillClockwise_, "fillClockwise");
        ENGINE_FIELD(fillCenter_, "fillCenter");
        ENGINE_FIELD(preserveAspect_, "preserveAspect");
        ENGINE_SETTING("nativeSize", bool, nativeSize, if (nativeSize) SetNativeSize());
    }
};

}  // namespace engine
