#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace engine {

// What the legacy text and the rich-text label share: the text, the font (the game's font by
// default), the layout settings, and a layout that is rebuilt only when one of them or the
// rectangle's size changed. Preferred sizes come from the same font metrics as the drawing; as a
// layout provider a text asks for its preferred width and height. An input field's caret is drawn
// by the text it edits, in the text's colour.
class TextGraphic : public Graphic, public LayoutProvider {
    ENGINE_TYPE_NAME(TextGraphic)

public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& font() const { return font_; }
    // Null restores the game's font.
    void SetFont(std::shared_ptr<Font> font);
    float fontSize() const { return settings_.fontSize; }
    // At most TextSettings::kMaxFontSize: a larger size is logged and replaced by that one.
    void SetFontSize(float size);
    // Whether markup is read (on by default); off shows tags as typed.
    bool richText() const { return settings_.richText; }
    void SetRichText(bool rich);

    // Width of the text on one line, and its height when wrapped at the rectangle's width (when
    // wrapping is on), in design units.
    float preferredWidth() const;
    float preferredHeight() const;
    // The layout for the rectangle's current size.
    const TextLayout& layout() const;
    const TextSettings& settings() const { return settings_; }
    void SetAllDirty() override { dirty_ = true; }
    // The advance of one character at the text's font size, in design units.
    float CharacterAdvance(uint32_t codepoint) const;

    // Shows a caret before the character that starts at byte `index` of the text (after the last one
    // when `index` is the text's length), `width` design units wide and as tall as its line; none
    // hides it.
    void SetCaret(std::optional<int> index, float width = 4);
    // The caret's rectangle in local units, when shown.
    std::optional<Rect> caretRect() const;

    LayoutSizes layoutSizes(RectTransform::Axis axis) const override;

protected:
    TextGraphic();
    // Every setter of a layout setting calls it.
    void SetSettings(const TextSettings& settings);
    void OnDraw(Renderer& renderer, const Affine2D& localToPixels, Color tint) override;

    TextSettings settings_;

private:
    // The layout and the preferred sizes are out of date, and so are layouts that read them.
    void changed();

    std::string text_;
    std::shared_ptr<Font> font_;
    mutable TextLayout layout_;
    mutable Vector2 layoutBox_{-1, -1};
    mutable bool dirty_ = true;
    mutable float preferredWidth_ = -1;        // -1: not worked out
    mutable Vector2 preferredHeight_{-1, -1};  // wrapping width, height
    std::optional<int> caret_;                 // byte index into the text
    float caretWidth_ = 4;

    ENGINE_COMPONENT_FIELDS(TextGraphic, Graphic) {
        ENGINE_FIELD(text_, "text", field::Through(&TextGraphic::SetText));
        ENGINE_FIELD(font_, "font", field::Asset("fonts"), field::Through(&TextGraphic::SetFont));
        ENGINE_FIELD(settings_.fontSize, "fontSize", field::Through(&TextGraphic::SetFontSize));
        ENGINE_THEN(changed());
    }
};

}  // namespace engine
