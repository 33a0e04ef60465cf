#pragma once

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class CanvasUtils {
public:
    // Renders the canvas with the camera (screen-space-camera mode); returns the canvas.
    static engine::Canvas* SetScreenSpaceCamera(engine::Canvas* canvas, engine::Camera* camera);
};
