/*
 * Owns the tree of scene objects and drives their components through the frame. Activation runs
 * Awake and OnEnable and queues Start; runStarts calls Start and merges the started components
 * into three sorted passes, which the per-frame hooks walk. Destroy only marks and queues, and
 * runEndOfFrame frees the queue and then compacts the passes, so it must not run during a walk.
 * Hooks may create, move or free objects, so loops that call them use Refs, snapshots or indices
 * into lists whose entries are nulled, not erased.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

// What the per-frame passes read of a component.
struct ComponentPasses {
    static constexpr uint8_t kFixedUpdate = Component::kFixedUpdatePass, kUpdate = Component::kUpdatePass,
                             kLateUpdate = Component::kLatePass;
    // Filled in by runStarts before the component joins a pass, so that the walks need no TypeName
    // call per component and frame.
    static std::string_view typeName(const Component* c) { return c->typeName_; }
    // Whether the component's call of the pass's hook reached the default, which does nothing.
    static bool lacks(const Component* c, uint8_t pass) { return (c->lacksHooks_ & pass) != 0; }
};

namespace {

struct UpdateEntry {
    Component* component;  // null once the component is freed; compacted at the end of the frame
    int order;
    // Taken from lastSeq at start, so it is unique; forgetComponent also uses it to recognise the
    // entry once the pointer is null.
    uint64_t seq;
};

// Lower order first, then earlier start: (order 0, seq 9) comes after (0, 7) and before (10, 3).
// The binary search in forgetComponent and the merge in runStarts both need the lists sorted this
// way.
bool entryBefore(const UpdateEntry& a, const UpdateEntry& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
}

struct RoutineRecord {
    RoutineId id = 0;
    Ref<Component> owner;
    Routine step;
    // Only a mark, so that a step can stop itself or another routine during the walk; runRoutines
    // erases marked records when its walk is over.
    bool stopped = false;
    bool unscaled = false;
    double resumeAt = 0;      // time (scaled or not) at which it may resume
    int64_t resumeFrame = 0;  // first frame on which it may resume
};

// The started components that one per-frame hook reaches, in update order. A component leaves it when
// it is freed or when its class turns out not to have the hook; its entry is then null until the end
// of the frame.
struct UpdatePass {
    uint8_t bit;
    std::vector<UpdateEntry> entries;
    // Number of null entries; runEndOfFrame skips compacting a pass where it is 0.
    size_t dead = 0;
};

struct SceneState {
    UpdatePass fixedUpdates{ComponentPasses::kFixedUpdate, {}, 0};
    UpdatePass updates{ComponentPasses::kUpdate, {}, 0};
    UpdatePass lateUpdates{ComponentPasses::kLateUpdate, {}, 0};
    // Started during this frame; merged into the passes before the first one that includes them.
    std::vector<UpdateEntry> pendingUpdates;
    uint64_t lastSeq = 0;
    std::vector<Component*> startQueue;
    std::vector<Component*> starting;  // the batch whose Start is running
    // Refs, because an object may be freed by other means between Destroy and the end of the
    // frame.
    std::vector<Ref<Object>> destroyQueue;
    std::vector<std::unique_ptr<RoutineRecord>> routines;
    RoutineId lastRoutine = 0;
    // Counts frees, so that an exception handler knows whether the component it names may be gone.
    uint64_t frees = 0;
    // Declared last so that it is destroyed first, while the lists above still exist for the
    // components' destructors.
    std::vector<std::unique_ptr<SceneObject>> roots;
};

SceneState& state() {
    return EngineContext::Store<SceneState>();
}

void logHookError(const Component* component, bool mayBeFreed, std::string_view typeName, const char* hook,
                  const char* what) {
    std::string line = "[Engine] Exception in ";
    line.append(typeName).append(".").append(hook);
    // When the component may be gone, neither its name nor its pointer may be used; the type name
    // was obtained before the call.
    if (!mayBeFreed) line.append(" on \"").append(component->name()).append("\"");
    line.append(": ").append(what);
    Log::Error(line, mayBeFreed ? nullptr : component);
}

// Runs one lifecycle hook; an exception is logged and swallowed so that the frame goes on. The type
// name is taken before the call, as the component may be freed by it.
template <class F>
void invoke(Component* component, const char* hook, F&& f, std::string_view typeName = {}) {
    // Any free during the call changes the count, whichever object it concerned. The handler then
    // treats this component as possibly gone, which may cost a name in the log but never reads
    // freed memory.
    const uint64_t frees = state().frees;
    if (typeName.empty()) typeName = component->TypeName();
    try {
        f();
    } catch (const std::exception& e) {
        logHookError(component, state().frees != frees, typeName, hook, e.what());
    } catch (...) {
        logHookError(component, state().frees != frees, typeName, hook, "unknown exception");
    }
}

// Callbacks may add or remove components while the caller iterates, so it walks this copy; entries
// freed meanwhile read as null.
std::vector<Ref<Component>> componentSnapshot(const SceneObject* object) {
    std::vector<Ref<Component>> out;
    out.reserve(static_cast<size_t>(object->componentCount()));
    for (int i = 0; i < object->componentCount(); ++i) out.emplace_back(object->componentAt(i));
    return out;
}

// A child in the copy may since have moved to another parent, so a caller that cares must compare
// parent_ again.
std::vector<Ref<SceneObject>> childSnapshot(const SceneObject* object) {
    std::vector<Ref<SceneObject>> out;
    out.reserve(static_cast<size_t>(object->childCount()));
    for (int i = 0; i < object->childCount(); ++i) out.emplace_back(object->GetChild(i));
    return out;
}

// Visits a parent before its children, which reparent relies on. It walks the live child lists, so
// f must not change the hierarchy.
void forEachObject(SceneObject* object, const auto& f) {
    f(object);
    for (int i = 0; i < object->childCount(); ++i) forEachObject(object->GetChild(i), f);
}

}  // namespace

void Scene::RunGuarded(Component* component, const char* hook, const std::function<void()>& call) {
    invoke(component, hook, call);
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    return createObject(std::move(name), parent, false, true);
}

SceneObject* Scene::CreateUIObject(std::string name, Transform* parent) {
    return createObject(std::move(name), parent, true, true);
}

// The new object takes its inherited state from the parent: with active true under an inactive
// parent, activeSelf_ is true but activeInHierarchy_ is false. Under a parent marked for
// destruction it is marked too.
SceneObject* Scene::createObject(std::string name, Transform* parent, bool rect, bool active) {
    SceneObject* parentObject = parent ? parent->sceneObject() : nullptr;
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), rect));
    object->activeSelf_ = active;
    object->activeInHierarchy_ = active && (!parentObject || parentObject->activeInHierarchy_);
    object->setDestroyRequested(parentObject && parentObject->destroyRequested_);
    return adopt(std::move(object), parentObject);
}

SceneObject* Scene::adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject* raw = object.get();
    // Must precede siblingsOf, which picks the owning list by parent_.
    raw->parent_ = parent;
    siblingsOf(raw).push_back(std::move(object));
    return raw;
}

std::vector<std::unique_ptr<SceneObject>>& Scene::siblingsOf(const SceneObject* object) {
    return object->parent_ ? object->parent_->children_ : state().roots;
}

// Depth first in sibling order, so a parent wins over its descendants. An inactive object hides
// its whole subtree from the search; null when nothing matches.
SceneObject* Scene::Find(std::string_view name) {
    SceneObject* found = nullptr;
    auto search = [&](auto& self, SceneObject* o) -> void {
        if (found || !o->activeInHierarchy_) return;
        if (o->name() == name) {
            found = o;
            return;
        }
        for (const auto& child : o->children_) self(self, child.get());
    };
    for (const auto& root : state().roots) search(search, root.get());
    return found;
}

int Scene::rootCount() {
    return static_cast<int>(state().roots.size());
}

SceneObject* Scene::GetRoot(int index) {
    auto& roots = state().roots;
    if (index < 0 || static_cast<size_t>(index) >= roots.size())
        throw std::out_of_range("Scene::GetRoot index");
    return roots[static_cast<size_t>(index)].get();
}

// ---- activation ----

void Scene::propagateActive(SceneObject* object, bool active) {
    if (object->activeInHierarchy_ == active) return;
    // Set before any callback, so that a nested change shows up in the loops below. If an OnEnable
    // switches the object off again, the nested call sets false and disables the components, and
    // this outer call sees the mismatch and stops.
    object->activeInHierarchy_ = active;
    Ref<SceneObject> self = object;
    for (const auto& ref : componentSnapshot(object)) {
        // A callback may have turned the object back, or freed it.
        if (!self || object->activeInHierarchy_ != active) return;
        if (Component* c = ref.Get()) active ? activateComponent(c) : deactivateComponent(c);
    }
    for (const auto& child : childSnapshot(object)) {
        if (!self || object->activeInHierarchy_ != active) return;
        SceneObject* c = child.Get();
        // Skips a child that a callback moved elsewhere, and one that is switched off itself,
        // which stays inactive whatever its parent does.
        if (c && c->parent_ == object && c->activeSelf_) propagateActive(c, active);
    }
}

void Scene::activateComponent(Component* c) {
    if (c->IsDestroying()) return;
    if (!c->awakened_) {
        // Set before the call so that a nested activation cannot run Awake twice. Awake does not
        // depend on enabled_, which only enableComponent looks at, so a disabled component on an
        // active object is still awakened.
        c->awakened_ = true;
        if (c->receivesCallbacks_) {
            Ref<Component> ref = c;
            invoke(c, "Awake", [c] { c->Awake(); });
            if (!ref) return;
        }
    }
    enableComponent(c);
}

// May be called whenever one of the conditions changes: it does nothing until all of them hold,
// and live_ keeps OnEnable from running again without an OnDisable between.
void Scene::enableComponent(Component* c) {
    if (!c->receivesCallbacks_ || c->live_ || !c->enabled_ || !c->awakened_ ||
        !c->object_->activeInHierarchy_ || c->IsDestroying()) {
        return;
    }
    c->live_ = true;
    Ref<Component> ref = c;
    invoke(c, "OnEnable", [c] { c->OnEnable(); });
    // OnEnable may have freed or disabled the component. As started_ stays set, a later re-enable
    // brings another OnEnable but no second Start.
    if (ref && c->live_ && !c->started_) queueStart(c);
}

// Used when the object goes inactive or the component is being freed. disableComponent alone
// leaves the routines going.
void Scene::deactivateComponent(Component* c) {
    stopRoutinesOf(c);
    disableComponent(c);
}

void Scene::disableComponent(Component* c) {
    if (!c->live_) return;
    // Cleared before the hook, so a nested disable returns at once and each OnEnable is matched by
    // at most one OnDisable.
    c->live_ = false;
    invoke(c, "OnDisable", [c] { c->OnDisable(); });
}

void Scene::queueStart(Component* c) {
    // A component disabled and enabled again before runStarts is still in the queue and must not
    // enter it twice.
    if (c->startQueued_) return;
    c->startQueued_ = true;
    state().startQueue.push_back(c);
}

// Removes the raw pointers the lists hold to a component, so it must run before the memory goes.
// Start and pass entries are nulled instead of erased, because runStarts or a pass may be walking
// them by index.
void Scene::forgetComponent(Component* c) {
    auto& s = state();
    if (c->startQueued_) {
        std::replace(s.startQueue.begin(), s.startQueue.end(), c, static_cast<Component*>(nullptr));
        c->startQueued_ = false;
    }
    std::replace(s.starting.begin(), s.starting.end(), c, static_cast<Component*>(nullptr));
    if (c->inUpdateList_) {
        c->inUpdateList_ = false;
        // Entries copy order_ and updateSeq_ from the component, and nulled entries keep both, so
        // a binary search finds the slot even after its pointer was cleared.
        const UpdateEntry key{c, c->order_, c->updateSeq_};
        bool merged = false;
        for (UpdatePass* pass : {&s.fixedUpdates, &s.updates, &s.lateUpdates}) {
            auto& entries = pass->entries;
            auto it = std::lower_bound(entries.begin(), entries.end(), key, entryBefore);
            if (it == entries.end() || it->seq != c->updateSeq_) continue;
            merged = true;
            // The pointer is already null when the component left this pass for lacking the hook;
            // counting it again would make dead wrong.
            if (it->component == c) {
                it->component = nullptr;
                ++pass->dead;
            }
        }
        // Found in no pass, it may have been started in the batch that runStarts is still working
        // through, and then waits here. That loop walks starting, so erasing from this list does
        // not disturb it.
        if (!merged) std::erase_if(s.pendingUpdates, [c](const UpdateEntry& e) { return e.component == c; });
    }
}

// ---- hierarchy ----

void Scene::reparent(SceneObject* object, SceneObject* newParent, int index) {
    auto& from = siblingsOf(object);
    auto it = std::find_if(from.begin(), from.end(), [object](const auto& p) { return p.get() == object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    object->parent_ = newParent;
    auto& to = siblingsOf(object);
    // The index counts positions after the object was taken out: moving A to 2 within A, B, C
    // leaves B, C and gives B, C, A. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(to.size()));
    to.insert(to.begin() + index, std::move(owned));

    const bool inherited = newParent && newParent->destroyRequested_;
    forEachObject(object, [&](SceneObject* o) {
        // Marks are worked out anew from the top down. An object moved out of a doomed parent
        // loses the inherited mark, while one that Destroy was called on keeps its own and passes
        // it to its descendants.
        o->setDestroyRequested(o->destroyOwn_ || inherited || (o != object && o->parent_->destroyRequested_));
    });
    object->transform_->OnParentChanged();
    // Last, because it runs callbacks, which should find the tree links, the marks and the
    // transform already up to date.
    propagateActive(object, object->activeSelf_ && (!newParent || newParent->activeInHierarchy_));
}

void Scene::moveSibling(SceneObject* object, int index) {
    auto& siblings = siblingsOf(object);
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [object](const auto& p) { return p.get() == object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(owned));
}

// ---- destruction ----

void Scene::Destroy(Object* object) {
    if (!object) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        // Tests the object's own mark, not the inherited one: a child of a doomed parent is still
        // queued, so it is freed even if it moves out before the end of the frame.
        if (o->destroyOwn_) return;
        o->destroyOwn_ = true;
        forEachObject(o, [](SceneObject* d) { d->setDestroyRequested(true); });
        state().destroyQueue.emplace_back(o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (!c->receivesCallbacks_) {
            Log::Error("[Engine] Destroying a transform is not allowed; destroy its scene object instead", c);
            return;
        }
        if (c->destroyRequested_) return;
        c->destroyRequested_ = true;
        state().destroyQueue.emplace_back(c);
    }
}

// Frees before returning, so raw pointers to the object or its descendants dangle afterwards,
// while Refs read as null.
void Scene::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        freeObject(o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (!c->receivesCallbacks_) {
            Log::Error("[Engine] Destroying a transform is not allowed; destroy its scene object instead", c);
            return;
        }
        freeComponent(c);
    }
}

void Scene::freeObject(SceneObject* object) {
    // The whole subtree is flagged below, so a callback that destroys a descendant returns here,
    // and the descendant goes with its owner.
    if (object->freeing_) return;
    Ref<SceneObject> self = object;
    forEachObject(object, [](SceneObject* o) {
        o->freeing_ = true;
        o->setDestroyRequested(true);
    });
    // On each object the components are all deactivated first, then all get OnDestroy, and only
    // then come the children. No memory of this subtree is released by this step itself.
    auto notify = [](auto& recurse, SceneObject* o) -> void {
        Ref<SceneObject> ref = o;
        const auto components = componentSnapshot(o);
        for (const auto& c : components) {
            if (c) deactivateComponent(c.Get());
        }
        for (const auto& c : components) {
            if (Component* raw = c.Get()) notifyDestroy(raw);
        }
        if (!ref) return;
        for (const auto& child : childSnapshot(o)) {
            if (child) recurse(recurse, child.Get());
        }
    };
    notify(notify, object);
    // A callback may have freed the object through an ancestor.
    if (!self) return;
    // Looked up only now, since a callback may have moved the object to another parent.
    auto& siblings = siblingsOf(object);
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [object](const auto& p) { return p.get() == object; });
    // Taken out of the list before it is deleted, so that destructors run when the sibling list is
    // whole again.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    ++state().frees;
    owned.reset();
}

void Scene::freeComponent(Component* c) {
    if (c->freeing_) return;
    c->freeing_ = true;
    c->destroyRequested_ = true;
    Ref<Component> ref = c;
    deactivateComponent(c);
    if (ref) notifyDestroy(c);
    // A callback may have freed the component along with its object.
    if (!ref) return;
    auto& components = c->object_->components_;
    auto it = std::find_if(components.begin(), components.end(), [c](const auto& p) { return p.get() == c; });
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
    // Tells each invoke still on the stack that the component it holds may be gone.
    ++state().frees;
    owned.reset();
}

void Scene::notifyDestroy(Component* c) {
    // Once only, even when a callback frees an ancestor while this component's OnDestroy runs.
    if (!c->awakened_ || !c->receivesCallbacks_ || c->destroyNotified_) return;
    c->destroyNotified_ = true;
    invoke(c, "OnDestroy", [c] { c->OnDestroy(); });
}

void Scene::Reset() {
    // A frame's walks hold references and indices into the lists cleared below.
    if (FrameLoop::InFrame()) {
        Log::Error("[Engine] Scene::Reset called from inside a frame; ignored");
        return;
    }
    auto& s = state();
    // Callbacks of the freed objects may make new roots; a bounded number of rounds frees those too.
    for (int round = 0; round < 8 && !s.roots.empty(); ++round) {
        while (!s.roots.empty()) freeObject(s.roots.back().get());
    }
    // What is left are Refs to freed objects, stopped routines and nulled entries. lastSeq and
    // lastRoutine go on counting, so a RoutineId kept from before cannot match a new routine.
    s.destroyQueue.clear();
    s.routines.clear();
    s.startQueue.clear();
    s.starting.clear();
    for (UpdatePass* pass : {&s.fixedUpdates, &s.updates, &s.lateUpdates}) {
        pass->entries.clear();
        pass->dead = 0;
    }
    s.pendingUpdates.clear();
}

// ---- frame phases ----

void Scene::runStarts() {
    auto& s = state();
    // Components queued while these Starts run go into startQueue and wait for the next call.
    s.starting.swap(s.startQueue);
    for (size_t i = 0; i < s.starting.size(); ++i) {
        Component* c = s.starting[i];
        if (!c) continue;
        // Cleared before the checks, so that a component skipped for being disabled is queued
        // again when next enabled.
        c->startQueued_ = false;
        if (!c->live_ || c->started_ || c->IsDestroying()) continue;
        c->started_ = true;
        c->typeName_ = c->TypeName();
        // Read once per component; a later change of its ExecutionOrder would not move its
        // entries, whose sort order must stay fixed.
        c->order_ = c->ExecutionOrder();
        c->updateSeq_ = ++s.lastSeq;
        c->inUpdateList_ = true;
        // Entered before Start runs, so that forgetComponent finds the entry if Start frees the
        // component.
        s.pendingUpdates.push_back({c, c->order_, c->updateSeq_});
        invoke(c, "Start", [c] { c->Start(); });
    }
    s.starting.clear();
    if (s.pendingUpdates.empty()) return;
    std::sort(s.pendingUpdates.begin(), s.pendingUpdates.end(), entryBefore);
    for (UpdatePass* pass : {&s.fixedUpdates, &s.updates, &s.lateUpdates}) {
        auto& entries = pass->entries;
        const auto middle = static_cast<std::ptrdiff_t>(entries.size());
        // Each pass gets every started component; one without the hook leaves after its first
        // call. The merge is needed only when a new entry sorts before the last old one: (0, 3)
        // after (0, 1), (0, 2) is simply appended, while (-10, 3) has to move to the front.
        entries.insert(entries.end(), s.pendingUpdates.begin(), s.pendingUpdates.end());
        if (middle > 0 &&
            entryBefore(entries[static_cast<size_t>(middle)], entries[static_cast<size_t>(middle) - 1]))
            std::inplace_merge(entries.begin(), entries.begin() + middle, entries.end(), entryBefore);
    }
    s.pendingUpdates.clear();
}

namespace {
// Calls one per-frame hook on every started, live component of its pass in update order. Components
// started during the walk wait in pendingUpdates; freed ones leave a null entry, so indices stay valid.
// A component whose call reached the default hook leaves the pass.
template <class F>
void forEachUpdatable(UpdatePass& pass, const char* hook, F&& call) {
    auto& entries = pass.entries;
    // The components lie apart on the heap: asking for them a few entries ahead
    // keeps the walk from waiting on memory at each one.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i + kAhead < entries.size() && entries[i + kAhead].component) {
            // The component's first line holds its class, the next one its flags (its object's among
            // them, so that the walk does not read the object).
            const auto* ahead = reinterpret_cast<const char*>(entries[i + kAhead].component);
            __builtin_prefetch(ahead);
            // A prefetch is only a hint and does not fault, whatever lies at this address.
            __builtin_prefetch(ahead + 64);
        }
        Component* c = entries[i].component;
        // An inactive component keeps its entry and is called again once it is active.
        if (!c || !c->isActiveAndEnabled() || c->IsDestroying()) continue;
        invoke(
            c, hook, [&] { call(c); }, ComponentPasses::typeName(c));
        // Still this entry's component (not freed by the call) and without the hook: it leaves.
        if (entries[i].component == c && ComponentPasses::lacks(c, pass.bit)) {
            // Only this pass drops it; inUpdateList_ stays set, as the other passes may still hold
            // the component.
            entries[i].component = nullptr;
            ++pass.dead;
        }
    }
}
}  // namespace

void Scene::runFixedUpdate() {
    forEachUpdatable(state().fixedUpdates, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}

void Scene::runUpdate() {
    forEachUpdatable(state().updates, "Update", [](Component* c) { c->Update(); });
}

void Scene::runLateUpdate() {
    forEachUpdatable(state().lateUpdates, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void Scene::runEndOfFrame() {
    auto& s = state();
    // OnDestroy may ask for more destruction; a bounded number of rounds frees that in the same frame.
    for (int round = 0; round < 16 && !s.destroyQueue.empty(); ++round) {
        // Moved out so that Destroy calls made by callbacks fill a fresh queue for the next round.
        // Whatever is left after 16 rounds waits for the next call.
        auto batch = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (const auto& ref : batch) {
            Object* o = ref.Get();
            // A Ref to something already freed gives null, and both casts then fail, so it is
            // skipped.
            if (auto* object = dynamic_cast<SceneObject*>(o)) {
                freeObject(object);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                freeComponent(c);
            }
        }
    }
    for (UpdatePass* pass : {&s.fixedUpdates, &s.updates, &s.lateUpdates}) {
        if (pass->dead == 0) continue;
        // Keeps the remaining entries in order, so the passes stay sorted.
        std::erase_if(pass->entries, [](const UpdateEntry& e) { return e.component == nullptr; });
        pass->dead = 0;
    }
}

namespace {
template <class F>
void broadcast(const char* hook, F&& call) {
    // Collected before the first call, as the tree walk cannot bear changes. A component created
    // by a callback therefore misses this broadcast, and one that was disabled or freed is skipped
    // below.
    std::vector<Ref<Component>> targets;
    for (const auto& root : state().roots) {
        forEachObject(root.get(), [&](SceneObject* o) {
            for (int i = 0; i < o->componentCount(); ++i) {
                if (o->componentAt(i)->isActiveAndEnabled()) targets.emplace_back(o->componentAt(i));
            }
        });
    }
    for (const auto& ref : targets) {
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) invoke(c, hook, [&] { call(c); });
    }
}
}  // namespace

void Scene::broadcastPause(bool paused) {
    broadcast("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Scene::broadcastFocus(bool focused) {
    broadcast("OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Scene::broadcastQuit() {
    broadcast("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}

// ---- routines ----

namespace {
// Applies the wait a step returned; true when the routine goes on.
bool schedule(RoutineRecord& r, const Wait& wait) {
    if (wait.kind() == Wait::Kind::Done) return false;
    // Even Seconds(0) waits for the next frame. At frame 300 and time 12.0, Seconds(0.5) gives
    // resumeFrame 301 and resumeAt 12.5, and both must be reached.
    r.resumeFrame = Time::frameCount() + 1;
    r.unscaled = wait.unscaled();
    const double now = r.unscaled ? Time::unscaledTime() : Time::time();
    r.resumeAt = wait.kind() == Wait::Kind::Seconds ? now + wait.seconds() : now;
    return true;
}

void resume(RoutineRecord& r, Component* owner) {
    // Stays Done when the step throws, so a failing routine ends after being logged.
    Wait wait = Wait::Done();
    try {
        wait = r.step();
    } catch (const std::exception& e) {
        logHookError(owner, false, owner->TypeName(), "routine", e.what());
    } catch (...) {
        logHookError(owner, false, owner->TypeName(), "routine", "unknown exception");
    }
    // A stop requested during the step wins over the wait it returned.
    if (!r.stopped && !schedule(r, wait)) r.stopped = true;
}
}  // namespace

// Runs the first step before returning, so the owner learns the id only afterwards. A routine that
// ends in that step still returns a nonzero id; 0 means it was refused.
RoutineId Scene::startRoutine(Component* owner, Routine routine) {
    if (!owner->isActiveAndEnabled()) {
        Log::Error("[Engine] Cannot start a routine on the inactive component " +
                       std::string(owner->TypeName()) + " of \"" + owner->name() + "\"",
                   owner);
        return 0;
    }
    auto& s = state();
    auto record = std::make_unique<RoutineRecord>();
    record->id = ++s.lastRoutine;
    record->owner = owner;
    record->step = std::move(routine);
    // The record lives on the heap, so it stays in place when the step starts more routines and
    // the vector grows.
    RoutineRecord* r = record.get();
    s.routines.push_back(std::move(record));
    const RoutineId id = r->id;
    resume(*r, owner);
    return id;
}

// Ids start at 1, so 0 matches nothing, and neither does the id of a routine already removed.
void Scene::stopRoutine(RoutineId id) {
    for (auto& r : state().routines) {
        if (r->id == id) r->stopped = true;
    }
}

void Scene::stopRoutinesOf(const Component* owner) {
    for (auto& r : state().routines) {
        if (r->owner.Get() == owner) r->stopped = true;
    }
}

void Scene::runRoutines() {
    auto& routines = state().routines;
    // Routines started during the walk lie beyond this count; they have already run their first
    // step.
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *routines[i];
        if (r.stopped) continue;
        Component* owner = r.owner.Get();
        if (!owner || !owner->sceneObject()->activeInHierarchy()) {
            r.stopped = true;
            continue;
        }
        // Keeps a routine started or resumed earlier in this frame from taking a second step in
        // it.
        if (Time::frameCount() < r.resumeFrame) continue;
        if ((r.unscaled ? Time::unscaledTime() : Time::time()) < r.resumeAt) continue;
        resume(r, owner);
    }
    std::erase_if(routines, [](const auto& r) { return r->stopped; });
}

}  // namespace engine
