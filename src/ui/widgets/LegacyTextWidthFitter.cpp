/*
 * Takes the width from the text and writes it to this component's own rectangle, keeping the
 * height. A missing text leaves the rectangle as it was.
 */
#include "ui/widgets/LegacyTextWidthFitter.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(LegacyTextWidthFitter);

void LegacyTextWidthFitter::refresh() {
    engine::Text* text = _bitmapText.Get();
    if (!text) return;
    engine::RectTransform* own = rectTransform();
    own->SetSizeDelta({text->preferredWidth(), own->sizeDelta().y});
    // A text without a rectangle still sets the width above; only the placing is skipped.
    if (engine::RectTransform* textRect = text->rectTransform()) textRect->SetAnchoredPosition({_x, _y});
}

void LegacyTextWidthFitter::Configure(const engine::TemplateProps& props) {
    ChangableRectContent::Configure(props);
    props.ReadRef("bitmapText", _bitmapText);
    props.Read("x", _x);
    props.Read("y", _y);
}
