/*
 * Drives a toggle through simulated taps, direct setters and a JSON template, checking each time
 * that its state and its check mark agree. The fixture subscribes once and appends each reported
 * value to changes_, so a test can compare the whole history of notifications as well as the final
 * state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "support/UiTest.h"

namespace {

using engine::SceneObject;

class ToggleTest : public UiTest {
protected:
    // A 200 x 200 toggle at the screen's centre with a check mark inside it.
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* o = Box("Toggle", {540, 960}, {200, 200});
        o->AddComponent<engine::Image>();
        check_ = Box("Check", {100, 100}, {120, 120}, o->transform())->AddComponent<engine::Image>();
        // Keeps the mark out of hit testing, since it covers the middle of the toggle, where most
        // taps here land.
        check_->SetRaycastTarget(false);
        toggle_ = o->AddComponent<engine::Toggle>();
        toggle_->SetGraphic(check_);
        toggle_->onValueChanged().Subscribe([this](bool on) { changes_.push_back(on); });
    }

    engine::Toggle* toggle_ = nullptr;
    engine::Image* check_ = nullptr;
    std::vector<bool> changes_;
};

TEST_F(ToggleTest, ClicksSwitchItAndTheCheckMarkFollows) {
    EXPECT_FALSE(toggle_->isOn());
    EXPECT_FALSE(check_->enabled());
    Tap({540, 960});
    EXPECT_TRUE(toggle_->isOn());
    EXPECT_TRUE(check_->enabled());
    // 20 and 40 units off the centre, within the half-size of 100, so a tap needn't hit the
    // middle.
    Tap({560, 1000});
    EXPECT_FALSE(toggle_->isOn());
    EXPECT_FALSE(check_->enabled());
    Tap({900, 960});  // beside it
    EXPECT_EQ(changes_, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SettingTheStateNotifiesOnlyWhenAskedAndWhenItChanges) {
    toggle_->SetIsOn(true);
    toggle_->SetIsOn(true);
    // The state changes twice, but only the first call may report: the second repeats the current
    // value and this one is silent. The history therefore stays at a single true while the mark
    // still goes off.
    toggle_->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check_->enabled());
    EXPECT_EQ(changes_, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, DoesNotSwitchWhileNotInteractable) {
    toggle_->SetInteractable(false);
    Tap({540, 960});
    toggle_->SetInteractable(true);
    // The toggle's own flag is back on here, so only the group can stop the second tap.
    auto* group = canvasObject_->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    Tap({540, 960});
    EXPECT_FALSE(toggle_->isOn());
    EXPECT_TRUE(changes_.empty());
    group->SetInteractable(true);
    // The same tap now works, which shows that the two before it were refused rather than aimed
    // badly.
    Tap({540, 960});
    EXPECT_TRUE(toggle_->isOn());
}

TEST_F(ToggleTest, ATemplateSetsTheStateAndTheCheckMark) {
    const engine::Template templ("Test/Toggle", engine::Json::parse(R"({
        "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200], "sizeDelta": [150, 150] },
        "components": [ { "type": "Image" }, { "type": "Toggle", "isOn": true, "graphic": "@Check" } ],
        "children": [ { "name": "Check", "rect": {}, "components": [ { "type": "Image", "raycastTarget": false } ] } ]
    })"));
    EXPECT_EQ(templ.Validate(), std::vector<std::string>{});
    SceneObject* o = engine::Scene::Instantiate(templ, canvasObject_->transform());
    auto* toggle = o->GetComponent<engine::Toggle>();
    auto* check = o->Find("Check")->GetComponent<engine::Image>();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    // Falls on the new toggle only: the fixture's one spans 440 to 640 by 860 to 1060.
    Tap({200, 200});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
}

}  // namespace
