/*
 * Pins down the life of a countdown: how remaining time turns into progress, which clock it ticks
 * on, and what happens on completion, restart, pause and destruction. Tests attach countdowns to
 * one object through the helper class, chain settings onto them, then step frames and look at the
 * recorded values and completion counts. Within a tick the remaining-time action comes first, then
 * the tick action, and the completion action last. A countdown removes itself on completion unless
 * a setting keeps it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

using CU = CountdownUtilsExtensions;

namespace {

class CountdownTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object_ = engine::Scene::CreateObject("Timed");
    }
    // A frame-mode float animation from 0 to 1 recording every value it applies.
    Countdown* Recorder(float time) {
        // Animates from 0 to 1, so each recorded value is the eased progress itself.
        return CU::_Float(
            object_, [this](float v) { values_.push_back(v); }, 0, 1, time);
    }
    int CountdownsOnObject() const { return static_cast<int>(object_->GetComponents<Countdown>().size()); }

    engine::SceneObject* object_ = nullptr;
    std::vector<float> values_;
    int completions_ = 0;
};

TEST_F(CountdownTest, ProgressRules) {
    Countdown* c = CU::_Countdown(object_, 2);
    struct Case {
        float full, remaining, percent;
    };
    // Progress is 1 - remaining / full, held between 0 and 1: 0.5 s left of 2 s gives 0.75, 3 s
    // left gives 0 and -1 s gives 1. With a full time of 0 there is nothing to divide by, so any
    // time left counts as 0 and none as 1.
    const Case cases[] = {{2, 0, 1},  {2, 2, 0}, {2, 3, 0},    {2, 0.5f, 0.75f},
                          {2, -1, 1}, {0, 0, 1}, {0, 0.5f, 0}, {0, -1, 1}};
    for (const Case& k : cases) {
        c->SetTime(k.full)->SetCountdown(k.remaining);
        EXPECT_EQ(c->Percent(), k.percent) << "T = " << k.full << ", r = " << k.remaining;
    }
    // A progress of 0.25 leaves 2 * 0.75 = 1.5 s. Adding 5 stops at the full 2 s, but subtracting
    // has no floor, so 3 less gives -1.
    c->SetTime(2)->SetPercent(0.25f);
    EXPECT_EQ(c->countdown(), 1.5f);
    c->AddCountdownTime(5);
    EXPECT_EQ(c->countdown(), 2.0f) << "never above the full time";
    c->MinusCountdown(3);
    EXPECT_EQ(c->fasCountdown(), -1.0f);
    c->RandomCountdown();
    EXPECT_GE(c->countdown(), 0.0f);
    EXPECT_LE(c->countdown(), 2.0f);
}

TEST_F(CountdownTest, AZeroCountdownAppliesProgressOneOnceThenCompletesAndGoes) {
    Recorder(0)->SetCompleteFunction([this] { ++completions_; });
    EXPECT_TRUE(values_.empty()) << "nothing is applied at creation";
    StepFrames(3);
    EXPECT_EQ(values_, std::vector<float>{1});
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(CountdownsOnObject(), 0);
}

TEST_F(CountdownTest, StartDelayHoldsEverythingAndItsLastTickAlreadyCounts) {
    int ticks = 0;
    Recorder(1)->OverrideTimeFrame()->SetDelay(0.05f)->SetExecuteFunction([&] { ++ticks; });
    StepFrames(2);
    EXPECT_TRUE(values_.empty());
    EXPECT_EQ(ticks, 0);
    StepFrames(1);  // 3 x 1/60 s passes 0.05 s: the delay ends and r drops in the same tick
    ASSERT_EQ(values_.size(), 1u);
    // The full time is 1 s, so one constant tick shows up as a progress of the same number.
    EXPECT_NEAR(values_[0], Countdown::kFrameTick, 1e-6f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(CountdownTest, FixedFrameTicksLeaveFloatRoundingForOneMoreTick) {
    Recorder(1)->OverrideTimeFrame()->SetCompleteFunction([this] { ++completions_; });
    engine::Time::SetTimeScale(0.25f);  // the constant tick ignores the clock
    // Sixty ticks of 1/60 s add up to slightly less than 1 in float, so a tiny rest remains and
    // tick 61 finishes; the action is still given exactly 1.
    StepFrames(60);
    EXPECT_EQ(completions_, 0);
    EXPECT_GT(values_.back(), 0.99999f);
    StepFrames(1);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(values_.back(), 1.0f);
    EXPECT_EQ(values_.size(), 61u);
}

TEST_F(CountdownTest, EveryClockAndTheMultiplier) {
    engine::Time::SetTimeScale(0.5f);
    struct Case {
        const char* name;
        std::function<void(Countdown*)> set;
        float perTick;
    };
    // At half speed a frame of 1/60 s counts as 1/120 scaled, and a physics step of 0.02 s of game
    // time stands for 0.04 s unscaled. The constant tick stays the same even on the physics step,
    // and a factor of 3 makes 1/60 into 0.05.
    const Case cases[] = {
        {"scaled frame", [](Countdown*) {}, 1.0f / 120},
        {"unscaled frame", [](Countdown* c) { c->OverrideTimeScale(); }, 1.0f / 60},
        {"override only when asked", [](Countdown* c) { c->OverrideTimeScale(false); }, 1.0f / 120},
        {"constant", [](Countdown* c) { c->OverrideTimeFrame()->SetFixedUpdate(); }, Countdown::kFrameTick},
        {"scaled step", [](Countdown* c) { c->SetFixedUpdate(); }, 0.02f},
        {"unscaled step", [](Countdown* c) { c->SetFixedUpdate()->OverrideTimeScale(); }, 0.04f},
        {"multiplied", [](Countdown* c) { c->OverrideTimeScale()->SetDeltaTimeFactor([] { return 3.0f; }); },
         3.0f / 60},
    };
    for (const Case& k : cases) {
        std::vector<float> remaining;
        Countdown* c = CU::_Countdown(object_, 100);
        k.set(c);
        c->SeCountdownFloatExecutor([&](float r) { remaining.push_back(r); });
        StepFrames(12);
        ASSERT_GE(remaining.size(), 2u) << k.name;
        // Floats near 100 lie about 7.6e-6 apart, which is why the tolerance is no tighter than
        // 1e-5.
        EXPECT_NEAR(remaining[0] - remaining[1], k.perTick, 1e-5f) << k.name;
        // Its action holds a reference to this pass's local list, so it must be gone before the
        // next frame runs.
        c->Destroy();
    }
}

TEST_F(CountdownTest, CompletionMayHideItsObject) {
    CU::_Countdown(object_, 0.06f)->SetActiveFalseOnComplete()->SetCompleteFunction([this] {
        ++completions_;
    });
    // Three frames are 0.05 s, short of the 0.06 s; the fourth reaches 0.067 s.
    StepFrames(3);
    EXPECT_TRUE(object_->activeSelf());
    StepFrames(1);
    EXPECT_FALSE(object_->activeSelf());
    EXPECT_EQ(completions_, 1);
}

TEST_F(CountdownTest, CompletionRunsOncePerRunWithAutoRestartAndNeverWithKeepRunning) {
    int restarts = 0;
    CU::_Countdown(object_, 0.09f)->OverrideTimeFrame()->AutoRestart()->SetCompleteFunction([&] {
        ++restarts;
    });
    int ticks = 0;
    Recorder(0.05f)
        ->KeepRunningOnComplete()
        ->SetCompleteFunction([this] { ++completions_; })
        ->SetExecuteFunction([&] { ++ticks; });
    StepFrames(60);
    // 0.09 s takes 5.4 ticks, rounded up to 6, so 60 frames hold ten runs.
    EXPECT_EQ(restarts, 10) << "a 6-tick run, restarted in the tick after each completion";
    EXPECT_EQ(completions_, 0);
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(values_.back(), 1.0f);
    EXPECT_EQ(values_[10], 1.0f);
}

TEST_F(CountdownTest, RestartRulesAndTheirTexts) {
    Countdown* running = CU::_Countdown(object_, 5);
    try {
        running->RestartCountdown();
        FAIL() << "a destroy-on-complete countdown refuses restarts";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Warning: Restarting Countdown while countdown is destroyOnComplete, \nshoulda run "
                  "NotDestroyOnComplete() when init countdown!");
    }
    running->Destroy();
    try {
        // This countdown is now both destroyed and set to go on completion, and the text for
        // destroyed wins.
        running->RestartCountdown(1);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Warning: Restarting Countdown but the countdown is destroyed, \nshoulda run "
                  "NotDestroyOnComplete() "
                  "when init countdown!");
    }
    Countdown* kept = CU::_Countdown(object_, 5)->NotDestroyCountdownOnComplete();
    kept->Destroy();
    try {
        kept->RestartCountdown();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "Warning: Restarting Countdown but the countdown is destroyed,  destroyOnComplete is false, "
            "consider object destroyed!");
    }

    // A kept countdown restarts with its restart delay; a restart during a run starts it over.
    Recorder(0.5f)->NotDestroyCountdownOnComplete()->SetCompleteFunction([this] { ++completions_; });
    StepSeconds(0.5);
    EXPECT_EQ(completions_, 1);
    Countdown* recorder = object_->GetComponents<Countdown>().back();
    recorder->SetInitialDelay(0.24f)->RestartCountdown(1);
    values_.clear();
    // The delay of 0.24 s ends in frame 15, at 0.25 s, and that frame already counts, so a single
    // value is recorded.
    StepSeconds(0.25);
    EXPECT_EQ(values_.size(), 1u) << "only the tick that ends the delay applies";
    StepSeconds(0.5);
    recorder->RestartCountdown();
    // The plain restart waits out the same delay again, so one tick of progress is all there is;
    // an uninterrupted run would be near 0.77.
    StepSeconds(0.25);
    EXPECT_LT(values_.back(), 0.05f);
}

TEST_F(CountdownTest, CompleteNeverRunsTheCompletionTwice) {
    Countdown* kept =
        Recorder(0.1f)->NotDestroyCountdownOnComplete()->SetCompleteFunction([this] { ++completions_; });
    kept->Complete();
    // Completing by hand still applies the end value, so an animation cut short does not stop
    // halfway.
    EXPECT_EQ(values_, std::vector<float>{1});
    EXPECT_EQ(completions_, 1);
    kept->Complete();  // finished already
    StepFrames(5);
    EXPECT_EQ(completions_, 1);
    kept->RestartCountdown();
    kept->Complete();  // a new run completes again
    EXPECT_EQ(completions_, 2);

    Countdown* gone = CU::_Function(object_, 1, [this] { ++completions_; });
    gone->Complete();
    gone->Complete();  // destroyed by its own completion
    EXPECT_EQ(completions_, 3);
    Countdown* stopped = CU::_Function(object_, 1, [this] { ++completions_; });
    stopped->Destroy();
    stopped->Complete();
    EXPECT_EQ(completions_, 3);
    // A completion action that asks for completion again is not run a second time.
    Countdown* reentrant = CU::_Countdown(object_, 1);
    reentrant->SetCompleteFunction([this, reentrant] {
        ++completions_;
        // The nested call has to find the run already over, otherwise it would call this action
        // without end.
        reentrant->Complete();
    });
    reentrant->Complete();
    EXPECT_EQ(completions_, 4);
}

TEST_F(CountdownTest, ActionsMayReplaceOrClearThemselvesAndCompletingFromATickDoesNotRecurse) {
    std::vector<std::string> calls;
    Countdown* c = CU::_Countdown(object_, 1);
    c->SetExecuteFunction([&, c] {
        calls.push_back("first");
        // Replaces the action that is running at this moment: the current call finishes and the
        // new one starts with the next tick.
        c->SetExecuteFunction([&] { calls.push_back("second"); });
    });
    StepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));

    calls.clear();
    c->SetExecuteFunction([&, c] {
        calls.push_back("once");
        c->SetExecuteFunction(nullptr);
    });
    StepFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"once"});

    // A tick action that completes its own countdown: one more tick's work, without the action again.
    calls.clear();
    c->SetCompleteFunction([&] { calls.push_back("done"); })->SetExecuteFunction([&, c] {
        calls.push_back("tick");
        // Completing works through the rest of the run in a nested tick, which must leave out this
        // action or it would call itself again.
        c->Complete();
    });
    StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick", "done"}));
}

// An action that sets another slot of its own countdown keeps its own slot.
TEST_F(CountdownTest, AnActionSettingAnotherSlotKeepsItself) {
    std::vector<std::string> calls;
    Countdown* c = CU::_Countdown(object_, 0.05f)->OverrideTimeFrame()->NotDestroyCountdownOnComplete();
    c->SetExecuteFunction([&, c] {
        calls.push_back("tick");
        c->SetCompleteFunction([&, c] {
            calls.push_back("done");
            // In the second run the tick action is tick2, which no longer sets a completion, so
            // the last "done" can only come from the action kept since the first run.
            c->SetExecuteFunction([&] { calls.push_back("tick2"); });
            c->SeCountdownFloatExecutor([&](float) { calls.push_back("r"); });
        });
    });
    StepFrames(3);  // three ticks of a 3-tick run: the third completes
    EXPECT_EQ(calls, (std::vector<std::string>{"tick", "tick", "tick", "done"}));
    calls.clear();
    c->RestartCountdown();
    StepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"r", "tick2", "r", "tick2", "r", "tick2", "done"}))
        << "the completion set two other slots and is itself still there for the second run";

    // A float action that sets the tick action is itself kept.
    calls.clear();
    Countdown* d = CU::_Countdown(object_, 1);
    d->SeCountdownFloatExecutor([&, d](float) {
        calls.push_back("r");
        d->SetExecuteFunction([&] { calls.push_back("t"); });
    });
    StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"r", "t", "r", "t"}));
}

// A completed countdown given a new time and enabled again is a fresh run: it ticks and completes.
TEST_F(CountdownTest, ANewTimeAfterCompletionMakesAFreshRun) {
    using Give = std::function<void(Countdown*)>;
    const std::pair<const char*, Give> cases[] = {
        {"SetTime", [](Countdown* c) { c->SetTime(0.05f); }},
        {"SetCountdown", [](Countdown* c) { c->SetCountdown(0.05f); }},
        {"SetPercent", [](Countdown* c) { c->SetPercent(0.5f); }},
    };
    for (const auto& [name, give] : cases) {
        values_.clear();
        completions_ = 0;
        Countdown* c = Recorder(0.05f)->OverrideTimeFrame()->NotDestroyCountdownOnComplete();
        c->SetCompleteFunction([this] { ++completions_; });
        StepFrames(4);
        ASSERT_EQ(completions_, 1) << name;
        give(c);
        const int before = completions_;
        c->Enable();
        values_.clear();
        StepFrames(4);
        EXPECT_EQ(completions_, before + 1) << name << ": completes again";
        ASSERT_FALSE(values_.empty()) << name;
        // With SetPercent(0.5), 0.025 s of 0.05 s are left; the first tick takes 1/60 s and gives
        // about 0.83.
        EXPECT_LT(values_.front(), 1.0f) << name << ": ticks from the new time";
        EXPECT_EQ(values_.back(), 1.0f) << name;
        // All recorders write to the same list, so this one must go before the next case starts.
        c->Destroy();
    }
}

TEST_F(CountdownTest, ACompletionTakenFromAWrapperIsReadAtTheCall) {
    auto box = std::make_shared<Wrapper<std::function<void()>>>([this] { completions_ += 1; });
    Countdown* c = CU::_Countdown(object_, 0.1f)->SetCompleteFunction(box);
    // Changed after the setter has read the wrapper, so the completion still adds 1 and not 100.
    box->Value = [this] { completions_ += 100; };
    c->Complete();
    EXPECT_EQ(completions_, 1);
}

TEST_F(CountdownTest, PauseResumeAndSetEasing) {
    Countdown* c = Recorder(1)->SetEasing(EasingTypes::_2_In);
    StepSeconds(0.5);
    // Quadratic ease-in: 0.5 squared is 0.25.
    EXPECT_NEAR(values_.back(), 0.25f, 1e-3f);
    c->Disable();
    const size_t count = values_.size();
    StepSeconds(1);
    EXPECT_EQ(values_.size(), count);
    EXPECT_TRUE(c->IsDisable());
    c->Enable()->SetEasing(nullptr);  // empty picks linear
    StepFrames(1);
    // The run resumes from 0.5, so the pause used up no time, and the switch to linear shows at
    // once.
    EXPECT_NEAR(values_.back(), 0.5f + Countdown::kFrameTick, 1e-3f);
}

TEST_F(CountdownTest, DestroyingTheObjectEndsItsCountdownsSilently) {
    Recorder(1)->SetCompleteFunction([this] { ++completions_; });
    CU::_Function(object_, 0.5f, [this] { ++completions_; });
    // Both countdowns are still running here, and both would have ended within the 2 s that
    // follow.
    StepSeconds(0.25);
    engine::Scene::Destroy(object_);
    StepSeconds(2);
    EXPECT_EQ(completions_, 0);
}

TEST_F(CountdownTest, CoolDownGate) {
    Countdown* gate = CU::_Countdown(object_, 1)->ReadyAtZero();
    EXPECT_TRUE(gate->IsReady());
    // Passing the gate and starting the next wait happen in one call, so a second ask at once is
    // refused.
    EXPECT_TRUE(gate->IsReadyAndRestart(0.5f));
    EXPECT_FALSE(gate->IsReady());
    EXPECT_FALSE(gate->IsReadyAndRestart());
    StepSeconds(0.5);
    EXPECT_TRUE(gate->IsReady()) << "completed: ready again, and kept";
    EXPECT_TRUE(gate->IsComponentValid());

    Countdown* counting = CU::_Countdown(object_, 1)->ReadyWhileCounting();
    EXPECT_TRUE(counting->IsReady());
    StepSeconds(1.1);
    EXPECT_FALSE(counting->IsReady());
}

TEST_F(CountdownTest, PropertyAnimationsTickOnThePhysicsStep) {
    CU::_LocalMove(object_, engine::Vector3(0, 0, 0), engine::Vector3(10, 0, 0), 0.1f);
    int ticks = 0;
    object_->GetComponent<Countdown>()->SetExecuteFunction([&] { ++ticks; });
    StepFrames(3);  // 0.05 s: two fixed steps of 0.02 s
    EXPECT_EQ(ticks, 2);
    // Two of five steps: 10 * 0.04 / 0.1 = 4. Six frames are 0.1 s, which holds all five steps and
    // ends exactly on 10.
    EXPECT_NEAR(object_->transform()->localPosition().x, 4, 1e-4f);
    StepFrames(3);
    EXPECT_EQ(object_->transform()->localPosition().x, 10);
}

}  // namespace
