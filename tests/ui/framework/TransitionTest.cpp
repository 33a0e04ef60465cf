/*
 * Builds views from JSON settings and checks what each kind of transition does to alpha, scale,
 * position, rotation or the active flag over time. Most tests read the hidden state right after
 * the build, switch to the view, sample it part way and after the end, then switch to another main
 * view to see it hide. Where a setting gives no duration, 0.3 s applies, which explains steps such
 * as 0.15 for half way and 0.35 for just past the end. Settings that lack a target are checked
 * through the error log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/UIManagerTest.h"
#include "ui/framework/CustomTransition.h"

namespace {

// A custom transition that counts what it is told.
class CountingTransition final : public CustomTransition {
    ENGINE_TYPE_NAME(CountingTransition)

public:
    void OnEnter() override { ++enters; }
    void OnResume() override {}
    void OnSuspend() override {}
    void OnExit() override { ++exits; }
    // The two times differ from the 0.3 s default, so a view that reports 0.7 can have it from
    // this component alone.
    float InTransitionTime() const override { return 0.7f; }
    float OutTransitionTime() const override { return 0.1f; }

    int enters = 0;
    int exits = 0;
};

}  // namespace

// The custom transition test names this type as text in the components list of its template.
ENGINE_REGISTER_COMPONENT(CountingTransition);

namespace {

// Carries both an Image and a CanvasGroup, so image fades and group fades can each aim at it as
// "@Panel".
constexpr const char* kPanel = R"({"name": "Panel", "rect": {"sizeDelta": [400, 400]},
    "components": [{"type": "Image"}, {"type": "CanvasGroup"}]})";

class TransitionTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        StartManager();
        // The view to switch to when a test wants its own view to exit.
        other_ = Main<RecMainB>("Other");
    }
    // A main view "A" with these transition creators (a JSON array body) and children.
    RecMain* Build(const std::string& transitions, const std::string& children = kPanel) {
        // The template path is the same on each call, and Instance is how the new view is reached.
        // Tests that build a second view here destroy the first one beforehand.
        WriteView("Views/A", "RecMain", "\"setting\": {\"transitions\": [" + transitions + "]}", children);
        manager_->createMainView<RecMain>("Views/A");
        return RecMain::Instance();
    }
    // Takes the whole body of the setting object, not just the list of transitions, so that
    // backdrop options can be given too.
    RecPopUp* BuildPopUp(const std::string& setting, const std::string& children = kPanel) {
        WriteView("Views/P", "RecPopUp", "\"setting\": {" + setting + "}", children);
        manager_->createPopUpView<RecPopUp>("Views/P", 0);
        return RecPopUp::Instance();
    }
    static bool Active(const engine::Component* view) { return view->sceneObject()->activeSelf(); }
    static float Alpha(engine::Component* view) { return view->GetComponent<engine::CanvasGroup>()->alpha(); }
    engine::SceneObject* Panel() const { return FindView("Panel"); }

    RecMainB* other_ = nullptr;
};

TEST_F(TransitionTest, ShowHideWaitsForItsDelaysAndReportsThemAsItsTimes) {
    // A number that is no known type is accepted and behaves like SET_ACTIVE, delays included.
    for (const char* type : {"\"SET_ACTIVE\"", "99"}) {
        auto* a = Build(std::string("{\"transitionType\": ") + type +
                        ", \"setActiveWithDelay\": true, \"setActiveDelayTime\": 0.3, "
                        "\"setDeactiveWithDelay\": true, \"setDeactiveDelayTime\": 0.5}");
        EXPECT_EQ(a->InTransitionTime(), 0.3f) << type;
        EXPECT_EQ(a->OutTransitionTime(), 0.5f);
        manager_->SwitchUI(a);
        // 0.25 s is still inside the 0.3 s delay, and the next step brings the total to 0.35 s.
        // The exit is sampled likewise at 0.45 and 0.55 s around its 0.5 s.
        StepSeconds(0.25);
        EXPECT_FALSE(Active(a)) << type;
        StepSeconds(0.1);
        EXPECT_TRUE(Active(a));
        manager_->SwitchUI(other_);
        StepSeconds(0.45);
        EXPECT_TRUE(Active(a)) << "hidden 0.5 s after its exit started";
        StepSeconds(0.1);
        EXPECT_FALSE(Active(a));
        engine::Scene::DestroyImmediate(a->sceneObject());
    }
}

TEST_F(TransitionTest, AFadeStartsAfterItsDelayAndTheReportedTimeIncludesIt) {
    auto* a = Build(R"({"transitionType": "FADE", "customEnterDuration": true, "enterDuration": 0.3,
                        "delayEnterEnabled": true, "delayEnterTime": 0.2})");
    // The delay of 0.2 plus the fade of 0.3. Other views wait by this number, so it has to hold
    // the delay as well.
    EXPECT_EQ(a->InTransitionTime(), 0.5f);
    EXPECT_EQ(a->OutTransitionTime(), 0.3f) << "the manager's default time";
    EXPECT_EQ(Alpha(a), 0) << "built out of sight";
    manager_->SwitchUI(a);
    // The view is active at once and merely transparent during its delay, unlike a delayed
    // SET_ACTIVE, which stays inactive.
    EXPECT_TRUE(Active(a));
    StepSeconds(0.18);
    EXPECT_EQ(Alpha(a), 0);
    // 0.35 s in total, less the delay of 0.2, is half of the 0.3 s fade, so a linear fade stands
    // near 0.5.
    StepSeconds(0.17);
    EXPECT_GT(Alpha(a), 0.3f);
    EXPECT_LT(Alpha(a), 0.7f) << "linear by default";
    StepSeconds(0.2);
    EXPECT_EQ(Alpha(a), 1);
}

TEST_F(TransitionTest, ADisabledDirectionJumpsButKeepsItsTime) {
    auto* a = Build(R"({"transitionType": "FADE", "customEnterDuration": true, "enterDuration": 0.3,
                        "delayEnterEnabled": true, "delayEnterTime": 0.2, "disableEnterTransition": true,
                        "disableExitTransition": true})");
    manager_->SwitchUI(a);
    // Read with no frame in between: the jump happens inside SwitchUI and skips the delay, though
    // the view goes on reporting 0.5 s.
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_EQ(a->InTransitionTime(), 0.5f);
    manager_->SwitchUI(other_);
    EXPECT_EQ(Alpha(a), 0);
    EXPECT_FALSE(Active(a));
}

TEST_F(TransitionTest, AViewEnteredWhileFadingOutTurnsBackAndStaysShown) {
    auto* a = Build(R"({"transitionType": "FADE", "customExitDuration": true, "exitDuration": 0.4})");
    manager_->SwitchUI(a);
    StepSeconds(0.4);
    manager_->SwitchUI(other_);
    // Half of the 0.4 s exit, so the view is about half transparent when it is called back.
    StepSeconds(0.2);
    const float halfway = Alpha(a);
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    manager_->SwitchUI(a);
    // One frame is enough to tell the cases apart: a fade restarted from 0 would be far below the
    // halfway value.
    StepFrames(1);
    EXPECT_GT(Alpha(a), halfway - 0.05f) << "from where it was, not from 0";
    // Runs past the moment at which the first fade-out would have ended and hidden the view.
    StepSeconds(0.6);
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_TRUE(Active(a)) << "the killed fade-out never hides it";
}

TEST_F(TransitionTest, AFadeOfACustomGroupOrOfOneImage) {
    auto* a = Build(R"({"transitionType": "FADE", "customFadeCanvasGroup": true, "fadeCanvasGroup": "@Panel"},
                       {"transitionType": "FADE_IMAGE", "fadeImageTarget": "@Panel"})");
    auto* image = Panel()->GetComponent<engine::Image>();
    // Sets a colour that is neither white nor black but keeps the current alpha of 0, so a fade
    // that wrote the whole colour would be noticed.
    image->SetColor(engine::Color(1, 0.5f, 0, image->alpha()));
    EXPECT_EQ(Panel()->GetComponent<engine::CanvasGroup>()->alpha(), 0);
    EXPECT_EQ(image->alpha(), 0);
    ASSERT_NE(a->GetComponent<engine::CanvasGroup>(), nullptr)
        << "the view's own group is added all the same";
    // The fade works on the panel's group, so the view's own group stays at 1 even while the view
    // is hidden.
    EXPECT_EQ(Alpha(a), 1);
    manager_->SwitchUI(a);
    StepSeconds(0.35);
    EXPECT_EQ(Panel()->GetComponent<engine::CanvasGroup>()->alpha(), 1);
    EXPECT_EQ(image->color(), engine::Color(1, 0.5f, 0, 1)) << "the colour is kept";
    manager_->SwitchUI(other_);
    StepSeconds(0.35);
    EXPECT_EQ(image->color(), engine::Color(1, 0.5f, 0, 0));
    EXPECT_FALSE(Active(a));
}

TEST_F(TransitionTest, AFadeImageWithoutItsImageIsReportedAndShowsAndHides) {
    auto* a = Build(R"({"transitionType": "FADE_IMAGE"})");
    // The missing image is reported while the view is being built, before it is ever shown.
    EXPECT_EQ(CountLog(engine::LogLevel::Error,
                       "[UIManager] Error: [A] TransitionType.FADE_IMAGE need an image target."),
              1);
    // The faulty transition adds no time, and the view can still be switched to and becomes active
    // at once.
    EXPECT_EQ(a->InTransitionTime(), 0);
    manager_->SwitchUI(a);
    EXPECT_TRUE(Active(a));
}

TEST_F(TransitionTest, AScaleGrowsTheViewFromNothing) {
    auto* a = Build(R"({"transitionType": "SCALE", "enterEase": "OutBack"})");
    EXPECT_EQ(a->transform()->localScale(), engine::Vector3(0, 0, 0));
    manager_->SwitchUI(a);
    // After 0.2 of 0.3 s the back ease stands at about 1.09, while a linear one would be at 0.67.
    // The bound of 0.9 separates the two.
    StepSeconds(0.2);
    EXPECT_GT(a->transform()->localScale().x, 0.9f) << "the back ease overshoots on the way";
    StepSeconds(0.15);
    EXPECT_EQ(a->transform()->localScale(), engine::Vector3(1, 1, 1));
    manager_->SwitchUI(other_);
    StepSeconds(0.35);
    EXPECT_EQ(a->transform()->localScale(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(Active(a));
}

TEST_F(TransitionTest, APopUpScalesOrTurnsItsPanelAndIsWarnedWithoutOne) {
    // Two transitions in one pop-up: the scale has its target and is silent, the rotation has none
    // and is logged. On a pop-up a target is asked for so that the panel moves and not the
    // backdrop.
    auto* p = BuildPopUp(
        R"("transitions": [{"transitionType": "SCALE", "customScaleTarget": true, "scaleTarget": "@Panel"},
                                            {"transitionType": "ROTATE", "hiddenRotateAngle": 30}])");
    EXPECT_EQ(Panel()->transform()->localScale().x, 0);
    EXPECT_EQ(p->transform()->localScale().x, 1) << "the backdrop keeps covering the screen";
    EXPECT_EQ(CountLog("TransitionType.SCALE need a scale target."), 0);
    EXPECT_EQ(CountLog(engine::LogLevel::Error,
                       "[UIManager] PopUp Error: [P] TransitionType.ROTATE need a rotate target."),
              1);
    engine::Scene::DestroyImmediate(p->sceneObject());
    // The same scale without its target is logged as a warning, in other words than the
    // rotation's, but at the error level too.
    BuildPopUp(R"("transitions": [{"transitionType": "SCALE"}])");
    EXPECT_EQ(CountLog(engine::LogLevel::Error,
                       "[UIManager] Warning PopUp: [P] TransitionType.SCALE need a scale target."),
              1);
}

TEST_F(TransitionTest, AMoveSlidesInFromItsDistanceAndBack) {
    auto* a = Build(R"({"transitionType": "TRANSLATE", "translateDistance": [0, 200, 0]})");
    // The hidden place is the opposite of the distance: the view waits at -200 and travels 200
    // upwards to 0. The exit goes back the same way and does not carry on upwards.
    EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(0, -200, 0));
    manager_->SwitchUI(a);
    StepSeconds(0.15);
    // Half of the 0.3 s, so half of the way. The margin of 10 allows for the steps of whole
    // frames.
    EXPECT_NEAR(a->transform()->localPosition().y, -100, 10);
    StepSeconds(0.2);
    EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(0, 0, 0));
    manager_->SwitchUI(other_);
    StepSeconds(0.35);
    EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(0, -200, 0));
    EXPECT_FALSE(Active(a));
}

TEST_F(TransitionTest, ARotationTurnsFromItsHiddenAngleToItsShownOne) {
    auto* a = Build(R"({"transitionType": "ROTATE", "hiddenRotateAngle": 90, "showRotateAngle": 0,
                        "customRotateTarget": true, "rotateTarget": "@Panel"})");
    // The hidden angle is set at build time, so the first frame of the entrance starts from 90 and
    // passes 45 half way.
    EXPECT_NEAR(Panel()->transform()->localEulerAngles().z, 90, 1e-3f);
    manager_->SwitchUI(a);
    StepSeconds(0.15);
    EXPECT_NEAR(Panel()->transform()->localEulerAngles().z, 45, 5);
    StepSeconds(0.2);
    EXPECT_NEAR(Panel()->transform()->localEulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(a->transform()->localEulerAngles().z, 0) << "only the target turns";
    manager_->SwitchUI(other_);
    StepSeconds(0.35);
    EXPECT_NEAR(Panel()->transform()->localEulerAngles().z, 90, 1e-3f);
    EXPECT_FALSE(Active(a));
}

TEST_F(TransitionTest, ACustomTransitionComponentIsToldAndTimedOrReportedMissing) {
    auto* a = Build(R"({"transitionType": "CUSTOM_TRANSITION", "customTransition": "@Panel"})",
                    R"({"name": "Panel", "rect": {}, "components": [{"type": "CountingTransition"}]})");
    auto* counting = Panel()->GetComponent<CountingTransition>();
    EXPECT_EQ(a->InTransitionTime(), 0.7f);
    // Two switches with no frame between them: the component is told inside the calls, so both
    // counts are 1 at once.
    manager_->SwitchUI(a);
    manager_->SwitchUI(other_);
    EXPECT_EQ(counting->enters, 1);
    EXPECT_EQ(counting->exits, 1);
    engine::Scene::DestroyImmediate(a->sceneObject());

    // Without a component the lack is logged and the view is shown all the same.
    a = Build(R"({"transitionType": "CUSTOM_TRANSITION"})");
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "CUSTOM_TRANSITION script is null in [A]."), 1);
    manager_->SwitchUI(a);
    EXPECT_TRUE(Active(a));
}

TEST_F(TransitionTest, AViewTakesTheLongestTimeOfItsTransitionsAndSubViews) {
    auto* a = Build(R"({"transitionType": "FADE", "customEnterDuration": true, "enterDuration": 0.2},
                       {"transitionType": "SCALE", "customEnterDuration": true, "enterDuration": 0.4,
                        "customExitDuration": true, "exitDuration": 0.1})");
    // In: the longer of 0.2 and 0.4. Out: the fade has no exit duration of its own and takes 0.3,
    // which beats the 0.1 of the scale.
    EXPECT_EQ(a->InTransitionTime(), 0.4f);
    EXPECT_EQ(a->OutTransitionTime(), 0.3f);
    WriteView("Views/Coins", "RecSub", R"("setting": {"transitions": [{"transitionType": "FADE",
        "customEnterDuration": true, "enterDuration": 0.6}]})");
    SubViewBase* coins = manager_->createSubView("Views/Coins", 0);
    // The view itself needs 0.2 and its sub view 0.6, so the view reports 0.6.
    WriteView("Views/B", "RecMainB", DelaySetting(0.2f, 0));
    // The view from SetUp has the same type as the one built next, and RecMainB::Instance has to
    // mean the new one.
    engine::Scene::DestroyImmediate(other_->sceneObject());
    manager_->createMainView<RecMainB>("Views/B", {coins});
    EXPECT_EQ(RecMainB::Instance()->InTransitionTime(), 0.6f);
}

TEST_F(TransitionTest, APopUpBackdropFadesOverTheOperationOrItsOwnTimeAndCatchesTouches) {
    // The button sits where the tap at the end lands, so it would count a click if no backdrop lay
    // over it.
    WriteView(
        "Views/Home", "RecMain", "",
        R"({"name": "Go", "rect": {"sizeDelta": [400, 400]}, "components": [{"type": "Image"}, {"type": "Button"}]})");
    manager_->createMainView<RecMain>("Views/Home");
    int clicks = 0;
    FindView("Go")->GetComponent<engine::Button>()->onClick().Subscribe([&] { ++clicks; });
    // The pop-up takes 0.5 s to come in, but its backdrop has its own 0.1 s.
    auto* quick = BuildPopUp(R"("customBlackImageFadeInTime": true, "blackImageFadeInTime": 0.1,
        "transitions": [{"setActiveWithDelay": true, "setActiveDelayTime": 0.5}])");
    WriteView("Views/Slow", "RecPopUpB", R"("setting": {"transitions": [{"setActiveWithDelay": true,
        "setActiveDelayTime": 0.5}]})");
    manager_->createPopUpView<RecPopUpB>("Views/Slow", 0);
    RecPopUpB* slow = RecPopUpB::Instance();
    ASSERT_NE(quick->BlackImage(), nullptr);
    EXPECT_EQ(quick->BlackImage()->color(), engine::Color(0, 0, 0, 0));
    EXPECT_TRUE(quick->BlackImage()->raycastTarget());

    RecMain::Instance()->SwitchUI();
    StepFrames(1);
    quick->PushUI();
    // At 0.12 s the backdrop is already at its full 0.6, long before the operation's 0.5 s are
    // over.
    StepSeconds(0.12);
    EXPECT_NEAR(quick->BlackImage()->alpha(), 0.6f, 1e-4f);
    quick->PopUI();
    StepSeconds(0.6);
    slow->PushUI();
    // This backdrop has no time of its own and spreads over the operation's 0.5 s. At half time
    // the sine ease is at 0.7071, which makes 0.6 * 0.7071, about 0.424.
    StepSeconds(0.25);
    EXPECT_NEAR(slow->BlackImage()->alpha(), 0.6f * 0.7071f, 0.01f) << "half the operation's 0.5 s, sine out";
    StepSeconds(0.3);
    EXPECT_NEAR(slow->BlackImage()->alpha(), 0.6f, 1e-4f);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0) << "the backdrop takes the touch meant for the view beneath";
}

TEST_F(TransitionTest, APopUpRootImageBecomesItsBackdropWithAWarning) {
    WriteView("Views/P", "RecPopUp", "", "");
    // The pop-up's root has a red Image, to show that the image is taken over and its colour is
    // not kept.
    WriteTemplate("Views/Q", R"({"name": "Q", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
        "components": [{"type": "Image", "color": "#FF0000"}, {"type": "RecPopUpB"}]})");
    manager_->createPopUpView<RecPopUpB>("Views/Q", 0);
    RecPopUpB* q = RecPopUpB::Instance();
    EXPECT_EQ(CountLog(engine::LogLevel::Error,
                       "[UIManager] PopUp Warning: Do not add image to [RecPopUpB], this image "
                       "will be use as black image for pop up."),
              1);
    // The same component, so no second image is laid under the panel. Its red is replaced by fully
    // transparent black, ready for the fade.
    EXPECT_EQ(q->BlackImage(), q->GetComponent<engine::Image>());
    EXPECT_EQ(q->BlackImage()->color(), engine::Color(0, 0, 0, 0));
}

}  // namespace
