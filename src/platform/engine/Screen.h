#pragma once

#include "platform/engine/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The display as the game sees it: size in pixels, density, the safe area (the part not covered by
// notches and rounded corners, in pixels from the lower-left corner) and the orientation. Until the
// window (or a test) says otherwise: a 1080 x 1920 portrait screen at 420 dpi, safe everywhere.
// Main thread only.
class Screen {
public:
    static int width();
    static int height();
    // Also makes the orientation follow the shape (portrait when height >= width).
    static void SetSize(int width, int height);
    static float dpi();
    static void SetDpi(float dpi);
    // The whole screen unless SetSafeArea chose a part.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    // Makes the safe area follow the whole screen again.
    static void ResetSafeArea();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    // Back to the defaults above.
    static void Reset();
};

}  // namespace engine
