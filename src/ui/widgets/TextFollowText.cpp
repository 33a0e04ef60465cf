/*
 * Links two labels and copies the text of followText into thisText, doing nothing while either one
 * is missing.
 */
#include "ui/widgets/TextFollowText.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(TextFollowText);

void TextFollowText::follow() {
    if (thisText && followText) thisText->SetText(followText->text());
}

void TextFollowText::Configure(const engine::TemplateProps& props) {
    props.ReadRef("thisText", thisText);
    props.ReadRef("followText", followText);
}
