/*
 * Two components that fit a label's rectangle to its text, one for each axis. Configure fills in
 * the label and the extra; refresh passes both to LabelUtils without a text, so the label's
 * current text is what gets measured.
 */
#include "ui/widgets/LabelSizers.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "ui/widgets/LabelUtils.h"

ENGINE_REGISTER_COMPONENT(LabelHorizontalSizer);
ENGINE_REGISTER_COMPONENT(LabelVerticalSizer);

void LabelHorizontalSizer::refresh() {
    LabelUtils::AutoWidth(_text.Get(), _extraWidth);
}

void LabelHorizontalSizer::Configure(const engine::TemplateProps& props) {
    ChangableRectContent::Configure(props);
    props.ReadRef("text", _text);
    props.Read("extraWidth", _extraWidth);
}

void LabelVerticalSizer::refresh() {
    LabelUtils::AutoHeight(_text.Get(), _extraHeight);
}

void LabelVerticalSizer::Configure(const engine::TemplateProps& props) {
    ChangableRectContent::Configure(props);
    props.ReadRef("text", _text);
    props.Read("extraHeight", _extraHeight);
}
