/*
 * Drives a started UI manager through stack operations, key feeds and taps, stepping frames
 * between them, and checks when interaction is open. An operation closes the gate for its
 * transition time, and a later frame step reopens it and reports completion to the top views.
 * Manual switches for interaction, gameplay and the back key are tried on top of that. The outcome
 * is read from the manager's flags, the stack text and a journal of view callbacks, which
 * TakeJournal empties as it returns it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "support/UIManagerTest.h"
#include "ui/framework/CanvasController.h"

namespace {

using Lines = std::vector<std::string>;

class InputGateTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        StartManager();
    }
    // Two frames pass per call, one with the key down and one after its release, so that the
    // following call is a fresh press.
    void PressBack() {
        engine::InputFeed::KeyDown(engine::Key::Escape);
        StepFrames(1);
        engine::InputFeed::KeyUp(engine::Key::Escape);
        StepFrames(1);
    }
    // True needs both canvases open, so a false result tells that at least one raycaster is off,
    // not that both are.
    bool CanvasesTakeTouches() const {
        return manager_->GetCanvasController(0)->IsRayCasterEnabled() &&
               manager_->GetCanvasController(1)->IsRayCasterEnabled();
    }
};

TEST_F(InputGateTest, ABlockIsOnlyEverExtendedByTheOperationsThatFollow) {
    auto* a = Main<RecMain>("A", 0.5f, 0);
    auto* p = PopUp<RecPopUp>("p", 0.2f, 0);
    manager_->SwitchUI(a);
    manager_->PushPopUp(p);
    EXPECT_FALSE(manager_->IsEnableInteract());
    EXPECT_FALSE(CanvasesTakeTouches());
    StepSeconds(0.45);
    EXPECT_FALSE(manager_->IsEnableInteract()) << "0.2 s later does not shorten the 0.5 s block";
    StepSeconds(0.1);
    EXPECT_TRUE(manager_->IsEnableInteract());
    EXPECT_TRUE(CanvasesTakeTouches());

    // Counting from this pop, the first block would end at 0.5 s. The second pop comes at 0.3 s
    // and moves the end to 0.8 s, so the gate is still shut at 0.75 s and open at 0.85 s.
    manager_->PopUI();
    StepSeconds(0.3);
    manager_->PushPopUp(p);
    manager_->PopUI();  // T = 0.5 from A's in time
    StepSeconds(0.45);
    EXPECT_FALSE(manager_->IsEnableInteract()) << "extended to 0.5 s";
    StepSeconds(0.1);
    EXPECT_TRUE(manager_->IsEnableInteract());
}

TEST_F(InputGateTest, TheEndOfABlockTellsTheTopStateThatEnteringIsComplete) {
    auto* a = Main<RecMain>("A");
    auto* p = PopUp<RecPopUp>("p");
    auto* q = PopUp<RecPopUp>("q");
    manager_->SwitchUI(a);
    manager_->PushPopUp(p);
    manager_->PushPopUpWithoutSuspendPopUps(q);
    TakeJournal();
    EXPECT_FALSE(manager_->IsEnableInteract()) << "a block of 0 s still waits for the next frame step";
    StepFrames(1);
    EXPECT_TRUE(manager_->IsEnableInteract());
    EXPECT_EQ(TakeJournal(), (Lines{"q.complete", "p.complete"}))
        << "the main view under the group is not told";
    // The journal fixes the order: pop-ups exit from the top down, then the uncovered main view
    // resumes, and its completion follows.
    manager_->PopAllPopUps();
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"q.exit 0", "p.exit 0", "A.resume 0", "A.complete"}));
}

TEST_F(InputGateTest, AManualBlockOutlivesTheTransitionBlockAndKeepsButtonsDeaf) {
    WriteView(
        "Views/A", "RecMain", "",
        R"({"name": "Go", "rect": {"sizeDelta": [400, 400]}, "components": [{"type": "Image"}, {"type": "Button"}]})");
    manager_->createMainView<RecMain>("Views/A");
    int clicks = 0;
    FindView("Go")->GetComponent<engine::Button>()->onClick().Subscribe([&] { ++clicks; });
    RecMain::Instance()->SwitchUI();
    manager_->DisableInteract();
    StepFrames(2);
    EXPECT_FALSE(manager_->IsEnableInteract());
    EXPECT_FALSE(CanvasesTakeTouches());
    // The same tap is made before and after EnableInteract, so the missing click is due to the
    // gate and not to the position.
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    manager_->EnableInteract();
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputGateTest, GameplayInputNeedsThePlayScreenOnTopEnteredAndAllowed) {
    auto* play = Main<RecPlay>("Play");
    auto* p = PopUp<RecPopUp>("p");
    EXPECT_EQ(manager_->PlayUi(), play);
    manager_->SwitchUI(play);
    EXPECT_FALSE(manager_->IsEnablePlayInteract()) << "the transition block";
    StepFrames(1);
    EXPECT_TRUE(manager_->IsEnablePlayInteract());
    manager_->PushPopUp(p);
    StepFrames(1);
    EXPECT_FALSE(manager_->IsEnablePlayInteract()) << "a pop-up is open";
    EXPECT_TRUE(manager_->IsEnableInteract());
    manager_->PopUI();
    StepFrames(1);
    EXPECT_TRUE(manager_->IsEnablePlayInteract());
    manager_->DisablePlayGameInteract();
    EXPECT_FALSE(manager_->IsEnablePlayInteract());
    EXPECT_TRUE(manager_->IsEnableInteract()) << "the play screen's buttons keep working";
    EXPECT_TRUE(CanvasesTakeTouches());
    // Gameplay input is allowed again before leaving, otherwise the last check would pass because
    // of the manual switch.
    manager_->EnablePlayGameInteract();
    manager_->SwitchUI(Main<RecMain>("Home"));
    StepFrames(1);
    EXPECT_FALSE(manager_->IsEnablePlayInteract()) << "the play screen has left";
}

TEST_F(InputGateTest, TheBackKeyReachesTheCurrentViewWhenItMayGoBackAndInputIsOpen) {
    WriteView("Views/Play", "RecPlay", R"("setting": {"canBack": true})");
    // The 0.5 s delay keeps the block running through the two frames of the first PressBack.
    WriteView("Views/Ask", "RecPopUp", R"("setting": {"canBack": true, "transitions": [
        {"setActiveWithDelay": true, "setActiveDelayTime": 0.5}]})");
    WriteView("Views/Stay", "RecPopUpB");
    manager_->createMainView<RecPlay>("Views/Play");
    manager_->createPopUpView<RecPopUp>("Views/Ask", 0);
    manager_->createPopUpView<RecPopUpB>("Views/Stay", 0);
    RecPlay::Instance()->SwitchUI();
    RecPopUp::Instance()->PushUI();
    PressBack();
    EXPECT_EQ(StackText(), "Play | (Ask)") << "ignored while the transition block runs";
    StepSeconds(0.5);
    PressBack();
    EXPECT_EQ(StackText(), "Play") << "the default handler closes the top view";
    StepFrames(1);
    TakeJournal();
    PressBack();
    EXPECT_EQ(TakeJournal(), Lines{"Play.back"}) << "a view's own handler";
    RecPopUpB::Instance()->PushUI();
    StepFrames(1);
    PressBack();
    EXPECT_EQ(StackText(), "Play | (Stay)") << "this view does not allow the back key";
    // Popping brings back Play, which answered this key above, so an empty journal can be put down
    // to the switch.
    manager_->DisableBackButton();
    manager_->PopUI();
    StepFrames(1);
    TakeJournal();
    PressBack();
    EXPECT_EQ(TakeJournal(), (Lines{})) << "the back key is switched off";
}

TEST_F(InputGateTest, EscapeWhileATextFieldIsEditedCancelsTheEditOnly) {
    WriteView("Views/Play", "RecPlay", R"("setting": {"canBack": true})");
    WriteView("Views/Ask", "RecPopUp", R"("setting": {"canBack": true})");
    manager_->createMainView<RecPlay>("Views/Play");
    manager_->createPopUpView<RecPopUp>("Views/Ask", 0);
    RecPlay::Instance()->SwitchUI();
    RecPopUp::Instance()->PushUI();
    // The transition block has to be over here, or the first Escape would leave the pop-up open
    // for that reason and prove nothing about the field.
    StepSeconds(0.5);
    auto* field = engine::Scene::CreateUIObject("Name")->AddComponent<engine::InputField>();
    field->ActivateInputField();
    StepFrames(1);
    PressBack();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(StackText(), "Play | (Ask)");
    PressBack();
    EXPECT_EQ(StackText(), "Play");
}

}  // namespace
