/*
 * Routes an input field's change and end-of-edit events to overridable hooks, and keeps the text
 * centred if asked. Awake makes the subscriptions, so the field must be set or present on the
 * object by then; without one, the other methods do nothing.
 */
#include "ui/widgets/BaseInputField.h"

#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

void BaseInputField::Awake() {
    if (!_inputField) _inputField = GetComponent<engine::InputField>();
    engine::InputField* field = _inputField.Get();
    if (!field) return;
    // The handlers hold a reference they test on each call, because the field may sit on another
    // object and outlive this component.
    const engine::Ref<BaseInputField> self = this;
    field->onValueChanged().Subscribe([self](const std::string& text) {
        if (!self) return;
        self->onTextChange(text);
        if (self->_autoCenter) {
            self->centreText();
            // The field scrolls its text while typing; put it back once it has done so.
            CountdownUtilsExtensions::_Function(self.Get(), 0, [self] {
                if (self) self->resetTextX();
            });
        }
    });
    field->onEndEdit().Subscribe([self](const std::string& text) {
        if (!self) return;
        if (engine::Input::BackKeyDown()) {
            self->onCancelEdit();
        } else {
            self->onTextEndEdit(text);
        }
        if (self->_autoCenter) self->resetTextX();
    });
}

void BaseInputField::SetText(const std::string& text) {
    // Skipping the notification keeps a text set from code from coming back through
    // `onTextChange`.
    if (_inputField) _inputField->SetTextWithoutNotify(text);
}

void BaseInputField::centreText() {
    engine::TextGraphic* text = _inputField ? _inputField->textComponent() : nullptr;
    // The text may be either of two component kinds; a cast of null yields null, so a missing text
    // changes nothing.
    if (auto* label = dynamic_cast<engine::Label*>(text)) label->SetAlignment(engine::Label::kCenter);
    if (auto* legacy = dynamic_cast<engine::Text*>(text))
        legacy->SetAlignment(engine::Text::Anchor::MiddleCenter);
}

void BaseInputField::resetTextX() {
    engine::TextGraphic* text = _inputField ? _inputField->textComponent() : nullptr;
    if (engine::RectTransform* rect = text ? text->rectTransform() : nullptr)
        rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
}

void BaseInputField::Configure(const engine::TemplateProps& props) {
    props.ReadRef("inputField", _inputField);
    props.Read("autoCenter", _autoCenter);
}
