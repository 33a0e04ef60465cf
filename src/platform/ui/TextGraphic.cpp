/*
 * Holds a text with its font and settings, and measures, lays out and draws it together with an
 * optional caret. Setters end in changed, which drops the cached sizes and layout and marks the
 * object for layout; the work is done again only when a size or the layout is next asked for.
 * Layout coordinates run down from the top-left corner, so drawing and the caret both flip y into
 * the rectangle's space.
 */
#include "platform/ui/TextGraphic.h"

#include <cmath>

#include "platform/engine/RectTransform.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextDrawer.h"
#include "platform/ui/LayoutRebuilder.h"

namespace engine {

TextGraphic::TextGraphic() : font_(Font::Default()) {}

void TextGraphic::changed() {
    dirty_ = true;
    // Negative means not measured yet; the preferred sizes are filled in on the next request.
    preferredWidth_ = -1;
    preferredHeight_ = {-1, -1};
    LayoutRebuilder::MarkDirty(sceneObject());
}

void TextGraphic::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void TextGraphic::SetFont(std::shared_ptr<Font> font) {
    if (!font) font = Font::Default();
    if (font == font_) return;
    font_ = std::move(font);
    changed();
}

void TextGraphic::SetFontSize(float size) {
    if (size <= 0) return;
    // Limited before comparing, so a request that is cut back to the current size does not cause a
    // new layout.
    size = TextSettings::LimitFontSize(size, 1, *this);
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    changed();
}

void TextGraphic::SetRichText(bool rich) {
    if (rich == settings_.richText) return;
    settings_.richText = rich;
    changed();
}

void TextGraphic::SetSettings(const TextSettings& settings) {
    settings_ = settings;
    changed();
}

float TextGraphic::preferredWidth() const {
    if (preferredWidth_ < 0)
        preferredWidth_ = font_ ? TextLayout::PreferredWidth(*font_, text_, settings_) : 0.0f;
    return preferredWidth_;
}

float TextGraphic::preferredHeight() const {
    if (!font_) return 0.0f;
    const RectTransform* rect = rectTransform();
    const float width = rect ? rect->rect().width : 0.0f;
    // Height depends on where lines wrap, so the cache holds the width it was measured at in x and
    // the height in y. A resized rectangle is measured again without a call to changed.
    if (preferredHeight_.y < 0 || preferredHeight_.x != width)
        preferredHeight_ = {width, TextLayout::PreferredHeight(*font_, text_, settings_, width)};
    return preferredHeight_.y;
}

LayoutSizes TextGraphic::layoutSizes(RectTransform::Axis axis) const {
    return {0, axis == RectTransform::Axis::Horizontal ? preferredWidth() : preferredHeight(), -1};
}

float TextGraphic::CharacterAdvance(uint32_t codepoint) const {
    if (!font_) return 0.0f;
    const int whole = FontFace::MetricSize(settings_.fontSize);
    // The advance is taken at a whole size and scaled to the real one: if 24.5 is measured at 24,
    // an advance of 12 becomes 12.25.
    return font_->regular().Advance(codepoint, whole) * settings_.fontSize / static_cast<float>(whole);
}

void TextGraphic::SetCaret(std::optional<int> index, float width) {
    // The caret is no part of the layout, so moving it needs no call to changed.
    caret_ = index;
    caretWidth_ = width;
}

std::optional<Rect> TextGraphic::caretRect() const {
    const RectTransform* rect = rectTransform();
    if (!caret_ || !rect || !font_) return std::nullopt;
    const TextLayout& laid = layout();
    const Rect r = rect->rect();
    const int index = std::clamp(*caret_, 0, static_cast<int>(text_.size()));
    // Layout coordinates: x from the left edge, y down from the top edge.
    float x = 0, top = 0, height = 0;
    const TextLayout::Line* line = laid.lines.empty() ? nullptr : &laid.lines.back();
    const TextLayout::Glyph* after = nullptr;
    for (const TextLayout::Line& l : laid.lines) {
        for (int g = l.firstGlyph; g < l.firstGlyph + l.glyphCount && !after; ++g) {
            // The index counts bytes of text_, and some of them, such as markup, may have no
            // glyph. The caret therefore goes before the first glyph at or after it, and past the
            // last line's end if there is none.
            if (laid.glyphs[g].sourceIndex >= index) {
                after = &laid.glyphs[g];
                line = &l;
            }
        }
        if (after) break;
    }
    if (after) {
        x = after->pen.x;
    } else if (line && line->glyphCount > 0) {
        const TextLayout::Glyph& last = laid.glyphs[line->firstGlyph + line->glyphCount - 1];
        x = last.pen.x + last.advance;
        // Line breaking drops trailing spaces from the layout; the caret still moves past them.
        const float space = CharacterAdvance(' ') + settings_.characterSpacing + settings_.wordSpacing;
        // For "ab  " with the caret at 4, the last glyph is at 1, so bytes 2 and 3 each add a
        // space; other bytes add nothing.
        for (int i = last.sourceIndex + 1; i < index; ++i) x += text_[i] == ' ' ? space : 0.0f;
    } else {
        const float spaces = static_cast<float>(std::count(text_.begin(), text_.begin() + index, ' '));
        const float lead =
            spaces * (CharacterAdvance(' ') + settings_.characterSpacing + settings_.wordSpacing);
        // With no glyph to stand by, the caret is placed by alignment: centred in a width of 200
        // after two spaces of 5, it is at (200 + 10) / 2 = 105.
        x = settings_.hAlign == TextHAlign::Left     ? lead
            : settings_.hAlign == TextHAlign::Center ? (r.width + lead) * 0.5f
                                                     : r.width;
    }
    if (line) {
        top = line->top;
        height = line->height;
    } else {
        height = settings_.fontSize * 1.2f;
    }
    // The caret is centred on x, and its lower edge is found by going down from the rectangle's
    // top by top plus height.
    return Rect(r.xMin() + x - caretWidth_ * 0.5f, r.yMax() - top - height, caretWidth_, height);
}

const TextLayout& TextGraphic::layout() const {
    const RectTransform* rect = rectTransform();
    const Vector2 box = rect ? rect->rect().size() : Vector2(0, 0);
    // Resizing the rectangle does not set dirty_, so the box size is compared as well.
    if (dirty_ || box != layoutBox_) {
        layout_ = font_ ? TextLayout::Build(*font_, text_, settings_, box) : TextLayout{};
        layoutBox_ = box;
        dirty_ = false;
    }
    return layout_;
}

void TextGraphic::OnDraw(Renderer& renderer, const Affine2D& localToPixels, Color tint) {
    if (!font_) return;
    if (!text_.empty()) {
        const TextLayout& laid = layout();
        const Rect r = rectTransform()->rect();
        // Layout coordinates run down from the rectangle's top-left corner.
        const Affine2D layoutToLocal{1, 0, 0, -1, r.xMin(), r.yMax()};
        TextDrawer::Draw(renderer, *font_, laid, localToPixels * layoutToLocal, tint);
    }
    // Outside the check for empty text, so an empty field still shows its caret.
    if (const std::optional<Rect> caret = caretRect()) {
        const Vector2 corners[4] = {
            localToPixels(caret->min()), localToPixels({caret->xMax(), caret->yMin()}),
            localToPixels(caret->max()), localToPixels({caret->xMin(), caret->yMax()})};
        static constexpr Vector2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        renderer.DrawQuad(nullptr, corners, kUvs, Color32::From(tint));
    }
}

}  // namespace engine
