/*
 * Switches a canvas to screen-space-camera rendering with the given camera, and throws on a null
 * canvas before changing anything.
 */
#include "ui/widgets/CanvasUtils.h"

#include "foundation/LogUtils.h"
#include "platform/ui/Canvas.h"

engine::Canvas* CanvasUtils::SetScreenSpaceCamera(engine::Canvas* canvas, engine::Camera* camera) {
    if (!canvas) throw LogUtils::CallerNullException("Canvas", "SetScreenSpaceCamera");
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    return canvas;
}
