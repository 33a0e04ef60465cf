#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextGraphic.h"

namespace engine {

// A single-line text entry (see Selectable for its state look). A click focuses it, and any other
// field loses focus. While it is focused, text typed on the keyboard (Input::inputString) goes in at
// the caret, Backspace and Delete remove the character before or after it, Left, Right, Home and End
// move it; Enter ends the edit, Escape ends it with the text it had when it was focused, and so does
// a press anywhere else (keeping the text). Line breaks and control characters are dropped, and a
// character limit above 0 caps the length in characters. The text shows in its text component (a
// Text or a Label: on one line, markup shown as typed, the caret blinking in it while focused), and
// the placeholder (any graphic) shows only while the text is empty. onValueChanged is raised after
// every change of the text, onEndEdit with the text when an edit ends; SetTextWithoutNotify changes
// the text silently. Template settings besides Selectable's: "text", "textComponent",
// "placeholder", "characterLimit" (0), "caretBlinkRate" (blinks per second, 0.85; 0 keeps it on),
// "caretWidth" (4 design units).
class InputField : public Selectable {
    ENGINE_TYPE_NAME(InputField)

public:
    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    TextGraphic* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(TextGraphic* text);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    int characterLimit() const { return characterLimit_; }
    // 0 for no limit; the text is cut to it at once.
    void SetCharacterLimit(int limit);
    float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate; }
    // The caret's place, in characters from the start.
    int caretPosition() const;
    void SetCaretPosition(int characters);

    bool isFocused() const { return focused_.Get() == this; }
    // Starts an edit: focused, the caret at the end.
    void ActivateInputField();
    // Ends an edit (raising onEndEdit) when focused.
    void DeactivateInputField();
    // The field being edited, or null.
    static InputField* focused() { return focused_.Get(); }

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // Replaces the text, keeping the caret within it; false when nothing changed.
    bool setText(std::string text, bool notify);
    void insert(const std::string& typed);
    void endEdit(bool restore);
    // One line, markup shown as typed.
    void prepareText();
    void show();

    std::string text_;
    Ref<TextGraphic> textComponent_;
    Ref<Graphic> placeholder_;
    int characterLimit_ = 0;
    float caretBlinkRate_ = 0.85f;
    float caretWidth_ = 4;
    int caret_ = 0;             // byte index into the text, on a character boundary
    std::string original_;      // the text when the edit started
    float blinkClock_ = 0;      // seconds since the caret last moved
    bool pressedHere_ = false;  // a press this frame reached this field
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;

    static Ref<InputField> focused_;

    // The template's text as SetText would take it: printable, cut to the limit read before it.
    bool readText(const TemplateProps& props, std::string_view key, std::string& out) const;

    ENGINE_COMPONENT_FIELDS(InputField, Selectable) {
        ENGINE_FIELD(textComponent_, "textComponent");
        ENGINE_FIELD(placeholder_, "placeholder");
        ENGINE_FIELD(characterLimit_, "characterLimit",
                     field::Adjust([](int limit) { return std::max(0, limit); }));
        ENGINE_FIELD(text_, "text", field::ReadWith(&InputField::readText));
        ENGINE_FIELD(caretBlinkRate_, "caretBlinkRate");
        ENGINE_FIELD(caretWidth_, "caretWidth");
    }
};

}  // namespace engine
