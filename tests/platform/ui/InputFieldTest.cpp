/*
 * Drives a text field with simulated taps, typed text and keys, and checks its text, caret, focus
 * and events. The fixture builds one field before each test and records the texts of its
 * value-change and end-edit events in two lists, in the order they are raised. Input is fed first
 * and takes effect when frames are stepped, so the helpers step after feeding. A field edits only
 * while focused, so most tests begin with a tap on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "support/UiTest.h"

namespace {

using engine::InputField;
using engine::Key;
using engine::SceneObject;

class InputFieldTest : public UiTest {
protected:
    // A 600 x 120 field with a label for its text and a legacy text as its placeholder.
    InputField* MakeField(const char* name, engine::Vector2 center) {
        SceneObject* o = Box(name, center, {600, 120});
        o->AddComponent<engine::Image>();
        // {300, 60} is half of the field's 600 x 120, and the text boxes are 40 and 20 units
        // smaller than the field.
        auto* text = Box("Text", {300, 60}, {560, 100}, o->transform())->AddComponent<engine::Label>();
        auto* hint = Box("Placeholder", {300, 60}, {560, 100}, o->transform())->AddComponent<engine::Text>();
        hint->SetText("Your name");
        auto* field = o->AddComponent<InputField>();
        field->SetTextComponent(text);
        field->SetPlaceholder(hint);
        // Every field built here reports to the same two lists, so a test with two fields sees the
        // events of both in one sequence.
        field->onValueChanged().Subscribe([this](const std::string& t) { changes_.push_back(t); });
        field->onEndEdit().Subscribe([this](const std::string& t) { ends_.push_back(t); });
        return field;
    }
    void SetUp() override {
        UiTest::SetUp();
        field_ = MakeField("Field", {540, 960});
    }
    void Type(const std::string& text) {
        engine::InputFeed::TextInput(text);
        StepFrames(1);
    }
    // Down and up get a frame each, so the key is no longer held when the same key is pressed
    // again. Three calls with Backspace are three separate deletions.
    void Press(Key key) {
        engine::InputFeed::KeyDown(key);
        StepFrames(1);
        engine::InputFeed::KeyUp(key);
        StepFrames(1);
    }
    const engine::TextGraphic& shown() const { return *field_->textComponent(); }

    InputField* field_ = nullptr;
    std::vector<std::string> changes_, ends_;
};

TEST_F(InputFieldTest, TypingAfterATapEditsTheTextUntilEnter) {
    Type("ignored");  // not focused yet
    Tap({540, 960});
    ASSERT_TRUE(field_->isFocused());
    Type("Zoë");
    Type(" K");
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);  // "ë" is two bytes, one character
    EXPECT_EQ(field_->text(), "Zo");
    EXPECT_EQ(shown().text(), "Zo");
    Press(Key::Return);
    EXPECT_FALSE(field_->isFocused());
    // Without focus the text goes nowhere. The five recorded changes are the two typed pieces and
    // the three deletions; neither "ignored" nor "more" adds one.
    Type("more");
    EXPECT_EQ(field_->text(), "Zo");
    EXPECT_EQ(changes_, (std::vector<std::string>{"Zoë", "Zoë K", "Zoë ", "Zoë", "Zo"}));
    EXPECT_EQ(ends_, std::vector<std::string>{"Zo"});
}

TEST_F(InputFieldTest, KeepsToOneLineAndTheCharacterLimit) {
    field_->SetCharacterLimit(5);
    Tap({540, 960});
    // The line break and the tab are dropped and do not count against the limit: "abcdef" remains
    // and is cut to five characters.
    Type("ab\ncd\tef");
    EXPECT_EQ(field_->text(), "abcde");
    Press(Key::Home);
    // A full field refuses a character even at the front, rather than pushing the last one out.
    Type("x");
    EXPECT_EQ(field_->text(), "abcde");
    // Delete at the start takes the "a", which leaves room for one character, so only the "<" of
    // "<b>" gets in.
    Press(Key::Delete);
    Type("<b>");
    EXPECT_EQ(field_->text(), "<bcde");
    // Markup is shown as typed, not read.
    EXPECT_FALSE(shown().richText());
    EXPECT_EQ(shown().layout().glyphs.size(), 5u);
    field_->SetText("123456789");
    EXPECT_EQ(field_->text(), "12345");
}

TEST_F(InputFieldTest, EscapeCancelsAndAPressElsewhereEnds) {
    field_->SetTextWithoutNotify("Ada");
    EXPECT_TRUE(changes_.empty());
    // The text at the moment of focus, "Ada", is what Escape brings back.
    Tap({540, 960});
    Type("m");
    // Fed by hand instead of through Press, because the back key has to be read in the very frame
    // of the key press.
    engine::InputFeed::KeyDown(Key::Escape);
    StepFrames(1);
    EXPECT_FALSE(engine::Input::BackKeyDown()) << "the field took the key";
    engine::InputFeed::KeyUp(Key::Escape);
    StepFrames(1);
    EXPECT_EQ(field_->text(), "Ada");
    // A cancelled edit still raises its end event, with the restored text.
    EXPECT_EQ(ends_, std::vector<std::string>{"Ada"});

    Tap({540, 960});
    Type("h");
    Tap({540, 300});  // nothing there: the edit ends and keeps the text
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(ends_, (std::vector<std::string>{"Ada", "Adah"}));
}

TEST_F(InputFieldTest, ThePlaceholderShowsWhileEmptyAndTheCaretFollowsTheText) {
    EXPECT_TRUE(field_->placeholder()->enabled());
    EXPECT_FALSE(shown().caretRect());
    Tap({540, 960});
    ASSERT_TRUE(shown().caretRect());
    const float start = shown().caretRect()->x;
    Type("word");
    EXPECT_FALSE(field_->placeholder()->enabled());
    const float end = shown().caretRect()->x;
    // The caret starts at the left end of the empty text, so its way across "word" is the width of
    // the word.
    EXPECT_NEAR(end - start, shown().preferredWidth(), 1.0f);
    Press(Key::Left);
    Press(Key::Left);
    EXPECT_EQ(field_->caretPosition(), 2);
    EXPECT_LT(shown().caretRect()->x, end);
    Type("-");
    EXPECT_EQ(field_->text(), "wo-rd");
    // The caret blinks while focused and goes when the edit ends.
    int shownFrames = 0;
    // The wide bounds ask only that the caret is visible for part of the 120 frames and hidden for
    // another part, without fixing the blink rate.
    for (int i = 0; i < 120; ++i) {
        StepFrames(1);
        shownFrames += shown().caretRect() ? 1 : 0;
    }
    EXPECT_GT(shownFrames, 20);
    EXPECT_LT(shownFrames, 100);
    field_->DeactivateInputField();
    EXPECT_FALSE(shown().caretRect());
}

TEST_F(InputFieldTest, FocusingAnotherFieldEndsTheFirstEdit) {
    InputField* other = MakeField("Other", {540, 1400});
    Tap({540, 960});
    Type("first");
    Tap({540, 1400});
    EXPECT_TRUE(other->isFocused());
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(InputField::focused(), other);
    Type("second");
    EXPECT_EQ(field_->text(), "first");
    EXPECT_EQ(other->text(), "second");
    // The second field is still being edited here, so only the first has raised an end event.
    EXPECT_EQ(ends_, std::vector<std::string>{"first"});
}

TEST_F(InputFieldTest, AHeldEditingKeyActsOnEverySystemRepeat) {
    Tap({540, 960});
    Type("abcdef");
    // The press takes the "f" and the three repeats take "e", "d" and "c".
    engine::InputFeed::KeyDown(Key::Backspace);
    StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        engine::InputFeed::KeyRepeat(Key::Backspace);
        StepFrames(1);
        // A repeat is no new press: the back key and other one-shot keys ignore it.
        EXPECT_FALSE(engine::Input::GetKeyDown(Key::Backspace));
    }
    EXPECT_EQ(field_->text(), "ab");
    // A press and its repeat in one frame are seen on two frames.
    engine::InputFeed::KeyDown(Key::Left);
    engine::InputFeed::KeyRepeat(Key::Left);
    StepFrames(2);
    // The two steps took the caret from 2 to 0, so the "x" lands in front.
    Type("x");
    EXPECT_EQ(field_->text(), "xab");
    engine::InputFeed::KeyUp(Key::Backspace);
    engine::InputFeed::KeyUp(Key::Left);
    StepFrames(1);
    // A repeat of a key that is no longer held is a stray event.
    engine::InputFeed::KeyRepeat(Key::Delete);
    StepFrames(1);
    // The caret stands behind the "x", so a Delete that counted would have taken the "a".
    EXPECT_EQ(field_->text(), "xab");
}

TEST_F(InputFieldTest, AListenerMayFreeTheFieldItListensTo) {
    // Each edit raises an event whose listener frees the field at once; the frame goes on safely
    // and the next frames run without it.
    const struct {
        const char* name;
        std::function<void()> edit;
        bool onEndEdit;  // else on a value change
    } cases[] = {
        {"typing", [] { engine::InputFeed::TextInput("a"); }, false},
        {"backspace", [] { engine::InputFeed::KeyDown(Key::Backspace); }, false},
        {"delete", [] { engine::InputFeed::KeyDown(Key::Delete); }, false},
        {"escape restoring the text", [] { engine::InputFeed::KeyDown(Key::Escape); }, false},
        {"escape ending the edit", [] { engine::InputFeed::KeyDown(Key::Escape); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputField* field = MakeField("Doomed", {540, 400});
        field->SetTextWithoutNotify("xy");
        engine::Ref<SceneObject> object = field->sceneObject();
        Tap({540, 400});
        ASSERT_TRUE(field->isFocused());
        Type("z");  // so that Escape has a text to restore
        // With the caret after the first character, both Backspace and Delete have something to
        // remove.
        field->SetCaretPosition(1);
        int calls = 0;
        auto destroy = [&](const std::string&) {
            ++calls;
            engine::Scene::DestroyImmediate(object.Get());
        };
        // Subscribed only now, since typing the "z" raises a value change too and would have freed
        // the field too early.
        c.onEndEdit ? field->onEndEdit().Subscribe(destroy) : field->onValueChanged().Subscribe(destroy);
        c.edit();
        StepFrames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(object);
        EXPECT_EQ(InputField::focused(), nullptr);
        // The cases press keys and never lift them, so the input is reset before the next case;
        // Escape is pressed in two of them.
        engine::InputFeed::Reset();
        StepFrames(2);
    }
}

}  // namespace
