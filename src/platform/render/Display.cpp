/*
 * Draws the scene to the current renderer. SetRenderer stores it and, on its first call, hooks
 * drawing into the frame loop; RenderFrame then runs the UI's preparation, the sorted world
 * drawables and the overlay between BeginFrame and EndFrame.
 */
#include "platform/render/Display.h"

#include <algorithm>

#include "platform/engine/EngineContext.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

namespace {
Renderer* current = nullptr;

// A static inside a function is built on first use, so SetUiPass works even during static
// initialisation.
Display::UiPass& uiPass() {
    static Display::UiPass pass;
    return pass;
}

// The renderer outlives a reset of the engine, and so does the screen size it gives.
[[maybe_unused]] const bool kScreenKeepsTheRenderersSize = [] {
    EngineContext::AddResetHook([] {
        if (current) Screen::SetSize(current->width(), current->height());
    });
    return true;
}();

}  // namespace

void Display::SetUiPass(UiPass pass) {
    uiPass() = std::move(pass);
}

void Display::SetRenderer(Renderer* renderer) {
    static bool hooked = false;
    current = renderer;
    if (renderer) Screen::SetSize(renderer->width(), renderer->height());
    // One hook is enough: it reads `current` each frame, so a later renderer or null takes effect
    // without another.
    if (!hooked) {
        hooked = true;
        FrameLoop::AddHook(
            FramePhase::AfterLateUpdate,
            [] {
                if (current) RenderFrame(*current);
            },
            1000);
    }
}

Renderer* Display::renderer() {
    return current;
}

void Display::RenderFrame(Renderer& renderer) {
    const UiPass& ui = uiPass();
    if (ui.prepare) ui.prepare();
    const Camera* main = Camera::main();
    renderer.BeginFrame(main ? main->backgroundColor() : Color(0.12f, 0.12f, 0.14f, 1));
    const int w = renderer.width(), h = renderer.height();

    std::vector<WorldDrawable*> drawables;
    for (WorldDrawable* d : WorldDrawable::All()) {
        if (d->drawingCamera()) drawables.push_back(d);
    }
    // Stable, so drawables that DrawsBefore ranks equal keep their order from All().
    std::stable_sort(drawables.begin(), drawables.end(), WorldDrawable::DrawsBefore);
    for (WorldDrawable* d : drawables) {
        // Drawables may have different cameras, so the map is made for each; one left without a
        // camera by now is skipped.
        if (const Camera* camera = d->drawingCamera()) d->DrawWorld(renderer, camera->WorldToPixels(w, h));
    }

    const float sx = static_cast<float>(w) / static_cast<float>(Screen::width());
    const float sy = static_cast<float>(h) / static_cast<float>(Screen::height());
    // Flips y, as screen points count from the bottom. For an 800 x 600 screen on a 1600 x 1200
    // output, screen (0, 0) maps to (0, 1200) and (0, 600) to (0, 0).
    const Affine2D screenToPixels{sx, 0, 0, -sy, 0, static_cast<float>(h)};
    if (ui.drawOverlay) ui.drawOverlay(renderer, screenToPixels);
    renderer.EndFrame();
}

}  // namespace engine
