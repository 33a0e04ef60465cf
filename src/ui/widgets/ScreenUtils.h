#pragma once

#include <cstdint>

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine

// The screen's shape against the design resolution of 1080 x 1920 (portrait), the canvas scalers'
// matching mode and the safe area. Sizes are the engine's screen pixels. Main thread only.
class ScreenUtils {
public:
    // The design ratio, 16/9.
    static constexpr float normalized = 16.0f / 9.0f;

    // Long side over short side.
    static float ratio();
    // Longer than the design (ratio strictly above 16/9).
    static bool isLongScreen();
    // 0 (match width) on long screens, 1 (match height) otherwise.
    static int32_t MatchWidthOrHeight();
    // Makes the scaler scale with the screen size, matching as above.
    static void MatchWidthOrHeight(engine::CanvasScaler* scaler);
    // Sets the rectangle's anchors to the screen's safe area as fractions of its canvas's pixel
    // rectangle (the screen when it is on no canvas); offsets are left as they are.
    static void ApplySafeArea(engine::RectTransform* rect);
};
