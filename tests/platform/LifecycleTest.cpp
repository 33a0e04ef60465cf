/*
 * Drives component hooks through scripted scene changes and whole frames, then compares which
 * hooks ran and in what order. Recorder and LateOnly append one "<label>.<hook>" line per hook to
 * a single namespace-wide list, which the fixture clears before each test and hands out through
 * take(). A test builds objects, usually drops the setup's events with a take(), steps frames or
 * calls the scene, and compares what the next take() returns. Leftover events would end up in the
 * next comparison, so the place of each take() matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"

using engine::Component;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;

namespace {

// One list for all components, so events of different objects keep their relative order. It
// outlives a single test, which is why SetUp clears it.
std::vector<std::string> events;

// Records each hook as "<label>.<hook>"; optional actions run inside Update or Start.
class Recorder : public Component {
    ENGINE_TYPE_NAME(Recorder)

public:
    explicit Recorder(std::string label = "r", int order = 0) : label_(std::move(label)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    // The actions run after the hook's own event is recorded, so whatever they cause appears later
    // in the list: an OnDestroy action that frees the parent gives "a.OnDestroy" first and
    // "p.OnDisable" after it.
    std::function<void()> onUpdate;
    std::function<void()> onStart;
    std::function<void()> onDestroy;

protected:
    void Awake() override { add("Awake"); }
    void OnEnable() override { add("OnEnable"); }
    void Start() override {
        add("Start");
        if (onStart) onStart();
    }
    void Update() override {
        add("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { add("LateUpdate"); }
    void FixedUpdate() override { add("FixedUpdate"); }
    void OnDisable() override { add("OnDisable"); }
    void OnDestroy() override {
        add("OnDestroy");
        if (onDestroy) onDestroy();
    }
    void OnApplicationPause(bool paused) override { add(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { add(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { add("Quit"); }

private:
    void add(const char* hook) { events.push_back(label_ + "." + hook); }
    std::string label_;
    int order_;
};

// Throws on every Update and records nothing itself, so a test sees it only through the log and
// through what the other components still do.
class Thrower : public Component {
    ENGINE_TYPE_NAME(Thrower)

protected:
    void Update() override { throw std::runtime_error("boom"); }
};

// Has only LateUpdate among the per-frame hooks.
class LateOnly : public Component {
    ENGINE_TYPE_NAME(LateOnly)

public:
    explicit LateOnly(std::string label) : label_(std::move(label)) {}

protected:
    void LateUpdate() override { events.push_back(label_ + ".LateUpdate"); }

private:
    std::string label_;
};

// Has no per-frame hook.
class Idle : public Component {
    ENGINE_TYPE_NAME(Idle)
};

class LifecycleTest : public EngineTest {
protected:
    // The base fixture is set up first and the list cleared after it, so a test starts with no
    // events from either the setup or the test before.
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
    }
    // Events recorded since the last call.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    // The events that do not come from the per-frame hooks.
    std::vector<std::string> takeLifecycle() {
        std::vector<std::string> out;
        for (auto& e : take()) {
            // The dot is part of each suffix, so "a.LateUpdate" does not match ".Update" and needs
            // its own check. The list is drained by take() all the same: the per-frame events
            // dropped here cannot be asked for afterwards.
            if (!e.ends_with(".Update") && !e.ends_with(".LateUpdate") && !e.ends_with(".FixedUpdate"))
                out.push_back(e);
        }
        return out;
    }
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, AddedComponentAwakesAtOnceAndStartsTickingNextFrame) {
    SceneObject* o = Scene::CreateObject("o");
    o->AddComponent<Recorder>("a");
    EXPECT_EQ(take(), (Events{"a.Awake", "a.OnEnable"}));
    // One frame is 1/60 s, about 0.0167 s, which is short of the 0.02 s fixed step, so this frame
    // has no FixedUpdate. Start runs here, just before the first Update, and not when the
    // component is added.
    StepFrames(1);
    EXPECT_EQ(take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));
    StepFrames(1);  // the second 1/60 s frame completes the first 0.02 s fixed step
    EXPECT_EQ(take(), (Events{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateTicksFromTheNextFrame) {
    SceneObject* o = Scene::CreateObject("o");
    auto* a = o->AddComponent<Recorder>("a");
    StepFrames(1);
    // The action clears itself after adding b, so the second frame does not add another one.
    a->onUpdate = [o, a] {
        o->AddComponent<Recorder>("b");
        a->onUpdate = nullptr;
    };
    take();
    StepFrames(1);
    // Adding b from inside a hook still awakes and enables it within the call, but its Start must
    // wait: "b.Start" here would mean it was started in the frame that added it.
    EXPECT_EQ(takeLifecycle(), (Events{"b.Awake", "b.OnEnable"}));
    StepFrames(1);
    const Events next = take();
    EXPECT_NE(std::find(next.begin(), next.end(), "b.Start"), next.end());
    EXPECT_NE(std::find(next.begin(), next.end(), "b.Update"), next.end());
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirstRegardlessOfCreation) {
    SceneObject* o = Scene::CreateObject("o");
    // Created in the order 10, -10, 0, so neither creation order nor its reverse gives the
    // expected -10, 0, 10.
    o->AddComponent<Recorder>("dispatcher", 10);
    o->AddComponent<Recorder>("source", -10);
    o->AddComponent<Recorder>("plain", 0);
    // The first frame also carries the Start events; it is run and dropped so that the comparison
    // sees an ordinary frame.
    StepFrames(1);
    take();
    StepFrames(1);
    Events updates;
    for (auto& e : take()) {
        if (e.ends_with(".Update")) updates.push_back(e);
    }
    EXPECT_EQ(updates, (Events{"source.Update", "plain.Update", "dispatcher.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    SceneObject* parent = Scene::CreateObject("parent");
    SceneObject* child = Scene::CreateObject("child", parent->transform());
    parent->SetActive(false);
    child->AddComponent<Recorder>("c");
    StepFrames(2);
    EXPECT_TRUE(take().empty());
    // The child's own flag is untouched by the parent's. Only the combined state is false, and
    // that is the one that holds back Awake.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(take(), (Events{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(take(), (Events{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(take(), (Events{"c.OnEnable"}));  // Awake runs once
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorUpdates) {
    SceneObject* o = Scene::CreateObject("o");
    // The object is switched off before the component is added, which leaves time to disable the
    // component before its Awake. On an active object AddComponent would already have run
    // OnEnable.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>("r");
    r->SetEnabled(false);
    o->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(take(), (Events{"r.Awake"}));
    r->SetEnabled(true);
    StepFrames(1);
    // Start was held back along with OnEnable: two frames passed while the component was disabled,
    // and it still starts only in the first frame after it is enabled.
    EXPECT_EQ(takeLifecycle(), (Events{"r.OnEnable", "r.Start"}));
    r->SetEnabled(false);
    EXPECT_EQ(take(), (Events{"r.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyMarksNowAndFreesAtTheEndOfTheFrame) {
    SceneObject* o = Scene::CreateObject("o");
    SceneObject* child = Scene::CreateObject("child", o->transform());
    child->AddComponent<Recorder>("c");
    Ref<SceneObject> ref = o;
    Ref<SceneObject> childRef = child;
    StepFrames(1);
    take();

    // The mark reaches the whole subtree within the call, but nothing is detached or freed yet, so
    // the raw pointers o and child stay usable up to the next StepFrames. After that only the Refs
    // may be asked.
    Scene::Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_EQ(o->childCount(), 1);
    StepFrames(1);
    EXPECT_EQ(take(), (Events{"c.OnDisable", "c.OnDestroy"}));  // no Update once marked
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(ref.IsDestroyed());
    EXPECT_EQ(Scene::rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateIsSafeForTheWalk) {
    SceneObject* o = Scene::CreateObject("o");
    auto* a = o->AddComponent<Recorder>("a");
    auto* b = o->AddComponent<Recorder>("b");
    auto* c = o->AddComponent<Recorder>("c");
    StepFrames(1);
    take();
    Ref<Component> bRef = b;
    // From inside its own Update, a frees b, which the walk has not reached yet, and then itself.
    // The walk must skip b, survive losing the component it is standing on, and still get to c.
    a->onUpdate = [&] {
        Scene::DestroyImmediate(b);
        Scene::DestroyImmediate(a);
    };
    StepFrames(1);
    const Events got = take();
    EXPECT_NE(std::find(got.begin(), got.end(), "b.OnDestroy"), got.end());
    EXPECT_EQ(std::find(got.begin(), got.end(), "b.Update"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "c.Update"), got.end());
    EXPECT_FALSE(bRef);
    EXPECT_EQ(o->componentCount(), 2);  // the transform and c
    EXPECT_EQ(o->GetComponent<Recorder>(), c);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    SceneObject* o = Scene::CreateObject("thrower");
    o->AddComponent<Thrower>();
    o->AddComponent<Recorder>("after");
    StepFrames(2);
    // One error for each of the two frames: a throw neither ends the frame nor stops the component
    // from being called again in the next one. The message names the type, the hook and the
    // object.
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "Exception in Thrower.Update on \"thrower\": boom"), 2);
    const Events got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "after.LateUpdate"), 2);
}

TEST_F(LifecycleTest, ApplicationNotificationsReachActiveComponentsOncePerChange) {
    Scene::CreateObject("on")->AddComponent<Recorder>("on");
    SceneObject* off = Scene::CreateObject("off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    take();
    // Repeating a state sends nothing, so the two SetPaused(true) calls give one "on.Pause" and
    // the two NotifyQuit calls one "on.Quit". The inactive object hears none of it.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(true);
    engine::Application::SetFocused(false);
    engine::Application::SetPaused(false);
    engine::Application::NotifyQuit();
    engine::Application::NotifyQuit();
    EXPECT_EQ(take(), (Events{"on.Pause", "on.Blur", "on.Resume", "on.Quit"}));
}

TEST_F(LifecycleTest, ReparentingFollowsTheNewParentsActiveState) {
    SceneObject* hidden = Scene::CreateObject("hidden");
    hidden->SetActive(false);
    SceneObject* o = Scene::CreateObject("o");
    o->AddComponent<Recorder>("r");
    take();
    // The object's own flag stays on; it is the inactive parent that disables it. Going back to
    // the root enables it again without a second Awake.
    o->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(take(), (Events{"r.OnDisable"}));
    o->transform()->SetParent(nullptr);
    EXPECT_EQ(take(), (Events{"r.OnEnable"}));
}

TEST_F(LifecycleTest, MovingAnObjectOutOfADestroyedParentKeepsIt) {
    SceneObject* doomed = Scene::CreateObject("doomed");
    SceneObject* saved = Scene::CreateObject("saved", doomed->transform());
    Scene::Destroy(doomed);
    // Leaving the marked parent before the frame ends clears the mark that came from it. The one
    // root left after the frame is the saved object, as doomed itself is freed.
    saved->transform()->SetParent(nullptr);
    EXPECT_FALSE(saved->IsDestroying());
    Ref<SceneObject> ref = saved;
    StepFrames(1);
    EXPECT_TRUE(ref);
    EXPECT_EQ(Scene::rootCount(), 1);
}

// A component is destroying exactly while its object is: marked with an ancestor, cleared when its
// object moves out from under it, and marked from the start when added to a marked object (which then
// runs none of its hooks and goes with the object).
TEST_F(LifecycleTest, ComponentsFollowTheirObjectsDestroyMark) {
    SceneObject* doomed = Scene::CreateObject("doomed");
    SceneObject* saved = Scene::CreateObject("saved", doomed->transform());
    auto* kept = saved->AddComponent<Recorder>("kept");
    StepFrames(1);
    Scene::Destroy(doomed);
    EXPECT_TRUE(kept->IsDestroying());
    auto* late = doomed->AddComponent<Recorder>("late");
    // Adding to a marked object still returns a component, not null, so callers can go on using
    // the pointer until the frame ends.
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->IsDestroying());
    // The raw pointer dangles once the frame has freed the object, so the check after StepFrames
    // goes through this Ref.
    const Ref<Component> lateRef = late;
    EXPECT_TRUE(doomed->transform()->IsDestroying());

    saved->transform()->SetParent(nullptr);
    EXPECT_FALSE(kept->IsDestroying());
    EXPECT_FALSE(saved->transform()->IsDestroying());
    StepFrames(1);
    const Events got = take();
    EXPECT_NE(std::find(got.begin(), got.end(), "kept.Update"), got.end());
    // No event at all may carry the "late." label, not even Awake or OnDestroy: a component that
    // never awoke has nothing to undo.
    EXPECT_EQ(
        std::count_if(got.begin(), got.end(), [](const std::string& e) { return e.starts_with("late."); }), 0)
        << testing::PrintToString(got);
    EXPECT_FALSE(lateRef);
}

TEST_F(LifecycleTest, OnDestroyThatFreesAnAncestorAtOnceRunsEveryHookOnce) {
    SceneObject* parent = Scene::CreateObject("parent");
    parent->AddComponent<Recorder>("p");
    SceneObject* child = Scene::CreateObject("child", parent->transform());
    auto* a = child->AddComponent<Recorder>("a");
    child->AddComponent<Recorder>("b");
    a->onDestroy = [parent] { Scene::DestroyImmediate(parent); };
    take();
    Scene::DestroyImmediate(child);
    // Both components of the child are disabled before either is destroyed. Then a.OnDestroy frees
    // the parent, whose hooks run nested inside that call, and only afterwards does the child's
    // teardown go on with b. The parent's teardown reaches the child a second time but must not
    // repeat its hooks.
    EXPECT_EQ(take(), (Events{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "p.OnDisable", "p.OnDestroy",
                              "b.OnDestroy"}));
    EXPECT_EQ(Scene::rootCount(), 0);
}

TEST_F(LifecycleTest, AnObjectBeingDestroyedIsNotEnabledAgain) {
    SceneObject* o = Scene::CreateObject("o");
    auto* r = o->AddComponent<Recorder>("r");
    Scene::Destroy(o);
    o->SetActive(false);
    o->SetActive(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    // Destroy records nothing by itself. The single OnDisable comes from SetActive(false); the
    // later SetActive(true) and SetEnabled calls leave no trace because the object is marked.
    EXPECT_EQ(take(), (Events{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    StepFrames(1);
    // The component is already disabled, so the end of the frame brings OnDestroy alone, without a
    // second OnDisable.
    EXPECT_EQ(take(), (Events{"r.OnDestroy"}));
}

TEST_F(LifecycleTest, OnDestroyMayDestroyOthersWithinTheSameFrame) {
    auto* a = Scene::CreateObject("a")->AddComponent<Recorder>("a");
    SceneObject* b = Scene::CreateObject("b");
    b->AddComponent<Recorder>("b");
    // b is marked while the end-of-frame destruction is already under way. It must still go in
    // that same pass, or one root would be left after a single frame.
    a->onDestroy = [b] { Scene::Destroy(b); };
    Scene::Destroy(a->sceneObject());
    StepFrames(1);
    EXPECT_EQ(Scene::rootCount(), 0);
}

}  // namespace

namespace {

// Each pass reaches only the components whose class has its hook; those without leave it after the
// first call, and freeing components in and out of the passes keeps the others in order.
TEST_F(LifecycleTest, EachPassReachesTheComponentsWithItsHookInOrder) {
    // Fixed steps of 0.02 s fall into some 1/60 s frames and not into others, so they are filtered
    // out to make the frames comparable.
    const auto perFrame = [&] {
        Events out;
        for (auto& e : take()) {
            if (!e.ends_with(".FixedUpdate")) out.push_back(e);
        }
        return out;
    };
    SceneObject* o = Scene::CreateObject("o");
    o->AddComponent<Recorder>("a");
    auto* idle = o->AddComponent<Idle>();
    auto* late = o->AddComponent<LateOnly>("late");
    o->AddComponent<Recorder>("b");
    // Each component gets its first calls in this frame, including those whose class lacks a hook.
    // The loop below checks the frames after that, when such components have left the pass.
    StepFrames(1);
    take();
    for (int frame = 0; frame < 2; ++frame) {
        StepFrames(1);
        EXPECT_EQ(perFrame(),
                  (Events{"a.Update", "b.Update", "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"}));
    }
    Scene::DestroyImmediate(idle);
    Scene::DestroyImmediate(late);
    // Added after b, so it runs last in LateUpdate, whereas the freed "late" ran between a and b.
    o->AddComponent<LateOnly>("late2");
    StepFrames(1);
    take();
    StepFrames(1);
    EXPECT_EQ(perFrame(),
              (Events{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "late2.LateUpdate"}));
    // The earlier LateOnly is gone, so this lookup finds "late2". Disabling it takes it out of the
    // pass without disturbing a and b, and enabling it brings it back at the end.
    o->GetComponent<LateOnly>()->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(perFrame(), (Events{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    o->GetComponent<LateOnly>()->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(perFrame(),
              (Events{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "late2.LateUpdate"}));
}

}  // namespace
