#pragma once

#include <functional>
#include <string>

#include "foundation/Format.h"

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"

// A single-line input field bound to a value (the concrete fields below). It listens to the input
// field on its object: every change of the text reaches onTextChange, and the end of an edit reaches
// onTextEndEdit, or onCancelEdit when the back key (Escape) went down in that frame. With `_autoCenter`
// the text is kept centred while typing and after the edit.
//
// Template settings: "inputField" (default: the one on its object), "autoCenter" (default true).
class BaseInputField : public engine::Component {
    ENGINE_TYPE_NAME(BaseInputField)

public:
    // Shows a text without raising the field's change event.
    void SetText(const std::string& text);
    engine::InputField* inputField() const { return _inputField.Get(); }

    void Configure(const engine::TemplateProps& props) override;

protected:
    // Subscribes to the field's events; the concrete fields then show their value.
    void Awake() override;
    virtual void onTextChange(const std::string& text) { (void)text; }
    virtual void onTextEndEdit(const std::string& text) { (void)text; }
    virtual void onCancelEdit() {}

private:
    void centreText();
    void resetTextX();

    engine::Ref<engine::InputField> _inputField;
    bool _autoCenter = true;
};

// A field bound to a value of type T: an edit that ends with a text that reads as a T stores it and
// calls OnTextEdit; any other end (an unreadable text, a cancel) shows the stored value again, so the
// field always ends showing its value. Template settings besides the base's: "value".
template <class T>
class TypedInputField : public BaseInputField {
public:
    // Called after an edit stored a new value.
    std::function<void()> OnTextEdit;

    // Stores the value and shows it, without notification.
    void SetValue(T value) {
        valueRef() = std::move(value);
        AutoText();
    }
    // Shows the stored value's text without raising the field's change event.
    void AutoText() { SetText(Format::ToText(valueRef())); }

protected:
    virtual T& valueRef() = 0;
    // Reads a value from a text; false when the text is not one.
    virtual bool parse(const std::string& text, T& out) const = 0;

    void Awake() override {
        BaseInputField::Awake();
        AutoText();
    }
    void onTextEndEdit(const std::string& text) override {
        T parsed{};
        if (parse(text, parsed)) {
            valueRef() = std::move(parsed);
            if (OnTextEdit) OnTextEdit();
        }
        AutoText();
    }
    void onCancelEdit() override { AutoText(); }
};
