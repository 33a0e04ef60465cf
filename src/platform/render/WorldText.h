#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/render/BoxAnchor.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

// A text in world space, drawn in the camera pass: laid out as the UI texts are (markup unless
// switched off, alignment, wrapping) in a box of `size` world units placed with its pivot
// (fractions of the box; the centre by default) on the object's origin, following the object's
// transform. The font size is in world units; lines that do not fit the box overflow it. Drawn by
// sorting order, then farther first. Template settings: "text", "font", "fontSize" (0.5), "color",
// "alignment" ("UpperLeft" ... "LowerRight"; "MiddleCenter" by default), "size" ([w, h], [2, 1]),
// "pivot", "wrap", "richText", "sortingOrder".
class WorldText final : public Component, public WorldDrawable {
    ENGINE_TYPE_NAME(WorldText)

public:
    using Alignment = BoxAnchor;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& font() const { return font_; }
    // Null restores the game's font.
    void SetFont(std::shared_ptr<Font> font);
    float fontSize() const { return fontSize_; }
    // At most TextSettings::kMaxFontSize layout units (10 world units): a larger size is logged and
    // replaced by that one.
    void SetFontSize(float size);
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);
    int sortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Width and height of the laid-out text, world units.
    Vector2 textSize() const;

    float depth() const override;
    void DrawWorld(Renderer& renderer, const Affine2D& worldToPixels) override;

    WorldText();

protected:
    void OnEnable() override { RegisterDrawable(); }
    void OnDisable() override { UnregisterDrawable(); }

private:
    const TextLayout& layout() const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 0.5f;
    Color color_ = Color::white();
    Alignment alignment_ = Alignment::MiddleCenter;
    Vector2 size_{2, 1};
    Vector2 pivot_{0.5f, 0.5f};
    bool wrap_ = false;
    bool richText_ = true;
    int sortingOrder_ = 0;
    mutable TextLayout layout_;
    mutable bool dirty_ = true;

    ENGINE_COMPONENT_FIELDS(WorldText, Component) {
        ENGINE_FIELD(text_, "text");
        ENGINE_FIELD(font_, "font", field::Asset("fonts"));
        ENGINE_FIELD(fontSize_, "fontSize", field::Through(&WorldText::SetFontSize));
        ENGINE_FIELD(color_, "color");
        ENGINE_FIELD(alignment_, "alignment", field::Names(kBoxAnchorNames));
        ENGINE_FIELD(size_, "size");
        ENGINE_FIELD(pivot_, "pivot");
        ENGINE_FIELD(wrap_, "wrap");
        ENGINE_FIELD(richText_, "richText");
        ENGINE_FIELD(sortingOrder_, "sortingOrder");
        ENGINE_THEN(dirty_ = true);
    }
};

}  // namespace engine
