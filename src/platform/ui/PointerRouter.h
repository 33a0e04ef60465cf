#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Graphic;
class SceneObject;

// Routes this frame's pointers to pointer handlers (see PointerHandler). Runs once per frame (a frame
// hook), right after Input applies the frame's events, before Update. Main thread only.
class PointerRouter {
public:
    // The topmost raycast target under a screen point over every canvas: overlay canvases by reverse
    // drawing order, then those drawn by a camera; null when none.
    static Graphic* RaycastAll(Vector2 screen);
    // The first object from `object` up that has an enabled handler for `kind`, and that handler.
    static PointerHandler* FindHandler(SceneObject* object, PointerHandler::Events kind,
                                       SceneObject** owner = nullptr);
    // Screen pixels a pointer must move before a drag begins.
    static float DragThreshold();

    static void Route();
    static void Reset();
};

}  // namespace engine
