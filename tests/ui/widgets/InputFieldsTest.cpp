/*
 * Checks how typed text becomes a stored value in integer, float and string fields, and when it is
 * refused. Make builds a field from a JSON template and counts its edit notifications; Edit then
 * plays a user who focuses it, clears it, types and presses an ending key. Each test compares the
 * stored value, the shown text and the count, since a refused edit must leave the value and count
 * alone and restore the text. Input is fed between frames, so the order of feeding and stepping
 * matters.
 */
#include "ui/widgets/InputFields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/Label.h"
#include "support/EngineTest.h"

namespace {

using engine::InputFeed;
using engine::Json;
using engine::Key;

// A field of each kind, on a label, built from a template; edits typed through the real keyboard input.
class InputFieldsTest : public EngineTest {
protected:
    // The value is pasted into the template as raw JSON: numbers go in bare, while a string must
    // bring its own quotes, as R"("Mira")" does. Field has to be the class that the type text
    // names, because the component is looked up by it.
    template <class Field>
    Field* Make(const std::string& type, const std::string& value) {
        // The fixture keeps each template for the whole test, so it outlives the field created
        // from it.
        templates_.push_back(std::make_unique<engine::Template>(
            "Test/Field", Json::parse(R"({ "name": "Field",
            "rect": { "sizeDelta": [400, 100] },
            "components": [ { "type": "InputField", "textComponent": "@Text" }, { "type": ")" +
                                      type + R"(", "value": )" + value + R"( } ],
            "children": [ { "name": "Text", "rect": { "anchoredPosition": [30, 0], "sizeDelta": [380, 90] },
                            "components": [ { "type": "Label" } ] } ] })")));
        EXPECT_EQ(templates_.back()->Validate(), std::vector<std::string>{});
        auto* field = engine::Scene::Instantiate(*templates_.back(), nullptr)->GetComponent<Field>();
        field->OnTextEdit = [this] { ++edits; };
        return field;
    }
    // Focuses the field, clears it, types the text and ends the edit with the key.
    void Edit(BaseInputField* field, const std::string& typed, Key end) {
        field->inputField()->ActivateInputField();
        StepFrames(1);
        // Six backspaces clear at most six characters, which covers the texts these tests start
        // from. A longer one would leave a remainder in front of the typed text.
        for (int i = 0; i < 6; ++i) {
            InputFeed::KeyDown(Key::Backspace);
            InputFeed::KeyUp(Key::Backspace);
        }
        StepFrames(12);
        InputFeed::TextInput(typed);
        StepFrames(1);
        // Press and release are fed in separate frames, so there is a frame in which the key is
        // down.
        InputFeed::KeyDown(end);
        StepFrames(1);
        InputFeed::KeyUp(end);
        StepFrames(1);
    }
    static std::string Shown(const BaseInputField* field) { return field->inputField()->text(); }

    int edits = 0;
    std::vector<std::unique_ptr<engine::Template>> templates_;
};

TEST_F(InputFieldsTest, IntegerFieldCommitsNumbersAndRefusesTheRest) {
    auto* field = Make<IntInputField>("IntInputField", "7");
    EXPECT_EQ(Shown(field), "7") << "the stored value is shown from the start";
    Edit(field, "34", Key::Return);
    EXPECT_EQ(field->Value, 34);
    EXPECT_EQ(Shown(field), "34");
    EXPECT_EQ(edits, 1);

    // Input that merely begins with a number is refused as a whole; it is not cut down to 12.
    Edit(field, "12a", Key::Return);
    EXPECT_EQ(field->Value, 34);
    EXPECT_EQ(Shown(field), "34") << "the old value is shown again";
    EXPECT_EQ(edits, 1);
}

TEST_F(InputFieldsTest, BackKeyWhileEditingDropsTheTypedText) {
    auto* field = Make<StringInputField>("StringInputField", R"("Mira")");
    Edit(field, "Zed", Key::Escape);
    EXPECT_EQ(field->Value, "Mira");
    EXPECT_EQ(Shown(field), "Mira");
    EXPECT_EQ(edits, 0);
    // Edits the same field again to show that a cancelled edit does not block the next one from
    // being committed.
    Edit(field, "Ana Lu", Key::Return);
    EXPECT_EQ(field->Value, "Ana Lu");
    EXPECT_EQ(edits, 1);
}

TEST_F(InputFieldsTest, FloatFieldAndSilentSetValue) {
    auto* field = Make<FloatInputField>("FloatInputField", "1.5");
    int changes = 0;
    // Subscribed before SetValue and checked before any typing, so a count of 0 speaks for
    // SetValue alone. The later count of one edit also shows that SetValue did not raise
    // OnTextEdit.
    field->inputField()->onValueChanged().Subscribe([&changes](const std::string&) { ++changes; });
    field->SetValue(0.25f);
    EXPECT_EQ(Shown(field), "0.25");
    EXPECT_EQ(changes, 0) << "shown without notification";
    Edit(field, "2.75", Key::Return);
    EXPECT_FLOAT_EQ(field->ValueFloat, 2.75f);
    EXPECT_EQ(edits, 1);
    Edit(field, "two", Key::Return);
    EXPECT_FLOAT_EQ(field->ValueFloat, 2.75f);
    EXPECT_EQ(Shown(field), "2.75");
}

TEST_F(InputFieldsTest, TypingKeepsTheTextCentred) {
    auto* field = Make<IntInputField>("IntInputField", "0");
    auto* label = field->sceneObject()->Find("Text")->GetComponent<engine::Label>();
    field->inputField()->ActivateInputField();
    StepFrames(1);
    InputFeed::TextInput("5");
    StepFrames(1);
    EXPECT_EQ(label->alignment(), engine::Label::kCenter);
    StepFrames(1);
    // The template places the label at x = 30, so 0 can only come from the field moving it back.
    EXPECT_EQ(label->rectTransform()->anchoredPosition().x, 0) << "put back on the next countdown tick";
}

}  // namespace
