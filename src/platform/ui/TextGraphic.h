#pragma once

#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace engine {

// What the legacy text and the rich-text label share: the text, the font (the game's font by
// default), the layout settings, and a layout that is rebuilt only when one of them or the
// rectangle's size changed. Preferred sizes come from the same font metrics as the drawing.
class TextGraphic : public Graphic {
    ENGINE_TYPE_NAME(TextGraphic)

public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& font() const { return font_; }
    // Null restores the game's font.
    void SetFont(std::shared_ptr<Font> font);
    float fontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);

    // Width of the text on one line, and its height when wrapped at the rectangle's width (when
    // wrapping is on), in design units.
    float preferredWidth() const;
    float preferredHeight() const;
    // The layout for the rectangle's current size.
    const TextLayout& layout() const;
    const TextSettings& settings() const { return settings_; }
    void SetAllDirty() override { dirty_ = true; }

protected:
    TextGraphic();
    // Reads "text", "font" and "fontSize" besides the graphic's settings.
    void ConfigureText(const TemplateProps& props);
    void CopyText(const TextGraphic& source);
    // Every setter of a layout setting calls it.
    void SetSettings(const TextSettings& settings);
    void OnDraw(Renderer& renderer, const Affine2D& localToPixels, Color tint) override;

    TextSettings settings_;

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    mutable TextLayout layout_;
    mutable Vector2 layoutBox_{-1, -1};
    mutable bool dirty_ = true;
};

}  // namespace engine
