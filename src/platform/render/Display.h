#pragma once

#include <functional>

#include "platform/render/Affine2D.h"

namespace engine {

class Renderer;

// Draws the scene into the current renderer once per frame, after LateUpdate. One frame:
// 1. the output is cleared to the main camera's background colour (dark grey without a camera);
// 2. the camera pass: sprites, world texts, particles and canvases drawn by a camera, by sorting order,
//    then farther first, then the order they were enabled;
// 3. overlay canvases, by sorting order, then hierarchy order.
// The canvases belong to the UI layer above this one, which hands in its part with SetUiPass.
// Main thread only.
class Display {
public:
    // The renderer frames go to (not owned; one that is destroyed is dropped); null stops drawing.
    // The screen's size is the renderer's.
    static void SetRenderer(Renderer* renderer);
    static Renderer* renderer();
    // Draws one frame into `renderer` now (BeginFrame to EndFrame).
    static void RenderFrame(Renderer& renderer);

    // The UI layer's part of a frame: `prepare` runs before anything is drawn (the canvases' layout,
    // which the camera pass draws from too), `drawOverlay` after the camera pass, with the map from
    // screen pixels to output pixels. Set once, when the program starts, by the UI layer.
    struct UiPass {
        std::function<void()> prepare;
        std::function<void(Renderer& renderer, const Affine2D& screenToPixels)> drawOverlay;
    };
    static void SetUiPass(UiPass pass);
};

}  // namespace engine
