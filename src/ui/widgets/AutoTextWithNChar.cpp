/*
 * Cuts the stored text to the current count and passes it on only when the result differs from
 * what was last shown.
 */
#include "ui/widgets/AutoTextWithNChar.h"

#include "foundation/StringUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(AutoTextWithNChar);

void AutoTextWithNChar::showPrefix() {
    std::string shown = StringUtils::Left(_textValue, _textChar);
    // Nothing has been shown at first, so even an empty prefix gets through once and clears any
    // text already on the labels.
    if (_lastTextValue == shown) return;
    _lastTextValue = shown;
    if (_text) _text->SetText(shown);
    if (_legacyText) _legacyText->SetText(shown);
    if (_changableRectForRefresh) _changableRectForRefresh->Refresh(true);
}

void AutoTextWithNChar::Configure(const engine::TemplateProps& props) {
    props.Read("textValue", _textValue);
    props.Read("textChar", _textChar);
    props.ReadRef("text", _text);
    props.ReadRef("legacyText", _legacyText);
    props.ReadRef("changableRectForRefresh", _changableRectForRefresh);
}
