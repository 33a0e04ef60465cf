#pragma once

#include "platform/engine/Math.h"
#include "support/EngineTest.h"

namespace engine {
class Canvas;
class SceneObject;
class Transform;
}  // namespace engine

// A scene test with an overlay canvas scaled to the 1080 x 1920 design size on the test's 1080 x 1920
// screen, so that design units are screen pixels, and helpers that place rectangles by their centre
// in design coordinates.
class UiTest : public EngineTest {
protected:
    void SetUp() override;

    // A rectangle anchored at its parent's lower-left corner (the canvas by default).
    engine::SceneObject* Box(const char* name, engine::Vector2 center, engine::Vector2 size,
                             engine::Transform* parent = nullptr);

    engine::SceneObject* canvasObject_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
};
