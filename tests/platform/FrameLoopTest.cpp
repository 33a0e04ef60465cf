/*
 * Pins down what happens inside one frame and across frames: phase order, scaled and fixed time,
 * posted actions, routines, quitting and event dispatch. Components and hooks append labels to a
 * shared trace, and tests step a known number of frames and compare the trace or counters with
 * exact values. The expected numbers assume 60 frames per second and a fixed step of 0.02 s. Hooks
 * are registered with the loop itself, so the fixture keeps their ids and removes them after each
 * test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

using engine::FrameLoop;
using engine::FramePhase;
using engine::Scene;
using engine::Time;
using engine::Wait;

namespace {

// Shared by components and hooks and alive for the whole process, so SetUp has to empty it before
// each test.
std::vector<std::string> trace;

class Ticker : public engine::Component {
    ENGINE_TYPE_NAME(Ticker)

public:
    int fixedSteps = 0;

protected:
    void Start() override { trace.push_back("Start"); }
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
    // Counted instead of traced. During a fixed step deltaTime() must report the fixed 0.02 s, not
    // the length of the frame.
    void FixedUpdate() override {
        ++fixedSteps;
        EXPECT_TRUE(Time::inFixedTimeStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
};

class FrameLoopTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
    }
    void TearDown() override {
        // Hooks may capture locals of the test body that are already gone, so they must not stay
        // registered into another test.
        for (auto id : hooks_) FrameLoop::RemoveHook(id);
        EngineTest::TearDown();
    }
    void hook(FramePhase phase, std::string label, int order = 0) {
        hooks_.push_back(FrameLoop::AddHook(
            phase, [label] { trace.push_back(label); }, order));
    }
    std::vector<FrameLoop::HookId> hooks_;
};

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    Scene::CreateObject("o")->AddComponent<Ticker>();
    // Hooks are added in the reverse of the order they should run in, so the expected trace cannot
    // come from registration order. Within BeforeUpdate, -5 goes ahead of 5 although it was added
    // later.
    hook(FramePhase::AfterLateUpdate, "render");
    hook(FramePhase::AfterUpdate, "tween");
    hook(FramePhase::BeforeUpdate, "input-late", 5);
    hook(FramePhase::BeforeUpdate, "input", -5);
    engine::MainThread::Post([] { trace.push_back("posted"); });
    StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"posted", "Start", "input", "input-late", "Update", "tween",
                                               "LateUpdate", "render"}));
}

TEST_F(FrameLoopTest, TimeAdvancesByTheRunnerDeltaAndTheScale) {
    StepFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4f);
    EXPECT_NEAR(engine::Clock::NowUnixSeconds(), kStartUnixSeconds + 1.0, 1e-3);

    // At half scale the next 60 frames add 0.5 s to scaled time, giving 1.5, and a full second to
    // unscaled time, giving 2.0.
    Time::SetTimeScale(0.5f);
    StepFrames(60);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 120, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6f);

    // A stall is cut to maximumDeltaTime for the scaled clock only.
    Time::SetTimeScale(1);
    FrameLoop::Step(5.0);
    EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 5.0f, 1e-6f);
}

TEST_F(FrameLoopTest, FixedUpdateRunsOncePerFixedStepAndStopsWhenPaused) {
    auto* t = Scene::CreateObject("o")->AddComponent<Ticker>();
    StepFrames(61);  // Start on the first frame, then 60 frames = 1 s = 50 fixed steps
    EXPECT_EQ(t->fixedSteps, 50);
    // With a scale of zero no scaled time builds up, so 30 more frames yield no fixed step.
    Time::SetTimeScale(0);
    StepFrames(30);
    EXPECT_EQ(t->fixedSteps, 50);
}

// Adds a Ticker to its object in its first fixed step.
class Spawner : public engine::Component {
    ENGINE_TYPE_NAME(Spawner)

public:
    engine::Ref<Ticker> spawned;

protected:
    void FixedUpdate() override {
        // The check limits this to one Ticker, however many fixed steps follow.
        if (!spawned.IsSet()) spawned = sceneObject()->AddComponent<Ticker>();
    }
};

TEST_F(FrameLoopTest, AComponentMadeInAFixedStepTakesPartInTheNextOneOfTheSameFrame) {
    auto* spawner = Scene::CreateObject("o")->AddComponent<Spawner>();
    StepFrames(1);                     // Start
    FrameLoop::Step(3 * 0.02 + 1e-4);  // three fixed steps in one slow frame
    ASSERT_NE(spawner->spawned.Get(), nullptr);
    // The first of the three steps creates the Ticker, and the second and third reach it, hence 2.
    EXPECT_EQ(spawner->spawned->fixedSteps, 2);
}

TEST_F(FrameLoopTest, MainThreadQueueTakesPostsFromOtherThreadsAndDefersRepostsToTheNextFrame) {
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) engine::MainThread::Post([&] { ++ran; });
        });
    }
    // All posts must be in before the count is read: 4 threads times 250 make 1,000.
    for (auto& t : threads) t.join();
    EXPECT_EQ(ran, 0);  // never inside Post
    EXPECT_EQ(engine::MainThread::PendingCount(), 1000u);

    bool inner = false;
    // The outer action runs while the queue is being drained. Holding its inner post back a frame
    // keeps an action that reposts itself from looping forever.
    engine::MainThread::Post([&] {
        EXPECT_TRUE(engine::MainThread::IsMainThread());
        engine::MainThread::Post([&] { inner = true; });
    });
    StepFrames(1);
    EXPECT_EQ(ran, 1000);
    EXPECT_FALSE(inner);
    StepFrames(1);
    EXPECT_TRUE(inner);
    // launch::async forces a separate thread; a deferred call would run inside get() on this one
    // and report true.
    EXPECT_FALSE(std::async(std::launch::async, [] { return engine::MainThread::IsMainThread(); }).get());
}

TEST_F(FrameLoopTest, ExceptionsInHooksAndPostedActionsAreLogged) {
    // Shares a phase with the "after" hook below, whose entry in the trace proves that a throwing
    // hook does not stop those behind it.
    hooks_.push_back(
        FrameLoop::AddHook(FramePhase::AfterUpdate, [] { throw std::runtime_error("hook failed"); }));
    engine::MainThread::Post([] { throw std::runtime_error("action failed"); });
    hook(FramePhase::AfterUpdate, "after");
    // A nested Step must be rejected with a log line, which is why the frame count stays at 1.
    hooks_.push_back(FrameLoop::AddHook(FramePhase::AfterLateUpdate, [] { FrameLoop::Step(1); }));
    StepFrames(1);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_TRUE(HasLog("FrameLoop::Step called from inside a frame"));
    EXPECT_TRUE(HasLog("hook failed"));
    EXPECT_TRUE(HasLog("action failed"));
    EXPECT_EQ(trace, (std::vector<std::string>{"after"}));
}

TEST_F(FrameLoopTest, RoutinesResumeEachFrameOrAfterTheirWait) {
    auto* owner = Scene::CreateObject("o")->AddComponent<Ticker>();
    std::vector<int64_t> frames;
    int step = 0;
    owner->StartRoutine([&]() -> Wait {
        frames.push_back(Time::frameCount());
        // Each call advances one case: the first runs at frame 0, the second at frame 1, and the
        // third after the half-second wait, about 30 frames later. Done() then ends the routine,
        // so 40 frames leave exactly three entries.
        switch (step++) {
            case 0:
                return Wait::NextFrame();
            case 1:
                return Wait::Seconds(0.5f);
            default:
                return Wait::Done();
        }
    });
    EXPECT_EQ(frames, (std::vector<int64_t>{0}));  // first step inside the call
    StepFrames(40);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], 1);
    EXPECT_GE(frames[2], 31);  // 0.5 s after frame 1
    // One extra frame is allowed because 30 added float deltas may fall just short of 0.5.
    EXPECT_LE(frames[2], 32);
}

TEST_F(FrameLoopTest, RoutinesStopWithTheirOwnerAndOnRequest) {
    engine::SceneObject* o = Scene::CreateObject("o");
    auto* owner = o->AddComponent<Ticker>();
    int a = 0, b = 0;
    owner->StartRoutine([&] {
        ++a;
        return Wait::NextFrame();
    });
    const engine::RoutineId id = owner->StartRoutine([&] {
        ++b;
        return Wait::NextFrame();
    });
    StepFrames(2);
    owner->StopRoutine(id);
    StepFrames(2);
    // One step inside StartRoutine plus four frames make 5; the other routine is stopped after two
    // frames, at 3.
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 3);
    o->SetActive(false);
    StepFrames(2);
    o->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(a, 5);  // deactivation stopped it for good

    // Even a routine that finishes in its first step gets a nonzero id, because 0 is the answer
    // for one that could not start.
    EXPECT_NE(owner->StartRoutine([] { return Wait::Done(); }), 0u);
    o->SetActive(false);
    EXPECT_EQ(owner->StartRoutine([] { return Wait::NextFrame(); }), 0u);
    EXPECT_TRUE(HasLog("Cannot start a routine on the inactive component Ticker"));
}

}  // namespace

namespace {

class Quitter : public engine::Component {
    ENGINE_TYPE_NAME(Quitter)

public:
    int quits = 0;

protected:
    void Update() override {
        // Asks during the fifth frame, which still completes and is counted in the 5 that Run
        // returns.
        if (Time::frameCount() == 5) engine::Application::Quit();
    }
    void OnApplicationQuit() override { ++quits; }
};

TEST_F(FrameLoopTest, HeadlessRunStopsWhenQuitIsAskedAndSendsQuitOnce) {
    auto* q = Scene::CreateObject("q")->AddComponent<Quitter>();
    EXPECT_EQ(engine::HeadlessRunner::Run(100), 5);
    EXPECT_EQ(q->quits, 1);
    // Frame counting continues from 5, so three frames reach 8. The next call's condition is never
    // met, so it uses up its limit of 3 and ends at 11.
    EXPECT_TRUE(engine::HeadlessRunner::RunUntil([] { return Time::frameCount() == 8; }, 10));
    EXPECT_FALSE(engine::HeadlessRunner::RunUntil([] { return false; }, 3));
    EXPECT_EQ(Time::frameCount(), 11);
}

TEST(Event, RaiseWalksACopySoListenersMayUnsubscribe) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared before the first listener because that listener captures it by reference; the token
    // is filled in only once the second has subscribed.
    engine::Event<int>::Token second = 0;
    event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Unsubscribe(second);
        event.Subscribe([&](int) { calls.push_back("late"); });
    });
    second = event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Raise(1);
    // The second listener is removed during this raise but still called, and the one added
    // meanwhile has to wait for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
    // Each raise adds one "late" listener, so the first listener and two late ones remain.
    // Unsubscribing the stale token again changed nothing.
    EXPECT_EQ(event.ListenerCount(), 3u);
}

}  // namespace
