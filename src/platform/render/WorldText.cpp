/*
 * Keeps a cached text layout behind a set of setters. A setter whose value shapes the layout marks
 * the cache stale only when that value really changes, and the next size query or pixel drawing
 * rebuilds it through layout(). Colour, pivot and sorting order stay outside the cache, as the
 * layout does not depend on them.
 */
#include "platform/render/WorldText.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextDrawer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WorldText);

namespace {
// Glyph metrics come in whole pixels, so the text is laid out in hundredths of a world unit.
constexpr float kLayoutUnitsPerWorldUnit = 100;
}  // namespace

WorldText::WorldText() : font_(Font::Default()) {}

void WorldText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void WorldText::SetFont(std::shared_ptr<Font> font) {
    if (!font) font = Font::Default();
    if (font == font_) return;
    font_ = std::move(font);
    dirty_ = true;
}

void WorldText::SetFontSize(float size) {
    if (size <= 0) return;
    // Limiting comes before the comparison, so asking twice for 12 world units compares 10 with 10
    // the second time and keeps the layout.
    size = TextSettings::LimitFontSize(size, kLayoutUnitsPerWorldUnit, *this);
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void WorldText::SetAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    dirty_ = true;
}

void WorldText::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    dirty_ = true;
}

void WorldText::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    dirty_ = true;
}

void WorldText::SetRichText(bool rich) {
    if (rich == richText_) return;
    richText_ = rich;
    dirty_ = true;
}

const TextLayout& WorldText::layout() const {
    if (dirty_) {
        TextSettings s;
        s.fontSize = fontSize_ * kLayoutUnitsPerWorldUnit;
        s.AlignTo(alignment_);
        s.wrap = wrap_;
        s.richText = richText_;
        // Font size and box are scaled alike: the default 0.5 font in a 2 by 1 box is laid out at
        // size 50 in 200 by 100.
        layout_ =
            font_ ? TextLayout::Build(*font_, text_, s, size_ * kLayoutUnitsPerWorldUnit) : TextLayout{};
        dirty_ = false;
    }
    return layout_;
}

Vector2 WorldText::textSize() const {
    const TextLayout& laid = layout();
    return Vector2(laid.width, laid.height) / kLayoutUnitsPerWorldUnit;
}

float WorldText::depth() const {
    return transform()->position().z;
}

void WorldText::DrawWorld(Renderer& renderer, const Affine2D& worldToPixels) {
    if (!font_ || text_.empty() || color_.a <= 0.001f) return;
    // Without pixels the draw is only counted, and a stale layout stays stale.
    if (!renderer.producesPixels()) {
        renderer.CountDraw();
        return;
    }
    // The negative y scale turns the layout upright. With the default box and pivot, layout point
    // (0, 0) lands at (-1, 0.5) and (200, 100) at (1, -0.5).
    const float k = 1 / kLayoutUnitsPerWorldUnit;
    // Layout coordinates run down from the box's top-left corner.
    const Affine2D layoutToLocal{k, 0, 0, -k, -pivot_.x * size_.x, (1 - pivot_.y) * size_.y};
    TextDrawer::Draw(renderer, *font_, layout(), worldToPixels * LocalToWorld2D(*transform()) * layoutToLocal,
                     color_);
}

}  // namespace engine
