/*
 * Links the layout component and the three optional text targets that SetText in the header writes
 * to, each independently of the others.
 */
#include "ui/widgets/TextAndFitter.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(TextAndFitter);

void TextAndFitter::Configure(const engine::TemplateProps& props) {
    props.ReadRef("toBeRefresh", _toBeRefresh);
    props.ReadRef("label", _label);
    props.ReadRef("legacyText", _legacyText);
    props.ReadRef("textWrapper", _textWrapper);
}
