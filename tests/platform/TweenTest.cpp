/*
 * Tests the tween core without a scene, on a clock that moves only when a test calls Step or
 * Manager::Update. Tweens write into fixture members or test locals through setters, and callbacks
 * record what happened and in which frame. The manager is global, so the fixture resets it on both
 * sides of each test and diverts the log to collect errors. The tests go from single tweens
 * through delays, loops and sequences to killing, failing callbacks and reset.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/tween/Manager.h"
#include "platform/tween/Tween.h"

using engine::Color;
using engine::Vector3;
using tween::Ease;
using tween::LoopType;
using tween::Manager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A clean library, a captured log, and a manual clock that advances in frames.
class TweenTest : public ::testing::Test {
protected:
    // Reset has to come first because it puts the default ease back to OutQuad. Linear then makes
    // expected values simple fractions of the duration.
    void SetUp() override {
        Manager::Reset();
        Manager::SetDefaultEase(Ease::Linear);
        previousSink_ = engine::Log::SetSink(
            [this](engine::LogLevel level, const std::string& text, const engine::Object*) {
                if (level == engine::LogLevel::Error) errors_.push_back(text);
            });
    }
    // Leftover tweens refer to locals of the finished test, and Reset drops them without running
    // callbacks. The old sink must return because the installed one captures this fixture.
    void TearDown() override {
        Manager::Reset();
        engine::Log::SetSink(previousSink_);
    }

    // Advances `frames` frames of `seconds` each, scaled and unscaled alike.
    void Step(int frames = 1, float seconds = kFrame) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the update, so a callback run by the first update sees frame 1.
            ++frame_;
            Manager::Update(seconds, seconds);
        }
    }

    // Every tween made here writes the same value_, so a test that needs two values at once gives
    // the other tween its own setter.
    tween::Tween Float(float from, float to, float duration) {
        return tween::FromTo([this](float v) { value_ = v; }, from, to, duration);
    }

    // Starts at -1, outside the ranges the tests tween over, so an early write would show.
    float value_ = -1;
    int frame_ = 0;
    std::vector<std::string> errors_;
    engine::Log::Sink previousSink_;
};

TEST_F(TweenTest, FloatTweenWritesEveryUpdateAndEndsExactlyOnItsEnd) {
    int completions = 0;
    auto t = Float(0.1f, 0.7f, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(value_, -1) << "nothing is written before the first update";
    // A quarter of the way gives 0.1 + 0.6 * 0.25 = 0.25. The next step reaches 0.75 s and 0.55.
    Step(1, 0.25f);
    EXPECT_NEAR(value_, 0.25f, 1e-6f);
    Step(1, 0.5f);
    EXPECT_NEAR(value_, 0.55f, 1e-6f);
    EXPECT_TRUE(t.IsActive());
    // The clock is now at 1.25 s, past the end. The surplus is dropped and the value is exactly
    // 0.7, not an extrapolation.
    Step(1, 0.5f);
    EXPECT_EQ(value_, 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Manager::ActiveCount(), 0);
}

TEST_F(TweenTest, EaseShapesTheValuesAndVectorAndColourTweensInterpolatePerChannel) {
    // The returned handle is discarded and the tween still runs: the manager keeps it going, the
    // handle only gives control.
    Float(0, 10, 1).SetEase(Ease::OutQuad);
    Vector3 position;
    tween::FromTo([&](Vector3 v) { position = v; }, Vector3(0, 0, 0), Vector3(4, -8, 2), 1);
    Color colour;
    tween::FromTo([&](Color c) { colour = c; }, Color(0, 0, 0, 0), Color(1, 0.5f, 0, 1), 1)
        .SetEase([](float t) { return t * t; });
    Step(1, 0.5f);
    EXPECT_NEAR(value_, 7.5f, 1e-5f);
    EXPECT_EQ(position, Vector3(2, -4, 1));
    EXPECT_NEAR(colour.g, 0.125f, 1e-6f);
    EXPECT_NEAR(colour.a, 0.25f, 1e-6f);
    Step(1, 0.5f);
    EXPECT_EQ(position, Vector3(4, -8, 2));
    EXPECT_EQ(colour, Color(1, 0.5f, 0, 1));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsAndRelativeTweensAddTheirOffset) {
    float x = 5;
    std::vector<float> writes;
    bool started = false;
    // The getter is called when the delay is over, not here, which is why changing x during the
    // delay moves the start.
    auto to = tween::To([&] { return x; }, [&](float v) { writes.push_back(v); }, 15, 1)
                  .SetDelay(0.5f)
                  .OnStart([&] { started = true; });
    tween::By([&] { return x; }, [&](float v) { value_ = v; }, 3, 1);
    Step(1, 0.25f);
    EXPECT_TRUE(writes.empty());
    EXPECT_FALSE(started);
    // By started from x = 5 and has covered a quarter of its offset: 5 + 3 * 0.25. Its start is
    // then fixed, so it still ends at 8 after x becomes 10.
    EXPECT_NEAR(value_, 5.75f, 1e-6f);
    x = 10;  // moved during the delay: the tween starts from here
    Step(1, 0.5f);
    EXPECT_TRUE(started);
    ASSERT_EQ(writes.size(), 1u);
    // At 0.75 s the tween is 0.25 s past its delay: 10 + (15 - 10) * 0.25 = 11.25.
    EXPECT_NEAR(writes[0], 11.25f, 1e-5f) << "the quarter second past the delay is played";
    EXPECT_FLOAT_EQ(to.Elapsed(), 0.25f);
    Step(1, 1);
    EXPECT_EQ(writes.back(), 15);
    EXPECT_EQ(value_, 8);
}

TEST_F(TweenTest, DelayedCallOfZeroRunsOnTheNextUpdateNeverAtOnce) {
    std::vector<std::string> calls;
    tween::DelayedCall(0, [&] {
        calls.push_back("outer@" + std::to_string(frame_));
        // Made inside an update: waits for the next one, even with no delay.
        tween::DelayedCall(0, [&] { calls.push_back("inner@" + std::to_string(frame_)); });
    });
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"outer@1"});
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer@1", "inner@2"}));

    // A time scale of 0 still lets a zero delay run, and holds a positive one.
    bool zero = false, positive = false;
    tween::DelayedCall(0, [&] { zero = true; });
    tween::DelayedCall(0.1f, [&] { positive = true; });
    // Update takes the scaled time first and the unscaled time second; here scaled time stands
    // still while a frame passes.
    Manager::Update(0, kFrame);
    EXPECT_TRUE(zero);
    EXPECT_FALSE(positive);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    bool scaledDone = false, unscaledDone = false;
    tween::DelayedCall(0.5f, [&] { scaledDone = true; });
    // The last argument puts the call on unscaled time, so 30 frames of 1/60 s set it off although
    // scaled time never moves.
    tween::DelayedCall(
        0.5f, [&] { unscaledDone = true; }, true);
    Float(0, 1, 1).SetUnscaled();
    for (int i = 0; i < 30; ++i) Manager::Update(0, kFrame);  // paused game: time scale 0
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(unscaledDone);
    EXPECT_NEAR(value_, 0.5f, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    std::vector<float> restart, yoyo;
    int steps = 0, completions = 0;
    tween::FromTo([&](float v) { restart.push_back(v); }, 0, 10, 1)
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    tween::FromTo([&](float v) { yoyo.push_back(v); }, 0, 10, 1).SetLoops(2, LoopType::Yoyo);
    // Twelve quarter seconds make three loops. Quarters are exact in binary, so the lists below
    // can be compared for equality.
    for (int i = 0; i < 12; ++i) Step(1, 0.25f);
    // A loop that ends inside an update writes its end before the next loop's first value.
    EXPECT_EQ(restart, (std::vector<float>{2.5f, 5, 7.5f, 10, 0, 2.5f, 5, 7.5f, 10, 0, 2.5f, 5, 7.5f, 10}));
    // At 1 s the forward loop writes its end, 10, and the backward loop opens with the same 10,
    // hence the pair. The tween ends at 0, where it started.
    EXPECT_EQ(yoyo, (std::vector<float>{2.5f, 5, 7.5f, 10, 10, 7.5f, 5, 2.5f, 0}));
    // Three loops give two step callbacks, since the last loop reports through OnComplete instead.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);

    int foreverDone = 0;
    auto forever = Float(0, 10, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++foreverDone; });
    // A hundred whole loops is an even number, so the tween is moving forward again, 0.25 into the
    // loop at 2.5. One second later it is on the way back at 10 - 2.5 = 7.5.
    Step(1, 100.25f);  // one huge step crosses a hundred loops
    EXPECT_NEAR(value_, 2.5f, 1e-4f);
    Step(1, 1);
    EXPECT_NEAR(value_, 7.5f, 1e-4f);
    EXPECT_TRUE(forever.IsActive());
    // A tween with endless loops has no final end, so Complete settles for the end of the loop it
    // is in. Going backward that is 0.
    forever.Complete();  // ends the current (backward) loop
    EXPECT_EQ(value_, 0);
    EXPECT_EQ(foreverDone, 1);
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, SequenceTimingOnTheManualClock) {
    std::vector<std::string> events;
    auto note = [&](const std::string& what) { events.push_back(what + "@" + std::to_string(frame_)); };
    float a = 0, b = 0;
    auto seq = tween::NewSequence();
    // On the timeline, a runs from 0 to 1 s and b joins at a's start, ending at 0.5. The interval
    // reaches 1.5, where the callback sits. The last step adds its 0.25 delay and 0.5 duration, so
    // the total is 2.25 s. At 60 frames a second these times become frames 60, 30, 90, 105 and
    // 135. The inserted callback lies inside that span and adds no length.
    seq.Append(tween::FromTo([&](float v) { a = v; }, 0, 1, 1).OnComplete([&] { note("a"); }))
        .Join(tween::FromTo([&](float v) { b = v; }, 0, 1, 0.5f).OnComplete([&] { note("b"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { note("callback"); })
        .Append(tween::FromTo([&](float v) { a = v; }, 1, 3, 0.5f).SetDelay(0.25f).OnStart([&] {
            note("c-start");
        }))
        .InsertCallback(0.25f, [&] { note("inserted"); })
        .OnComplete([&] { note("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    Step(15);  // 0.25 s
    EXPECT_NEAR(a, 0.25f, 1e-4f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Step(135);  // 2.5 s
    EXPECT_EQ(events, (std::vector<std::string>{"inserted@15", "b@30", "a@60", "callback@90", "c-start@105",
                                                "done@135"}));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceStepsOnOneValueChainFromEachOther) {
    float scale = 1;
    auto get = [&] { return scale; };
    auto set = [&](float v) { scale = v; };
    // Both steps use the same getter, and each reads it only when it starts. The second therefore
    // begins at 1.2, not at 1, and is halfway to 1.0 after 0.05 s: 1.1.
    tween::NewSequence().Append(tween::To(get, set, 1.2f, 0.4f)).Append(tween::To(get, set, 1.0f, 0.1f));
    Step(1, 0.45f);  // the first step ends inside this update and the second starts from its end
    EXPECT_NEAR(scale, 1.1f, 1e-5f);
    Step(1, 0.05f);
    EXPECT_EQ(scale, 1.0f);
}

TEST_F(TweenTest, RestartingSequenceRewindsItsStepsAndRunsItsCallbacksEveryLoop) {
    float alpha = -1, angle = -1;
    int starts = 0, loopsDone = 0;
    // Made like a tutorial hand: fade in after a pause, tilt, fade out, start over.
    tween::NewSequence()
        .InsertCallback(0, [&] { ++starts; })
        .Insert(0.5f, tween::FromTo([&](float v) { alpha = v; }, 0, 1, 0.5f))
        .Insert(1.0f, tween::FromTo([&](float v) { angle = v; }, 0, 10, 0.5f))
        .Insert(1.5f, tween::FromTo([&](float v) { alpha = v; }, 1, 0, 0.5f))
        .SetLoops(-1)
        .OnStepComplete([&] { ++loopsDone; });
    Step(1, 0.1f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(alpha, -1) << "untouched before its first step";
    // At 1.9 s the last fade is 0.4 s into its 0.5 s: 1 - 0.8 = 0.2.
    Step(1, 1.8f);
    EXPECT_NEAR(alpha, 0.2f, 1e-5f);
    EXPECT_EQ(angle, 10);
    // The loop is 2 s long, so 2.25 s is 0.25 s into the second round, before any tween step is
    // due.
    Step(1, 0.35f);  // into the second loop: everything back at its start
    EXPECT_EQ(loopsDone, 1);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(angle, 0);
    // Two steps write alpha, one starting at 0 and one at 1. The rewind must leave the start of
    // the earlier step, otherwise the fade-in would begin from a visible hand.
    EXPECT_EQ(alpha, 0);
    Step(1, 0.5f);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
    std::vector<std::string> events;
    auto seq = tween::NewSequence();
    seq.Append(Float(0, 1, 1)).AppendCallback([&] { events.push_back("end"); }).SetLoops(2, LoopType::Yoyo);
    Step(1, 0.5f);
    // At 1.25 s the sequence has turned round and is 0.25 s into its way back: 1 - 0.25 = 0.75.
    // The callback at the turning point has run once, not once for each direction.
    Step(1, 0.75f);
    EXPECT_NEAR(value_, 0.75f, 1e-5f);
    EXPECT_EQ(events, std::vector<std::string>{"end"});
    Step(1, 1);
    EXPECT_EQ(value_, 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    int completed = 0, killed = 0;
    auto t = Float(0, 10, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Step(1, 0.5f);
    t.Kill();
    EXPECT_EQ(value_, 5);
    // A plain Kill runs OnKill but not OnComplete, and leaves the value where the last update put
    // it.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    Step(1, 1);
    EXPECT_EQ(value_, 5);
    t.Kill(true);  // a dead tween ignores control
    EXPECT_EQ(completed, 0);

    auto u = Float(0, 10, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    u.Kill(true);  // before its first update: starts, ends and completes at once
    EXPECT_EQ(value_, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 2);

    // A sequence completed early runs every step and callback left on its way.
    std::vector<std::string> events;
    auto seq = tween::NewSequence()
                   .Append(Float(0, 1, 1))
                   .AppendCallback([&] { events.push_back("cb"); })
                   .Append(Float(1, 2, 1));
    Step(1, 0.5f);
    // Called in the middle of the first step: that step is finished, the callback runs, and the
    // untouched second step still writes its end, 2.
    seq.Complete();
    EXPECT_EQ(value_, 2);
    EXPECT_EQ(events, std::vector<std::string>{"cb"});
}

TEST_F(TweenTest, KillByTargetAndSelfControlFromCallbacks) {
    int a = 0, b = 0;
    // Both hold 0, so only their addresses tell the two targets apart.
    const int targetA = 0, targetB = 0;
    tween::DelayedCall(1, [&] { ++a; }).SetTarget(&targetA);
    auto withB = tween::DelayedCall(1, [&] { ++b; }).SetTarget(&targetB);
    tween::DelayedCall(2, [&] { ++a; }).SetTarget(&targetA);
    EXPECT_TRUE(Manager::IsTweening(&targetA));
    EXPECT_EQ(Manager::Kill(&targetA), 2);
    EXPECT_FALSE(Manager::IsTweening(&targetA));
    // With true, Kill completes the tween first, so its callback runs now. The later Step must not
    // run it again.
    EXPECT_EQ(Manager::Kill(&targetB, true), 1);
    EXPECT_EQ(b, 1);
    Step(1, 3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    // A tween that kills itself from its update stops at once; one that completes itself ends once.
    int updates = 0, completes = 0;
    // Declared before the tween is made so the callback can capture the handle by reference and
    // find it filled in when it runs.
    tween::Tween self;
    self = Float(0, 10, 1).OnUpdate([&] {
        // OnUpdate runs after the setter, so the second update has already written 10 * 0.2 = 2
        // when the tween kills itself.
        if (++updates == 2) self.Kill();
    });
    tween::Tween other;
    // Complete is called from inside the tween's own update; it must not start a second ending, so
    // completes stays at 1.
    other = tween::FromTo([](float) {}, 0, 1, 1).OnUpdate([&] { other.Complete(); }).OnComplete([&] {
        ++completes;
    });
    Step(5, 0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(value_, 2, 1e-5f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, CallbackExceptionsAreLoggedAndTheLibraryGoesOn) {
    bool next = false;
    auto failing = Float(0, 1, 0.5f).OnComplete([] { throw std::runtime_error("boom"); });
    tween::DelayedCall(0.5f, [&] { next = true; });
    // The exception from a setter is caught as well, and the log names which function failed.
    tween::FromTo([](float) { throw std::runtime_error("bad setter"); }, 0, 1, 0.5f);
    Step(1, 0.5f);
    EXPECT_TRUE(next);
    EXPECT_EQ(value_, 1);
    EXPECT_FALSE(failing.IsActive());
    // Errors arrive in the order the tweens were made, which the two index checks rely on.
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_EQ(errors_[0], "[Tween] OnComplete failed: boom");
    EXPECT_EQ(errors_[1], "[Tween] setter failed: bad setter");
}

TEST_F(TweenTest, AFailedGuardDropsTheTweenWithoutWritesOrCallbacks) {
    bool alive = true;
    int calls = 0;
    // The counter is shared by OnComplete and OnKill. A failed guard must run neither, since
    // callbacks may refer to what has just gone away.
    auto t =
        Float(0, 10, 1).SetGuard([&] { return alive; }).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    // Inside a sequence the lost step stops writing while the rest goes on.
    float other = 0;
    bool childAlive = true;
    tween::NewSequence()
        .Append(tween::FromTo([&](float v) { other = v; }, 0, 1, 1).SetGuard([&] { return childAlive; }))
        .Join(tween::FromTo([&](float v) { value_ = v * 100; }, 0, 1, 1));
    Step(1, 0.5f);
    alive = false;
    childAlive = false;
    Step(1, 0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(other, 0.5f);
    // The sibling step went on to 0.75 * 100 while the guarded one kept the 0.5 of its last good
    // update.
    EXPECT_EQ(value_, 75);
}

TEST_F(TweenTest, NestedTweensBelongToTheirSequence) {
    auto step = Float(0, 1, 1);
    auto seq = tween::NewSequence().Append(step);
    step.Kill();  // ignored: the sequence moves it
    step.Pause();
    Step(1, 0.5f);
    EXPECT_NEAR(value_, 0.5f, 1e-6f);
    EXPECT_TRUE(step.IsActive());
    seq.Pause();
    // A nested step has no play state of its own: pausing the sequence stops it too.
    EXPECT_FALSE(step.IsPlaying());
    Step(1, 0.25f);
    EXPECT_NEAR(value_, 0.5f, 1e-6f);
    seq.Play();
    EXPECT_THROW(seq.Append(Float(0, 1, 1)), std::logic_error) << "a started sequence is fixed";
    EXPECT_THROW(tween::NewSequence().Append(step), std::logic_error) << "already in a sequence";
    auto startedTween = Float(0, 1, 5);
    // One update is enough to count as started, and a started tween can no longer be placed in a
    // sequence.
    Step(1);
    EXPECT_THROW(tween::NewSequence().Append(startedTween), std::logic_error);
    seq.Kill();
    EXPECT_FALSE(step.IsActive());
}

TEST_F(TweenTest, ResetForgetsEverythingSilently) {
    int calls = 0;
    // This call would be due on the very next update, so a Reset that missed it would be noticed
    // at once.
    auto t = tween::DelayedCall(0, [&] { ++calls; }).OnKill([&] { ++calls; });
    Manager::Reset();
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Manager::DefaultEase(), Ease::OutQuad);
}

}  // namespace
