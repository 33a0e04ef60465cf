/*
 * Turns the frame's touches and wheel movement into calls on pointer handlers. When a touch
 * begins, Route raycasts and fixes in a Gesture which objects own the press, the click and the
 * drag; later phases find that gesture by finger id and keep sending to those objects wherever the
 * pointer goes. Handlers are looked up again on the owning object at each delivery, so one
 * disabled in mid-gesture gets nothing more. The wheel needs no gesture and is routed afresh from
 * the pointer position.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>
#include <map>

#include "platform/engine/EngineContext.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {

// Keeps objects, not handlers, and is made when a touch begins and erased when it ends or is
// cancelled.
struct Gesture {
    Ref<SceneObject> press;  // took down, gets up
    Ref<SceneObject> click;  // would take the click
    Ref<SceneObject> drag;   // would take (or took) the drag
    bool dragging = false;
    bool dragHeardPress = false;  // the drag's handler got down apart from the pressed object
    Vector2 pressPosition, lastPosition;
};

// Every frame, once the frame's input is applied.
[[maybe_unused]] const FrameLoop::HookId kRouting = FrameLoop::AddHook(
    FramePhase::BeforeUpdate, [] { PointerRouter::Route(); }, Input::kBeginFrameOrder + 1);

struct GestureStore {
    std::map<int, Gesture> byPointer;
};

std::map<int, Gesture>& Gestures() {
    return EngineContext::Store<GestureStore>().byPointer;
}

// The handler for `kind` on the object itself (not its ancestors).
PointerHandler* HandlerOn(SceneObject* object, PointerHandler::Events kind) {
    // With several matching components on one object, the first in component order gets the event
    // and the others do not.
    if (!object || !object->activeInHierarchy()) return nullptr;
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (handler && c->enabled() && (handler->pointerEvents() & kind)) return handler;
    }
    return nullptr;
}

const char* HookName(PointerHandler::Events kind) {
    switch (kind) {
        case PointerHandler::kDown:
            return "OnPointerDown";
        case PointerHandler::kUp:
            return "OnPointerUp";
        case PointerHandler::kClick:
            return "OnPointerClick";
        case PointerHandler::kBeginDrag:
            return "OnBeginDrag";
        case PointerHandler::kDrag:
            return "OnDrag";
        case PointerHandler::kEndDrag:
            return "OnEndDrag";
        case PointerHandler::kScroll:
            return "OnScroll";
    }
    return "pointer handler";
}

// Calls one handler, guarded as lifecycle hooks are: a handler that throws is logged with its
// component and object, and the other pointers of the frame are still routed.
void Call(PointerHandler* h, PointerHandler::Events kind, const PointerEvent& e) {
    // PointerHandler is not a Component by itself, hence the cast. A handler that is no component
    // has nothing to be logged under and is called directly, without the guard.
    auto* component = dynamic_cast<Component*>(h);
    const auto call = [h, kind, &e] {
        switch (kind) {
            case PointerHandler::kDown:
                h->OnPointerDown(e);
                break;
            case PointerHandler::kUp:
                h->OnPointerUp(e);
                break;
            case PointerHandler::kClick:
                h->OnPointerClick(e);
                break;
            case PointerHandler::kBeginDrag:
                h->OnBeginDrag(e);
                break;
            case PointerHandler::kDrag:
                h->OnDrag(e);
                break;
            case PointerHandler::kEndDrag:
                h->OnEndDrag(e);
                break;
            case PointerHandler::kScroll:
                h->OnScroll(e);
                break;
        }
    };
    if (component) {
        Scene::RunGuarded(component, HookName(kind), call);
    } else {
        call();
    }
}

void Send(const Ref<SceneObject>& target, PointerHandler::Events kind, const PointerEvent& e) {
    if (PointerHandler* h = HandlerOn(target.Get(), kind)) Call(h, kind, e);
}

// The handler that would take the drag, when it also takes `kind`.
PointerHandler* DragHandlerTaking(const Ref<SceneObject>& drag, PointerHandler::Events kind) {
    // The mask is tested on the very handler that takes begin drag; another component on the same
    // object that takes only `kind` does not count.
    PointerHandler* h = HandlerOn(drag.Get(), PointerHandler::kBeginDrag);
    return h && (h->pointerEvents() & kind) ? h : nullptr;
}

Ref<SceneObject> Owner(SceneObject* from, PointerHandler::Events kind) {
    SceneObject* owner = nullptr;
    PointerRouter::FindHandler(from, kind, &owner);
    return owner;
}

}  // namespace

float PointerRouter::DragThreshold() {
    // Scales with screen height but never drops below 10 pixels: a height of 960 or less gives 10,
    // 1920 gives 20.
    return 10.0f * std::max(1.0f, static_cast<float>(Screen::height()) / 960.0f);
}

PointerHandler* PointerRouter::FindHandler(SceneObject* object, PointerHandler::Events kind,
                                           SceneObject** owner) {
    for (SceneObject* o = object; o; o = o->parent()) {
        if (PointerHandler* h = HandlerOn(o, kind)) {
            if (owner) *owner = o;
            return h;
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

Graphic* PointerRouter::RaycastAll(Vector2 screen) {
    std::vector<Canvas*> camera, overlay = Canvas::OverlayCanvases();
    for (Canvas* c : Canvas::DrawingCanvases()) {
        if (std::find(overlay.begin(), overlay.end(), c) == overlay.end()) camera.push_back(c);
    }
    // Sorted into drawing order and then walked backwards, so the canvas drawn last, which is on
    // top, is asked first.
    std::stable_sort(camera.begin(), camera.end(), WorldDrawable::DrawsBefore);
    for (auto it = overlay.rbegin(); it != overlay.rend(); ++it) {
        if (Graphic* g = (*it)->Raycast(screen)) return g;
    }
    for (auto it = camera.rbegin(); it != camera.rend(); ++it) {
        if (Graphic* g = (*it)->Raycast(screen)) return g;
    }
    return nullptr;
}

void PointerRouter::Route() {
    auto& gestures = Gestures();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        PointerEvent e;
        e.pointerId = t.fingerId;
        e.position = t.position;
        if (t.phase == TouchPhase::Began) {
            Graphic* hit = RaycastAll(t.position);
            SceneObject* from = hit ? hit->sceneObject() : nullptr;
            Gesture g;
            // The three owners are found separately and may differ. For a button inside a scroll
            // view, the button can own press and click while the scroll view owns the drag.
            g.press = Owner(from, PointerHandler::kDown);
            g.click = Owner(from, PointerHandler::kClick);
            g.drag = Owner(from, PointerHandler::kBeginDrag);
            g.pressPosition = g.lastPosition = t.position;
            // False when one object owns both press and drag, so that it does not hear down and up
            // twice.
            g.dragHeardPress = g.drag != g.press && DragHandlerTaking(g.drag, PointerHandler::kDown);
            gestures[t.fingerId] = g;
            e.pressPosition = t.position;
            Send(g.press, PointerHandler::kDown, e);
            if (g.dragHeardPress) {
                // Looked up again because the down handler called just before may have disabled
                // this one.
                if (PointerHandler* h = DragHandlerTaking(g.drag, PointerHandler::kDown))
                    Call(h, PointerHandler::kDown, e);
            }
            continue;
        }
        auto found = gestures.find(t.fingerId);
        // A touch whose beginning was not recorded, for instance because Reset ran since, is
        // ignored until it begins anew.
        if (found == gestures.end()) continue;
        Gesture& g = found->second;
        e.pressPosition = g.pressPosition;
        e.delta = t.position - g.lastPosition;
        // Distance is measured from the press, not from the last event. With a threshold of 10,
        // moves of 6 and then 5 in a straight line start the drag at 11, and the event's delta is
        // only the last 5.
        if (!g.dragging && g.drag && Vector2::Distance(t.position, g.pressPosition) >= DragThreshold()) {
            g.dragging = true;
            e.dragging = true;
            Send(g.drag, PointerHandler::kBeginDrag, e);
            // A drag taken by another object than the one pressed ends the press without a click.
            if (g.drag != g.click) g.click.Reset();
        }
        // Runs in the same pass as begin drag, so the movement that crosses the threshold is also
        // sent as the first drag. A pointer at rest sends none.
        if (g.dragging && e.delta != Vector2(0, 0)) {
            e.dragging = true;
            Send(g.drag, PointerHandler::kDrag, e);
        }
        g.lastPosition = t.position;
        // The closing order is up, click, end drag. A cancelled touch still gets up and, if
        // dragging, end drag, but no click.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            e.dragging = g.dragging;
            Send(g.press, PointerHandler::kUp, e);
            if (g.dragHeardPress) {
                if (PointerHandler* h = DragHandlerTaking(g.drag, PointerHandler::kUp))
                    Call(h, PointerHandler::kUp, e);
            }
            if (t.phase == TouchPhase::Ended && g.click) {
                Graphic* hit = RaycastAll(t.position);
                // Compares click owners, not the graphics hit, so press and release may land on
                // different children of one button. When the same object owns click and drag, a
                // click can follow a drag.
                if (Owner(hit ? hit->sceneObject() : nullptr, PointerHandler::kClick) == g.click) {
                    Send(g.click, PointerHandler::kClick, e);
                }
            }
            if (g.dragging) Send(g.drag, PointerHandler::kEndDrag, e);
            // Comes last because `g` refers to the entry being erased.
            gestures.erase(found);
        }
    }
    if (const Vector2 notches = Input::scrollDelta(); notches != Vector2(0, 0)) {
        PointerEvent e;
        e.position = e.pressPosition = Input::pointerPosition();
        e.scrollDelta = notches;
        Graphic* hit = RaycastAll(e.position);
        Send(Owner(hit ? hit->sceneObject() : nullptr, PointerHandler::kScroll), PointerHandler::kScroll, e);
    }
}

void PointerRouter::Reset() {
    // Open gestures are dropped without sending up or end drag to their owners.
    Gestures().clear();
}

}  // namespace engine
