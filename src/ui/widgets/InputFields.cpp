/*
 * Template loading for the three typed input fields: each reads the base field's settings first,
 * then the template's "value" straight into the same member that its valueRef exposes.
 */
#include "ui/widgets/InputFields.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(IntInputField);
ENGINE_REGISTER_COMPONENT(FloatInputField);
ENGINE_REGISTER_COMPONENT(StringInputField);

void IntInputField::Configure(const engine::TemplateProps& props) {
    BaseInputField::Configure(props);
    props.Read("value", Value);
}

void FloatInputField::Configure(const engine::TemplateProps& props) {
    BaseInputField::Configure(props);
    props.Read("value", ValueFloat);
}

void StringInputField::Configure(const engine::TemplateProps& props) {
    BaseInputField::Configure(props);
    props.Read("value", Value);
}
