/*
 * Drives delayed actions, float tweens and the rolling number setters by hand: StepFrames and
 * StepSeconds move the clock, and lambdas record what the tween library delivers as it moves. The
 * second fixture gathers the output of an int setter in shown_, so its tests read the order of
 * that list and its last entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "foundation/TweenUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"
#include "ui/widgets/SmoothSetters.h"

namespace {

using TweenUtilsTest = EngineTest;

TEST_F(TweenUtilsTest, DelayedActionsRunOnceLaterAndNeverAfterAKill) {
    std::vector<int> order;
    TweenUtils::DOAction(0, [&] { order.push_back(0); });
    EXPECT_TRUE(order.empty()) << "a delay of 0 waits for the library's next update";
    // Due at 2 s but killed after one frame and 1 s, so it is still pending at the kill. The steps
    // then run past 3 s, which covers both due times.
    auto cancelled = TweenUtils::DOAction(2, [&] { order.push_back(2); });
    TweenUtils::DOAction(1.5f, [&] { order.push_back(1); });
    StepFrames(1);
    EXPECT_EQ(order, std::vector<int>{0});
    StepSeconds(1);
    TweenUtils::TryKill(cancelled);
    TweenUtils::TryKill(tween::Tween());  // an empty handle is ignored
    StepSeconds(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    EXPECT_FALSE(cancelled.IsActive());
}

TEST_F(TweenUtilsTest, AFailingCompletionIsLoggedOnceAndTheLibraryGoesOn) {
    bool after = false;
    TweenUtils::DOAction(0.1f, [] { throw std::runtime_error("no coins"); });
    // Falls due together with the throwing action and is queued after it, so it shows whether one
    // failure holds up the rest.
    TweenUtils::DOAction(0.1f, [&] { after = true; });
    StepSeconds(0.2);
    EXPECT_TRUE(after);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[Tween Utils] OnComplete Error: no coins"), 1);
    const auto errors = LogTexts(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().rfind("[Tween Utils] OnComplete Error:", 0), 0u);
}

TEST_F(TweenUtilsTest, FloatTweensKillByObjectAndEndlessLoops) {
    std::vector<float> elapsed;
    TweenUtils::DOFloat([&](float v) { elapsed.push_back(v); }, 0.5f, tween::Ease::Linear);
    float looped = 0;
    auto endless = TweenUtils::AutoRestart(
        TweenUtils::DOFloat([&](float v) { looped = v; }, 1, 2, 0.25f, tween::Ease::Linear));
    auto* object = engine::Scene::CreateObject("Spinner");
    tween::Scale(object->transform(), 2.0f, 1);
    // Half a second is two laps of the 0.25 s tween, so being active afterwards shows that it
    // restarts. It is also half of the 1 s scale, so the kill below stops that one midway.
    StepSeconds(0.5);
    EXPECT_EQ(elapsed.back(), 0.5f);
    EXPECT_NEAR(elapsed[14], 0.25f, 1e-5f);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_GE(looped, 1.0f);
    const float scale = object->transform()->localScale().x;
    EXPECT_EQ(TweenUtils::KillTweens(object), object);
    StepSeconds(0.5);
    EXPECT_EQ(object->transform()->localScale().x, scale);
}

class SmoothSetterTest : public EngineTest {
protected:
    // Declared before setter_, so it is built first and destroyed last: the setter's callback
    // writes into this list.
    std::vector<int> shown_;
    SmoothIntSetter setter_{[this](int32_t v) { shown_.push_back(v); }, 1.0f};
};

TEST_F(SmoothSetterTest, RollsThroughIntegersToExactlyTheTarget) {
    setter_.Force(10);
    setter_.Animate(20);
    StepSeconds(0.5);
    setter_.Check(20);  // same target: nothing changes
    StepSeconds(0.6);
    ASSERT_FALSE(shown_.empty());
    for (int v : shown_) {
        EXPECT_GE(v, 10);
        EXPECT_LE(v, 20);
    }
    EXPECT_EQ(shown_.back(), 20);
    EXPECT_FALSE(setter_.isAnimating());
}

TEST_F(SmoothSetterTest, RetargetingContinuesFromTheValueOnScreen) {
    setter_.Force(10);
    setter_.Animate(20);
    StepSeconds(0.5);
    const int onScreen = shown_.back();
    // The new roll starts from the number on screen: one restarted at 10 would show less than
    // onScreen a frame later, and a jump to 25 more than onScreen + 1.
    setter_.Check(25);
    StepFrames(1);
    EXPECT_GE(shown_.back(), onScreen);
    EXPECT_LE(shown_.back(), onScreen + 1);
    StepSeconds(1);
    EXPECT_EQ(shown_.back(), 25);
}

TEST_F(SmoothSetterTest, ForceCancelsTheRoll) {
    setter_.Animate(0, 100);
    EXPECT_EQ(shown_.back(), 0);
    StepSeconds(0.3);
    setter_.Force(5);
    StepSeconds(1);
    EXPECT_EQ(shown_.back(), 5);
    setter_.Check(20);
    EXPECT_EQ(shown_.back(), 20) << "idle: shown at once";
    setter_.Animate(30, 0.5f);
    setter_.Stop();
    StepSeconds(1);
    EXPECT_EQ(shown_.back(), 20);
}

TEST_F(SmoothSetterTest, ADelayedRollWaitsWithoutChangingTheDisplay) {
    setter_.Force(7);
    setter_.Animate(0, 100, 1);
    setter_.Check(100);  // already the target of the pending roll
    StepSeconds(0.95);
    EXPECT_EQ(shown_, std::vector<int>{7});
    StepSeconds(0.1);
    // 0.95 + 0.1 s passes the 1 s delay, so the roll's start value is the second entry, right
    // after the forced 7.
    EXPECT_EQ(shown_[1], 0);
    StepSeconds(1);
    EXPECT_EQ(shown_.back(), 100);

    // A different target during the wait cancels the delayed start.
    setter_.Animate(0, 50, 1);
    setter_.Check(60);
    StepSeconds(2);
    EXPECT_EQ(shown_.back(), 60);
    // The single 0 comes from the first roll; a delayed start that survived Check(60) would have
    // added another.
    EXPECT_EQ(std::count(shown_.begin(), shown_.end(), 0), 1);
}

TEST_F(SmoothSetterTest, FloatSetterTracksWithoutADisplayAndDiesSafely) {
    SmoothFloatSetter silent(nullptr, 0.5f);
    // Without a display the value still advances: 0.25 s of 0.5 s takes 1 halfway to 3, which is
    // 2.
    silent.Animate(1, 3);
    StepSeconds(0.25);
    EXPECT_NEAR(silent.lastValue(), 2, 0.05f);
    StepSeconds(0.5);
    EXPECT_EQ(silent.lastValue(), 3.0f);

    auto doomed = std::make_unique<SmoothFloatSetter>([](float) {}, 1.0f);
    doomed->Animate(0, 1);
    doomed.reset();  // its roll must not call back into it
    StepSeconds(1.5);
}

}  // namespace
