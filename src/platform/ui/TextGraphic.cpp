#include "platform/ui/TextGraphic.h"
#include "platform/ui/TemplateReading.h"

#include "platform/engine/RectTransform.h"
#include "platform/render/TextDrawer.h"

namespace engine {

TextGraphic::TextGraphic() : font_(Font::Default()) {}

void TextGraphic::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void TextGraphic::SetFont(std::shared_ptr<Font> font) {
    if (!font) font = Font::Default();
    if (font == font_) return;
    font_ = std::move(font);
    dirty_ = true;
}

void TextGraphic::SetFontSize(float size) {
    if (size == settings_.fontSize || size <= 0) return;
    settings_.fontSize = size;
    dirty_ = true;
}

void TextGraphic::SetSettings(const TextSettings& settings) {
    settings_ = settings;
    dirty_ = true;
}

float TextGraphic::preferredWidth() const {
    return font_ ? TextLayout::PreferredWidth(*font_, text_, settings_) : 0.0f;
}

float TextGraphic::preferredHeight() const {
    if (!font_) return 0.0f;
    const RectTransform* rect = rectTransform();
    const float width = rect ? rect->rect().width : 0.0f;
    return TextLayout::PreferredHeight(*font_, text_, settings_, width);
}

const TextLayout& TextGraphic::layout() const {
    const RectTransform* rect = rectTransform();
    const Vector2 box = rect ? rect->rect().size() : Vector2(0, 0);
    if (dirty_ || box != layoutBox_) {
        layout_ = font_ ? TextLayout::Build(*font_, text_, settings_, box) : TextLayout{};
        layoutBox_ = box;
        dirty_ = false;
    }
    return layout_;
}

void TextGraphic::OnDraw(Renderer& renderer, const Affine2D& localToPixels, Color tint) {
    if (!font_ || text_.empty()) return;
    const TextLayout& laid = layout();
    const Rect r = rectTransform()->rect();
    // Layout coordinates run down from the rectangle's top-left corner.
    const Affine2D layoutToLocal{1, 0, 0, -1, r.xMin(), r.yMax()};
    TextDrawer::Draw(renderer, *font_, laid, localToPixels * layoutToLocal, tint);
}

void TextGraphic::ConfigureText(const TemplateProps& props) {
    ConfigureGraphic(props);
    std::string text;
    if (props.Read("text", text)) SetText(std::move(text));
    std::shared_ptr<Font> font;
    if (ReadAsset(props, "font", "fonts", font)) SetFont(std::move(font));
    float size = 0;
    if (props.Read("fontSize", size)) SetFontSize(size);
}

void TextGraphic::CopyText(const TextGraphic& source) {
    CopyGraphic(source);
    text_ = source.text_;
    font_ = source.font_;
    settings_ = source.settings_;
    dirty_ = true;
}

}  // namespace engine
