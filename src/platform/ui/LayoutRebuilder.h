#pragma once

#include <cstdint>

#include "platform/engine/RectTransform.h"

namespace engine {

class SceneObject;

// Something that places rectangles in the layout pass: a layout group places its children, a
// content-size fitter sizes its own rectangle. Controllers register while enabled.
class LayoutController {
public:
    virtual ~LayoutController();
    // Works out what this object needs along `axis`, its children having done so already.
    virtual void CalculateLayout(RectTransform::Axis axis) { (void)axis; }
    // Sets rectangles along `axis`.
    virtual void ApplyLayout(RectTransform::Axis axis) = 0;
    // Whether something the layout depends on but is not told about (children added, removed,
    // reordered, switched on or off, or resized from outside; the own rectangle resized) differs
    // from what RecordInputs saw.
    virtual bool InputsChanged() const = 0;
    virtual void RecordInputs() = 0;

protected:
    LayoutController() = default;
    void RegisterController();
    void UnregisterController();

private:
    bool registered_ = false;
};

// Lays out rectangles in one pass when something changed, never every frame. A layout root is an
// object with a controller whose parent has no layout group; the pass lays out a root and every
// group below it that its groups place, widths first (children before parents, then parents place
// children), then heights the same way. Setters of layout settings, texts and images mark what they
// change; changes the pass is not told about are found by comparing each controller's inputs with
// what it saw at its last pass. The frame loop runs the pass before input routing and before
// drawing. Main thread only.
class LayoutRebuilder {
public:
    // The layout that `object` takes part in (as a controller or as a child of a group) is to be done
    // again at the next pass.
    static void MarkDirty(const SceneObject* object);
    // Lays out now the layout that `rect` takes part in, for code that reads sizes right after a
    // change.
    static void ForceRebuild(const RectTransform& rect);
    // Runs the layouts marked or changed since the last pass.
    static void RebuildPending();
    // Layout roots laid out since start-up, for tests and benchmarks.
    static uint64_t rebuildCount();

private:
    friend class LayoutController;
    static void add(LayoutController* controller);
    static void remove(LayoutController* controller);
};

}  // namespace engine
