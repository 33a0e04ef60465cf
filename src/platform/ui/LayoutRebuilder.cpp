/*
 * Collects objects marked dirty and controllers whose inputs changed, finds the layout root of
 * each, and lays those roots out at two points of the frame. Marks and registered controllers sit
 * in one shared state; RebuildPending turns them into roots through RootOf, and Rebuild runs
 * Calculate and then Apply over the tree, first for widths, then for heights. Inputs are recorded
 * only after both axes, so the sizes the pass itself has set are part of what the next comparison
 * starts from.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/engine/EngineContext.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

namespace {

struct RebuilderState {
    // Raw pointers: each controller takes itself out in its destructor at the latest, so no entry
    // outlives its controller.
    std::vector<LayoutController*> controllers;
    std::vector<Ref<SceneObject>> marked;
    uint64_t rebuilds = 0;
};

RebuilderState& State() {
    return EngineContext::Store<RebuilderState>();
}

bool Live(const Component* c) {
    return c && c->isActiveAndEnabled();
}

LayoutGroup* GroupOn(const SceneObject* object) {
    LayoutGroup* group = object ? object->GetComponent<LayoutGroup>() : nullptr;
    return Live(group) ? group : nullptr;
}

bool HasController(const SceneObject* object) {
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        if (dynamic_cast<LayoutController*>(c) && Live(c)) return true;
    }
    return false;
}

// The topmost object whose layout places `object`, or null when no layout does.
SceneObject* RootOf(const SceneObject* object) {
    // Climbs while the parent has a live group and keeps the last one reached. With groups A > B >
    // C and a text in C, the root is A; if B's group is disabled, the climb stops at C, which is
    // then a root of its own.
    SceneObject* root = nullptr;
    if (HasController(object)) root = const_cast<SceneObject*>(object);
    for (SceneObject* p = object->parent(); p && GroupOn(p); p = p->parent()) root = p;
    return root;
}

int Depth(const SceneObject* object) {
    int depth = 0;
    for (; object; object = object->parent()) ++depth;
    return depth;
}

void Calculate(SceneObject* object, RectTransform::Axis axis) {
    LayoutGroup* group = GroupOn(object);
    if (!group) return;
    // Children come first because a group's needs are worked out from those of its children.
    for (RectTransform* child : group->layoutChildren()) Calculate(child->sceneObject(), axis);
    group->CalculateLayout(axis);
}

void Apply(SceneObject* object, RectTransform::Axis axis, std::vector<LayoutController*>& visited) {
    // A fitter sizes the object before its group places the children inside it.
    LayoutGroup* group = nullptr;
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        auto* controller = dynamic_cast<LayoutController*>(c);
        if (!controller || !Live(c)) continue;
        if (auto* g = dynamic_cast<LayoutGroup*>(c)) {
            // The group is held back until the object's other controllers have run, since it
            // places children inside the size they set. Only the first live group counts.
            if (!group) group = g;
            continue;
        }
        controller->ApplyLayout(axis);
        visited.push_back(controller);
    }
    if (!group) return;
    group->ApplyLayout(axis);
    visited.push_back(group);
    for (RectTransform* child : group->layoutChildren()) Apply(child->sceneObject(), axis, visited);
}

void Rebuild(SceneObject* root) {
    std::vector<LayoutController*> visited;
    for (RectTransform::Axis axis : {RectTransform::Axis::Horizontal, RectTransform::Axis::Vertical}) {
        Calculate(root, axis);
        Apply(root, axis, visited);
    }
    for (LayoutController* c : visited) c->RecordInputs();
    ++State().rebuilds;
}

}  // namespace

LayoutController::~LayoutController() {
    UnregisterController();
}

void LayoutController::RegisterController() {
    if (registered_) return;
    registered_ = true;
    LayoutRebuilder::add(this);
}

void LayoutController::UnregisterController() {
    if (!registered_) return;
    registered_ = false;
    LayoutRebuilder::remove(this);
}

void LayoutRebuilder::add(LayoutController* controller) {
    State().controllers.push_back(controller);
    static bool hooked = false;
    // Hooks are added once, at the first registration, however many controllers follow.
    if (!hooked) {
        hooked = true;
        // After the canvases size their roots, before input routing uses the rectangles.
        FrameLoop::AddHook(
            FramePhase::BeforeUpdate, [] { RebuildPending(); }, -900);
        // After the frame's scripts changed things, before drawing.
        FrameLoop::AddHook(
            FramePhase::AfterLateUpdate, [] { RebuildPending(); }, 990);
    }
}

void LayoutRebuilder::remove(LayoutController* controller) {
    std::erase(State().controllers, controller);
}

void LayoutRebuilder::MarkDirty(const SceneObject* object) {
    RebuilderState& s = State();
    // Without controllers there is nothing to lay out, so the mark is dropped. Only a repeat of
    // the last mark is filtered: A, A, B, A is stored as A, B, A, and the remaining duplicates go
    // when the roots are made unique.
    if (!object || s.controllers.empty()) return;
    if (!s.marked.empty() && s.marked.back().Get() == object) return;
    s.marked.emplace_back(const_cast<SceneObject*>(object));
}

void LayoutRebuilder::ForceRebuild(const RectTransform& rect) {
    if (SceneObject* root = RootOf(rect.sceneObject())) Rebuild(root);
}

void LayoutRebuilder::RebuildPending() {
    RebuilderState& s = State();
    // A layout can resize what another root depends on; a few rounds settle nested roots.
    for (int round = 0; round < 4; ++round) {
        std::vector<SceneObject*> roots;
        for (const Ref<SceneObject>& ref : s.marked) {
            if (SceneObject* o = ref.Get(); o && o->activeInHierarchy()) {
                if (SceneObject* root = RootOf(o)) roots.push_back(root);
            }
        }
        // Cleared before the rebuilds below, so marks they cause are kept for the next round.
        s.marked.clear();
        for (LayoutController* c : std::vector<LayoutController*>(s.controllers)) {
            const auto* component = dynamic_cast<const Component*>(c);
            if (Live(component) && c->InputsChanged()) {
                if (SceneObject* root = RootOf(component->sceneObject())) roots.push_back(root);
            }
        }
        if (roots.empty()) return;
        // Sorting by address only brings duplicates together for unique. The sort by depth then
        // puts outer roots before those nested deeper, whose rectangles they may still change.
        std::sort(roots.begin(), roots.end());
        roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
        std::stable_sort(roots.begin(), roots.end(),
                         [](const SceneObject* a, const SceneObject* b) { return Depth(a) < Depth(b); });
        for (SceneObject* root : roots) Rebuild(root);
    }
}

uint64_t LayoutRebuilder::rebuildCount() {
    return State().rebuilds;
}

}  // namespace engine
