#pragma once

#include "platform/engine/Math.h"

namespace engine {

class SceneObject;

// What a pointer event tells its handler. Positions are screen pixels from the bottom-left.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;          // movement since the previous event of this gesture
    Vector2 pressPosition;  // where the gesture started
    bool dragging = false;
    Vector2 scrollDelta;  // for scroll: wheel notches, y > 0 away from the user, x > 0 to the right
};

// A component that takes pointer events. The router sends each event to the first object, from the
// topmost raycast target under the pointer up through its ancestors, that has an enabled component
// handling that kind of event:
// - down on press, up on release (to the object that got down); the handler that would take the
//   drag gets them too when it takes them, so that a scroll view stops gliding under a finger that
//   lands on a button in its content;
// - click on release when the release lands on the object that would take a click at the press, and
//   no drag has begun that another object took;
// - begin drag once the pointer has moved past a small threshold, then drag on every move, then end
//   drag on release (all to the object that took begin drag);
// - scroll when the mouse wheel turns, at the mouse pointer.
class PointerHandler {
public:
    enum Events : unsigned {
        kDown = 1,
        kUp = 2,
        kClick = 4,
        kBeginDrag = 8,
        kDrag = 16,
        kEndDrag = 32,
        kScroll = 64,
    };

    virtual ~PointerHandler() = default;
    // The kinds this handler takes (a mask of Events).
    virtual unsigned pointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace engine
