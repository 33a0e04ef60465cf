/*
 * Derives the canvas matching mode from the screen's proportions and maps the safe area to
 * anchors. The screen size is read afresh on each call, so a caller has to call again after it
 * changes.
 */
#include "ui/widgets/ScreenUtils.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

float ScreenUtils::ratio() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Dividing the longer side by the shorter gives portrait and landscape the same result, never
    // below 1.
    return height > width ? height / width : width / height;
}

bool ScreenUtils::isLongScreen() {
    return ratio() > normalized;
}

int32_t ScreenUtils::MatchWidthOrHeight() {
    // 1080 x 2400 gives 2.22, above 1.78, hence 0; 1080 x 1920 gives exactly the design ratio,
    // which is not long, hence 1.
    return isLongScreen() ? 0 : 1;
}

void ScreenUtils::MatchWidthOrHeight(engine::CanvasScaler* scaler) {
    scaler->SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(static_cast<float>(MatchWidthOrHeight()));
}

void ScreenUtils::ApplySafeArea(engine::RectTransform* rect) {
    const engine::Rect area = engine::Screen::safeArea();
    const engine::Canvas* canvas = rect->sceneObject()->GetComponentInParent<engine::Canvas>(true);
    const engine::Rect pixels = canvas ? canvas->pixelRect()
                                       : engine::Rect{0, 0, static_cast<float>(engine::Screen::width()),
                                                      static_cast<float>(engine::Screen::height())};
    // A safe area at (0, 60) of 1080 x 2220 on a 1080 x 2400 canvas gives anchors (0, 0.025) to
    // (1, 0.95).
    rect->SetAnchorMin({area.x / pixels.width, area.y / pixels.height});
    rect->SetAnchorMax({(area.x + area.width) / pixels.width, (area.y + area.height) / pixels.height});
}
