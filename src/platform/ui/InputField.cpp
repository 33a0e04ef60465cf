/*
 * Edits one line of UTF-8 text from keyboard input and mirrors it, with a blinking caret, into a
 * text component. One static reference holds the focused field, so activating a field first ends
 * the edit in another. While focused, Update applies typing, deletion and caret keys in turn;
 * changes go through setText, which repairs the caret, refreshes the display and then notifies.
 * Caret positions are byte offsets inside and character counts in the public calls. Listeners may
 * free the field, so the code checks a reference to itself before going on.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField);

Ref<InputField> InputField::focused_;

namespace {

// In UTF-8 the bytes after a character's first have 10 as their top bits: é is C3 A9, and A9 & C0
// is 80.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int NextBoundary(const std::string& s, int i) {
    const int n = static_cast<int>(s.size());
    if (i >= n) return n;
    ++i;
    while (i < n && Continuation(s[i])) ++i;
    return i;
}

int PreviousBoundary(const std::string& s, int i) {
    if (i <= 0) return 0;
    --i;
    while (i > 0 && Continuation(s[i])) --i;
    return i;
}

// Counts the characters that start before byte `end`: for "aé", three bytes long, an `end` of 3
// gives 2.
int Characters(const std::string& s, int end) {
    int count = 0;
    for (int i = 0; i < end; i = NextBoundary(s, i)) ++count;
    return count;
}

// The first `limit` characters of `s` (all of it for a limit of 0).
std::string Cut(std::string s, int limit) {
    if (limit <= 0) return s;
    int i = 0;
    // Stepping by boundaries keeps a character whole: "aéb" cut to 2 characters keeps 3 bytes.
    for (int k = 0; k < limit && i < static_cast<int>(s.size()); ++k) i = NextBoundary(s, i);
    s.resize(static_cast<size_t>(i));
    return s;
}

// Typed text without line breaks and control characters.
std::string Printable(const std::string& typed) {
    std::string out;
    for (char c : typed) {
        // Bytes of multi-byte characters are 0x80 and above; as a signed char they would be
        // negative and fail the test below.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) out += c;
    }
    return out;
}

}  // namespace

void InputField::SetText(std::string text) {
    setText(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    setText(std::move(text), false);
}

// Text, caret and display are settled before listeners run, so a listener sees a consistent field.
// No member is touched after the notification, because the field may be gone by then.
bool InputField::setText(std::string text, bool notify) {
    text = Cut(std::move(text), characterLimit_);
    if (text == text_) return false;
    text_ = std::move(text);
    // The old offset may lie past the new text or inside a character. If "ab" with the caret at 2
    // becomes "aé", byte 2 is the second half of é, so the caret steps back to 1.
    caret_ = std::min(caret_, static_cast<int>(text_.size()));
    while (caret_ > 0 && caret_ < static_cast<int>(text_.size()) && Continuation(text_[caret_])) --caret_;
    show();
    if (notify) raise(onValueChanged_, "a value", text_);
    return true;
}

void InputField::SetTextComponent(TextGraphic* text) {
    if (text == textComponent_.Get()) return;
    // The component being replaced would otherwise keep showing the caret.
    if (TextGraphic* old = textComponent_.Get()) old->SetCaret(std::nullopt);
    textComponent_ = text;
    prepareText();
    show();
}

void InputField::prepareText() {
    TextGraphic* t = textComponent_.Get();
    if (!t) return;
    // Typed markup has to appear as the characters typed, and the text has to stay on one line.
    t->SetRichText(false);
    if (auto* label = dynamic_cast<Label*>(t)) label->SetWordWrapping(false);
    if (auto* legacy = dynamic_cast<Text*>(t))
        legacy->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    if (placeholder == placeholder_.Get()) return;
    placeholder_ = placeholder;
    show();
}

void InputField::SetCharacterLimit(int limit) {
    limit = std::max(0, limit);
    if (limit == characterLimit_) return;
    characterLimit_ = limit;
    // Setting the same text again applies the new limit; listeners hear of it only if something
    // was cut off.
    SetText(text_);
}

int InputField::caretPosition() const {
    return Characters(text_, caret_);
}

void InputField::SetCaretPosition(int characters) {
    int i = 0;
    // A negative position leaves the caret at the start, and one past the end stops at the end.
    for (int k = 0; k < characters && i < static_cast<int>(text_.size()); ++k) i = NextBoundary(text_, i);
    caret_ = i;
    blinkClock_ = 0;
    show();
}

void InputField::ActivateInputField() {
    if (isFocused() || !isActiveAndEnabled()) return;
    if (InputField* other = focused_.Get()) other->DeactivateInputField();
    focused_ = this;
    // Kept so that Escape can bring back the text as it was when the edit began.
    original_ = text_;
    caret_ = static_cast<int>(text_.size());
    blinkClock_ = 0;
    show();
}

void InputField::DeactivateInputField() {
    endEdit(false);
}

void InputField::endEdit(bool restore) {
    if (!isFocused()) return;
    // Focus goes before any listener runs, so a listener that deactivates the field does not end
    // the edit twice, and show() hides the caret.
    focused_.Reset();
    const Ref<InputField> self = this;
    if (restore) setText(original_, true);
    if (!self) return;  // a value listener freed the field
    show();
    raise(onEndEdit_, "an end-edit", text_);
}

void InputField::insert(const std::string& typed) {
    const std::string printable = Printable(typed);
    if (printable.empty()) return;
    std::string next = text_.substr(0, static_cast<size_t>(caret_)) + printable;
    const size_t caretAfter = next.size();
    next += text_.substr(static_cast<size_t>(caret_));
    if (characterLimit_ > 0 && Characters(next, static_cast<int>(next.size())) > characterLimit_) {
        // Only as much of the typed text as the limit leaves room for.
        const int room = characterLimit_ - Characters(text_, static_cast<int>(text_.size()));
        if (room <= 0) return;
        const std::string fits = Cut(printable, room);
        next =
            text_.substr(0, static_cast<size_t>(caret_)) + fits + text_.substr(static_cast<size_t>(caret_));
        caret_ += static_cast<int>(fits.size());
    } else {
        // The caret moves before setText, which displays it and may end with the field freed.
        caret_ = static_cast<int>(caretAfter);
    }
    setText(std::move(next), true);
}

void InputField::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    pressedHere_ = true;
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::Awake() {
    prepareText();
    show();
}

void InputField::Update() {
    // Cleared even without focus, so an old press on this field cannot excuse a later press
    // elsewhere, which ends the edit.
    const bool pressedHere = std::exchange(pressedHere_, false);
    if (!isFocused()) return;
    if (!IsInteractable() || (Input::pointerPressedThisFrame() && !pressedHere)) {
        endEdit(false);
        return;
    }
    if (Input::GetKeyDown(Key::Escape)) {
        endEdit(true);
        // The press cancelled the edit; it is not also the back key.
        Input::UseKey(Key::Escape);
        return;
    }
    const int caretBefore = caret_;
    // Compared after the keys are handled: a change restarts the blink, so the caret stays visible
    // during typing and moving.
    const std::string textBefore = text_;
    // Every change raises onValueChanged, whose listeners may free the field.
    const Ref<InputField> self = this;
    insert(Input::inputString());
    if (!self) return;
    if (Input::GetKeyPressed(Key::Backspace) && caret_ > 0) {
        const int from = PreviousBoundary(text_, caret_);
        std::string next = text_;
        next.erase(static_cast<size_t>(from), static_cast<size_t>(caret_ - from));
        // Moved here because setText only clamps the caret: deleting in the middle would leave it
        // too far right. Backspace in "aé" with the caret at 3 goes to 1 and erases two bytes.
        caret_ = from;
        setText(std::move(next), true);
        if (!self) return;
    }
    if (Input::GetKeyPressed(Key::Delete) && caret_ < static_cast<int>(text_.size())) {
        std::string next = text_;
        next.erase(static_cast<size_t>(caret_), static_cast<size_t>(NextBoundary(text_, caret_) - caret_));
        setText(std::move(next), true);
        if (!self) return;
    }
    if (Input::GetKeyPressed(Key::Left)) caret_ = PreviousBoundary(text_, caret_);
    if (Input::GetKeyPressed(Key::Right)) caret_ = NextBoundary(text_, caret_);
    if (Input::GetKeyDown(Key::Home)) caret_ = 0;
    if (Input::GetKeyDown(Key::End)) caret_ = static_cast<int>(text_.size());
    if (caret_ != caretBefore || text_ != textBefore) blinkClock_ = 0;
    blinkClock_ += Time::unscaledDeltaTime();
    show();
    // Comes last so that characters typed in the same frame are part of the finished text, and
    // because the field may not survive the listeners.
    if (Input::GetKeyDown(Key::Return)) endEdit(false);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A disabled field gives up the focus and keeps what was typed.
    endEdit(false);
}

void InputField::show() {
    TextGraphic* t = textComponent_.Get();
    if (t) {
        t->SetText(text_);
        // Visible for the first half of each blink period.
        const bool on = caretBlinkRate_ <= 0 || std::fmod(blinkClock_ * caretBlinkRate_, 1.0f) < 0.5f;
        t->SetCaret(isFocused() && on ? std::optional<int>(caret_) : std::nullopt, caretWidth_);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

bool InputField::readText(const TemplateProps& props, std::string_view key, std::string& out) const {
    // Template text gets the same filtering as typed text and the limit in force at this call;
    // without the key, `out` stays untouched.
    std::string text;
    if (!props.Read(key, text)) return false;
    out = Cut(Printable(text), characterLimit_);
    return true;
}

}  // namespace engine
