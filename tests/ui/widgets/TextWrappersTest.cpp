/*
 * Tests the text helpers on real components: a wrapper that drives a label and a legacy text
 * together, static setters and size fitters, and components that show a prefix or copy another
 * label. Most objects come from small JSON templates that the fixture parses, validates and
 * instantiates, so the import of template settings is tested along with the setters. A counting
 * layout component stands where a real one would be refreshed, which lets the tests check that
 * only real changes of text cause a refresh.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"
#include "support/ThrownText.h"
#include "ui/widgets/AutoTextWithNChar.h"
#include "ui/widgets/LabelUtils.h"
#include "ui/widgets/LegacyTextUtils.h"
#include "ui/widgets/LegacyTextWidthFitter.h"
#include "ui/widgets/TextFollowText.h"
#include "ui/widgets/TextWrapper.h"

namespace {

using engine::Json;
using engine::Label;
using engine::SceneObject;
using engine::Text;
using testing_support::ThrownText;

// A layout component that counts its refreshes.
class RefreshCounter : public ChangableRectContent {
    ENGINE_TYPE_NAME(RefreshCounter)

public:
    int refreshes = 0;
    bool _isVertical() const override { return false; }

protected:
    void refresh() override { ++refreshes; }
};
// Registration lets the JSON templates below name this type in their component lists.
ENGINE_REGISTER_COMPONENT(RefreshCounter);

class TextWrappersTest : public EngineTest {
protected:
    // Parses, validates and instantiates one template. The template is stored in the fixture, so
    // it stays alive for the whole test body, and a test may build several. Validation problems
    // are reported without stopping the test, so the object is still built after them.
    SceneObject* Build(const std::string& json) {
        templates_.push_back(std::make_unique<engine::Template>("Test/Texts", Json::parse(json)));
        EXPECT_EQ(templates_.back()->Validate(), std::vector<std::string>{});
        return engine::Scene::Instantiate(*templates_.back(), nullptr);
    }
    // A wrapper over a label and a legacy text on one object, linked to a counting layout component.
    SceneObject* Both() {
        return Build(R"({ "name": "Title", "rect": { "sizeDelta": [300, 80] },
            "components": [ { "type": "Label", "text": "start", "color": "#2E3A59", "alignment": "TopLeft" },
                            { "type": "Text", "text": "start" }, { "type": "RefreshCounter" },
                            { "type": "TextWrapper", "fitterToRefresh": "@" } ] })");
    }
    static SceneObject* CreateLegacyText() {
        SceneObject* o = engine::Scene::CreateUIObject("Legacy");
        o->AddComponent<Text>()->SetText("12");
        return o;
    }
    std::vector<std::unique_ptr<engine::Template>> templates_;
};

TEST_F(TextWrappersTest, WrapperSetsBothTextsAndTurnsNullIntoEmpty) {
    SceneObject* o = Both();
    auto* wrapper = o->GetComponent<TextWrapper>();
    auto* counter = o->GetComponent<RefreshCounter>();
    EXPECT_EQ(wrapper->text(), "start") << "the wrapper woke with its components' state";
    // Taking over the components' state on waking is not a change of text, so it must not refresh
    // the layout.
    EXPECT_EQ(counter->refreshes, 0);

    wrapper->SetText(42);
    EXPECT_EQ(o->GetComponent<Label>()->text(), "42");
    EXPECT_EQ(o->GetComponent<Text>()->text(), "42");
    EXPECT_EQ(counter->refreshes, 2) << "once for each component whose text changed";

    wrapper->SetText(42);
    EXPECT_EQ(counter->refreshes, 2) << "the same text refreshes nothing";

    // The cast gives the null a C-string type, so this call goes through the const char* form of
    // the setter.
    wrapper->SetText(static_cast<const char*>(nullptr));
    EXPECT_EQ(o->GetComponent<Label>()->text(), "");
    // A non-empty text goes in first, so the empty optional has something to clear.
    wrapper->SetText(std::optional<std::string>{"back"});
    wrapper->SetText(std::optional<std::string>{});
    EXPECT_EQ(o->GetComponent<Text>()->text(), "");
}

TEST_F(TextWrappersTest, AlignmentsMapBothWays) {
    SceneObject* o = Both();
    auto* wrapper = o->GetComponent<TextWrapper>();
    EXPECT_EQ(wrapper->alignment(), Alignment::UpperLeft) << "imported from the label's code";
    wrapper->SetAlignment(Alignment::LowerRight);
    EXPECT_EQ(o->GetComponent<Label>()->alignment(), Label::kBottomRight);
    EXPECT_EQ(o->GetComponent<Text>()->alignment(), Text::Anchor::LowerRight);
    // This value names no single label code, so the two components part here: the label keeps
    // BottomRight from the call before, while the legacy text falls back to LowerCenter.
    wrapper->SetAlignment(Alignment::OtherLabelAlignments);
    EXPECT_EQ(o->GetComponent<Label>()->alignment(), Label::kBottomRight) << "kept";
    EXPECT_EQ(o->GetComponent<Text>()->alignment(), Text::Anchor::LowerCenter);

    struct Case {
        int code;
        Alignment alignment;
    };
    // In the named pairs a code is the sum of a vertical and a horizontal part: 514 = 512 + 2 is
    // middle and centre, 516 = 512 + 4 middle and right, 1026 = 1024 + 2 lower and centre, 257 =
    // 256 + 1 upper and left. 4097 matches no named alignment and lands in the catch-all.
    for (const Case& c : {Case{514, Alignment::MiddleCenter}, Case{257, Alignment::UpperLeft},
                          Case{516, Alignment::MiddleRight}, Case{1026, Alignment::LowerCenter},
                          Case{4097, Alignment::OtherLabelAlignments}}) {
        EXPECT_EQ(TextWrapperExtension::ProperAlignment(c.code), c.alignment) << c.code;
        // Only named alignments are mapped back to their code, since the catch-all does not say
        // which code it came from.
        if (c.alignment != Alignment::OtherLabelAlignments) {
            EXPECT_EQ(TextWrapperExtension::ProperAlignment(c.alignment, 0), c.code);
        }
    }
}

TEST_F(TextWrappersTest, TemplateSettingsWinOverTheImportedState) {
    // This wrapper has no settings of its own, so whatever the label was given must survive the
    // wrapper's waking.
    SceneObject* keeps = Build(R"({ "rect": {}, "components": [
        { "type": "Label", "color": "#2E3A59", "wordWrapping": true, "fontSize": 48 }, { "type": "TextWrapper" } ] })");
    const Label* label = keeps->GetComponent<Label>();
    // 0x2E is 46, so red is about 0.18; a label turned white would read 1.
    EXPECT_FLOAT_EQ(label->color().r, 0x2E / 255.0f) << "an unset wrapper colour does not whiten the label";
    EXPECT_TRUE(label->wordWrapping());
    EXPECT_FLOAT_EQ(label->fontSize(), 48);

    // Here both components carry settings, and the wrapper's values must replace the label's.
    SceneObject* sets = Build(R"({ "rect": {}, "components": [
        { "type": "Label", "text": "label's" },
        { "type": "TextWrapper", "text": "wrapper's", "color": "#FF0000", "fontSize": 30, "alignment": "MiddleCenter",
          "raycastTarget": true, "maskable": false } ] })");
    label = sets->GetComponent<Label>();
    EXPECT_EQ(label->text(), "wrapper's");
    // Green tells #FF0000 from white, as red is 1 in both.
    EXPECT_EQ(label->color().g, 0);
    EXPECT_FLOAT_EQ(label->fontSize(), 30);
    EXPECT_EQ(label->alignment(), Label::kCenter);
    EXPECT_TRUE(label->raycastTarget());
    EXPECT_FALSE(label->maskable());
}

TEST_F(TextWrappersTest, LegacyFontFacts) {
    SceneObject* o = CreateLegacyText();
    auto* wrapper = o->AddComponent<TextWrapper>();
    EXPECT_FALSE(wrapper->IsNull());
    EXPECT_TRUE(wrapper->IsLegacy());
    wrapper->SetFont(nullptr);
    // Without a font the queries answer with -1 or an empty string instead of failing, so callers
    // must treat -1 as "no measure".
    EXPECT_EQ(wrapper->MinAdvances(), -1);
    EXPECT_EQ(wrapper->CharaterAdvances(), "");
    EXPECT_EQ(wrapper->FontName(), "");

    wrapper->SetFont(engine::Resources::Load<engine::Font>("fonts/regular"));
    EXPECT_EQ(wrapper->FontName(), "regular");
    EXPECT_FALSE(wrapper->IsArial());
    const float smallest = wrapper->MinAdvances();
    EXPECT_GT(smallest, 0);
    EXPECT_LT(smallest, wrapper->fontSize());
    const std::string advances = wrapper->CharaterAdvances();
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with check: the list opens with the space character, and the next check shows that
    // entries are joined by a comma and a space.
    EXPECT_EQ(advances.rfind(" :", 0), 0u) << advances.substr(0, 40);
    EXPECT_NE(advances.find(", A:"), std::string::npos);

    wrapper->DestroyTexts();
    // The lookups come one frame after the call. The wrapper goes together with the text, so its
    // pointer must not be used from here on.
    StepFrames(1);
    EXPECT_EQ(o->GetComponent<Text>(), nullptr);
    EXPECT_EQ(o->GetComponent<TextWrapper>(), nullptr);
}

TEST_F(TextWrappersTest, AutoWidthUsesTheRealFontMeasure) {
    SceneObject* o = engine::Scene::CreateUIObject("Price");
    auto* label = o->AddComponent<Label>();
    label->SetFontSize(40);
    label->SetText("WORD");
    // The measured width of one word is the yardstick for the checks below, which keeps them free
    // of fixed pixel widths for the font.
    const float word = label->preferredWidth();
    label->SetText("WORDS AND MORE");
    // The longer text has 14 characters against 4, or 3.5 times as many; 2.5 leaves room for
    // narrow letters and spaces.
    EXPECT_GT(label->preferredWidth(), word * 2.5f);
    label->SetText("WORD");

    // The second argument is padding added to the preferred width. With no text argument the label
    // keeps its text, and the same label comes back so that calls can be chained.
    EXPECT_EQ(LabelUtils::AutoWidth(label, 20), label);
    EXPECT_EQ(label->text(), "WORD");
    EXPECT_NEAR(o->rectTransform()->rect().width, word + 20, 1e-3);
    LabelUtils::AutoWidth(label, 0, "WORD WORD");
    EXPECT_EQ(label->text(), "WORD WORD");
    EXPECT_GT(o->rectTransform()->rect().width, word * 2);

    label->SetWordWrapping(true);
    // The label is still as wide as "WORD WORD", 9 characters, so this text of 39 has to wrap.
    // More than three times the font size of 40 means a height of over 120.
    LabelUtils::AutoHeight(label, 10, "one two three four five six seven eight");
    EXPECT_GT(o->rectTransform()->rect().height, 3 * 40) << "wrapped over several lines of its width";

    // Looks for the message inside the thrown text, so anything else the text may contain does not
    // matter.
    EXPECT_NE(
        ThrownText([] { LabelUtils::AutoWidth(nullptr, 0); }).find("AutoWidth: the label to size is null."),
        std::string::npos);
    EXPECT_NE(ThrownText([] { LabelUtils::AutoHeight(nullptr, 0); }).find("AutoHeight"), std::string::npos);
}

TEST_F(TextWrappersTest, LabelAndLegacySettersTurnNullIntoEmpty) {
    SceneObject* o = CreateLegacyText();
    auto* legacy = o->GetComponent<Text>();
    SceneObject* other = CreateLegacyText();
    const std::vector<Text*> both{legacy, other->GetComponent<Text>()};
    // The list form sets every text in the list and formats the number without trailing zeros; the
    // second text is checked to show that the call does not stop at the first.
    LegacyTextUtils::SetText(both, 7.5f);
    EXPECT_EQ(other->GetComponent<Text>()->text(), "7.5");
    LegacyTextUtils::SetText(legacy, static_cast<const char*>(nullptr));
    EXPECT_EQ(legacy->text(), "");

    auto* label = engine::Scene::CreateUIObject("L")->AddComponent<Label>();
    // Sets a visible text first, so that the null in the next call has something to clear.
    LabelUtils::SetText2(label, "x");
    LabelUtils::SetText2(label, nullptr);
    EXPECT_EQ(label->text(), "");
}

TEST_F(TextWrappersTest, LegacyWidthFitterSizesToItsText) {
    SceneObject* root = Build(R"({ "name": "Badge", "rect": { "sizeDelta": [10, 60] },
        "components": [ { "type": "LegacyTextWidthFitter", "bitmapText": "@Count", "x": 3, "y": -2 } ],
        "children": [ { "name": "Count", "rect": { "sizeDelta": [10, 60] }, "components": [ { "type": "Text", "text": "x12" } ] } ] })");
    // Refresh makes the object as wide as the text prefers and puts the text at the fitter's x and
    // y. The object starts 10 wide, and the check for more than 20 below proves that it really
    // grew.
    root->GetComponent<LegacyTextWidthFitter>()->Refresh(false);
    const Text* count = root->Find("Count")->GetComponent<Text>();
    EXPECT_NEAR(root->rectTransform()->rect().width, count->preferredWidth(), 1e-3);
    EXPECT_GT(count->preferredWidth(), 20);
    EXPECT_EQ(count->rectTransform()->anchoredPosition(), (engine::Vector2{3, -2}));

    SceneObject* empty = Build(
        R"({ "name": "Empty", "rect": { "sizeDelta": [10, 60] }, "components": [ { "type": "LegacyTextWidthFitter" } ] })");
    // With no text assigned, Refresh leaves the width at 10 and does not fail.
    empty->GetComponent<LegacyTextWidthFitter>()->Refresh(true);
    EXPECT_FLOAT_EQ(empty->rectTransform()->rect().width, 10);
}

TEST_F(TextWrappersTest, PrefixOfNCharactersAndFollowingLabels) {
    // The typer shows the first textChar characters of textValue, here 3 of "WORDS", on its own
    // label. The child copies that label, so one change has to travel through both components.
    SceneObject* root = Build(
        R"({ "name": "Typer", "rect": {}, "components": [ { "type": "Label" }, { "type": "RefreshCounter" },
        { "type": "AutoTextWithNChar", "textValue": "WORDS", "textChar": 3, "text": "@", "changableRectForRefresh": "@" } ],
        "children": [ { "name": "Shadow", "rect": {}, "components": [ { "type": "Label" },
            { "type": "TextFollowText", "thisText": "@Shadow", "followText": "@" } ] } ] })");
    auto* typer = root->GetComponent<AutoTextWithNChar>();
    auto* counter = root->GetComponent<RefreshCounter>();
    const Label* label = root->GetComponent<Label>();
    EXPECT_EQ(label->text(), "WOR") << "shown when enabled";
    EXPECT_EQ(counter->refreshes, 1);
    StepFrames(2);
    EXPECT_EQ(counter->refreshes, 1) << "frames with the same values change nothing";
    EXPECT_EQ(root->Find("Shadow")->GetComponent<Label>()->text(), "WOR");

    typer->SetTextChar(0);
    StepFrames(1);
    EXPECT_EQ(label->text(), "");
    // A count above the length of 5 shows the whole text instead of failing.
    typer->SetTextChar(10);
    StepFrames(1);
    EXPECT_EQ(label->text(), "WORDS");
    EXPECT_EQ(root->Find("Shadow")->GetComponent<Label>()->text(), "WORDS");
    // One refresh came on enabling, one from the change to 0 characters and one from the change to
    // 10.
    EXPECT_EQ(counter->refreshes, 3);
}

}  // namespace
