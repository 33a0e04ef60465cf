/*
 * Exercises two ways of deferring code: tasks, whose work runs off the main thread and whose
 * continuations come back to it, and calls delayed by real time. The tests hold the main thread
 * themselves, so they can first assert that nothing has run yet, then step frames or wait, then
 * look at what the callbacks left in captured locals.
 */
#include "platform/sdk/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"
#include "platform/sdk/DelayedCalls.h"
#include "platform/sdk/SdkTest.h"

using engine::sdk::DelayedCalls;
using engine::sdk::NoResult;
using engine::sdk::Task;

class TaskTest : public SdkTest {};

TEST_F(TaskTest, WorkRunsInTheBackgroundAndTheContinuationOnTheMainThreadLater) {
    // Starts true so that the later EXPECT_FALSE also proves the work stored its answer; atomic
    // because another thread writes it.
    std::atomic<bool> workOnMain{true};
    auto task = Task<int>::Run([&] {
        workOnMain = engine::MainThread::IsMainThread();
        return 42;
    });
    bool continued = false;
    task.ContinueWithOnMainThread([&](const Task<int>& done) {
        EXPECT_TRUE(engine::MainThread::IsMainThread());
        EXPECT_FALSE(done.isFaulted());
        EXPECT_EQ(done.result(), 42);
        continued = true;
    });
    EXPECT_FALSE(continued);
    ASSERT_TRUE(WaitUntil([&] { return continued; }));
    EXPECT_FALSE(workOnMain);

    // A task that is already complete still continues on a later frame, not inside the call.
    bool again = false;
    task.ContinueWithOnMainThread([&](const Task<int>&) { again = true; });
    EXPECT_FALSE(again);
    StepFrames(1);
    EXPECT_TRUE(again);
}

TEST_F(TaskTest, AThrowingWorkFaultsTheTaskWithItsMessage) {
    auto task = Task<>::Run([] { throw std::runtime_error("disk on fire"); });
    std::string error;
    task.ContinueWithOnMainThread([&](const Task<>& done) {
        EXPECT_TRUE(done.isFaulted());
        error = done.error();
    });
    // An empty string doubles as "not yet continued", which works because the thrown message is
    // not empty.
    ASSERT_TRUE(WaitUntil([&] { return !error.empty(); }));
    EXPECT_EQ(error, "disk on fire");
}

TEST_F(TaskTest, OnlyTheFirstCompletionCounts) {
    Task<std::string>::Source source;
    source.SetResult("first");
    source.SetError("too late");
    source.SetResult("later");
    EXPECT_FALSE(source.task().isFaulted());
    EXPECT_EQ(source.task().result(), "first");
}

class DelayedCallsTest : public SdkTest {};

TEST_F(DelayedCallsTest, RunAfterTheirDelayInRealTimeNeverInTheFrameTheyWereMade) {
    std::vector<std::string> ran;
    // After one frame and 0.45 s this 0.5 s call is still waiting; the next 0.1 s carries it past
    // its delay.
    DelayedCalls::After(0.5, [&] { ran.push_back("half"); });
    DelayedCalls::After(0, [&] { ran.push_back("next"); });
    const auto cancelled = DelayedCalls::After(0.2, [&] { ran.push_back("cancelled"); });
    DelayedCalls::Cancel(cancelled);
    engine::Time::SetTimeScale(0);  // game time stopped: the delays still pass
    StepFrames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"next"});
    StepSeconds(0.45);
    EXPECT_EQ(ran.size(), 1u);
    StepSeconds(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "half"}));
    EXPECT_EQ(DelayedCalls::PendingCount(), 0u);
    // The scale is static state, so it goes back to 1 before the test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(DelayedCallsTest, AFrameLoopResetForgetsWaitingCalls) {
    bool ran = false;
    StepFrames(3);
    DelayedCalls::After(0.1, [&] { ran = true; });
    engine::FrameLoop::Reset();
    StepSeconds(1);
    EXPECT_FALSE(ran);
}
