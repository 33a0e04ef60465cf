#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/EngineContext.h"

namespace engine {
class Camera;
class CanvasScaler;
class RectTransform;
}  // namespace engine

// The screen's shape against the design resolution of 1080 x 1920 (portrait), the canvas scaler's
// match mode, the safe area and the space the bottom advertising banner takes. Sizes are the engine
// screen's pixels; "design units" are those of a canvas scaled to the design resolution, and insets
// go from pixels to design units by the factor gameHeight / screen height. A screen is long when its
// ratio is above 16:9. The queries divide by the screen's sides as they are (a zero side gives
// infinity or not-a-number); the operations that write leave their target as it is then. Main thread
// only.
class ScreenUtils {
    // The banner's place, kept until the engine is reset.
    struct Banner {
        float yInPixel = 0;
        float heightInPixel = 0;
    };

public:
    // 16/9 as a single-precision float.
    static constexpr float normalized = 16.0f / 9.0f;

    // The top edge of the bottom banner in pixels from the screen's bottom; 0 until set.
    static inline float& BannerYInPixel = engine::EngineContext::Store<Banner>().yInPixel;
    // BannerYInPixel minus the safe area's bottom edge: the banner's height above the safe area.
    static inline float& BannerHeightInPixel = engine::EngineContext::Store<Banner>().heightInPixel;

    // What the UI manager offers the screen utilities: its editor banner height and its main camera.
    // It sets them when it is made and clears them (empty functions) when it goes; a reset of the
    // engine clears them too.
    struct UIManagerLink {
        std::function<float()> editorBannerHeight;
        std::function<engine::Camera*()> mainCamera;
    };
    static void SetUIManagerLink(UIManagerLink link);

    static float width();
    static float height();
    static bool portrait();
    // The long side over the short side: at least 1 whatever the orientation.
    static float ratio();
    static bool isLongScreen();
    // 1 unless the screen is shorter than 16:9; then from 1 towards ratio / (16/9) by lerp.
    static float defScale(float lerp);
    // (16/9) / ratio on long screens, else 1.
    static float defScale2();
    // Design height and width of the screen: the width stays 1080 on long screens (and the height
    // grows), else the height stays 1920.
    static float gameHeight();
    static float gameWidth();
    // gameWidth minus 1080 in portrait, minus 1920 otherwise.
    static float deltaWidth();

    // 0 (match width) on long screens, else 1 (match height).
    static int32_t MatchWidthOrHeight();
    // Sets the scaler to scale with the screen size, matching as above.
    static void MatchWidthOrHeight(engine::CanvasScaler* scaler);
    // The same, with the reference resolution 1080 x 1920.
    static void MatchWidthOrHeight1080x1920(engine::CanvasScaler* scaler);
    // On long screens the camera's orthographic size becomes ratio x 5 / (16/9), so world objects keep
    // their width; otherwise (and for a screen with a zero side) it is left as it is.
    static void MatchWidthOrHeight(engine::Camera* camera);
    // Anchors the rectangle to the safe area as fractions of its canvas's pixel rectangle (offsets
    // kept); left as it is without a canvas or for a canvas of zero width or height.
    static void ApplySafeArea(engine::RectTransform* rect);

    // The UI manager's editor banner height; 150 without a UI manager or when reading it fails.
    static float editorBannerHeight();
    static float aproximatelyBannerHeightInPixel() { return BannerHeightInPixel; }
    // Stores BannerYInPixel and works out BannerHeightInPixel from the safe area.
    static void SetBannerYInPixel(float bannerYInPixel);
    static float safeAreaBottomInPixel();
    // The bottom inset in design units: the safe area's, plus the banner's when the banner is on (its
    // tutorial step passed and ads not removed).
    static float BottomBannerAndSafeArea(bool isBannerFTUEAvailable, bool isRemoveAds);
    // The same, but 0 when the banner is off and alsoRemoveSafeAreaIfBannerOff is set.
    static float BottomBannerAndSafeArea2(bool isBannerFTUEAvailable, bool isRemoveAds,
                                          bool alsoRemoveSafeAreaIfBannerOff);
    // The banner's height in design units plus extraIfBannerOn when the banner is on, else exactly 0.
    static float BottomBanner(bool isBannerFTUEAvailable, bool isRemoveAds, float extraIfBannerOn);
    // The top safe-area inset in design units.
    static float TopSafeArea();
    // editorBannerHeight in design units.
    static float DummyBannerHeight();
    // Design units per world unit of the UI manager's main camera (the scene's main camera without a UI
    // manager; an orthographic size of 5 with no camera at all), and the inverse.
    static float WorldToUIFactor();
    static float UIToWorldFactor();
    static float ConvertWorldToUI(float world) { return world * WorldToUIFactor(); }
    static float ConvertUIToWorld(float uiValue) { return uiValue * UIToWorldFactor(); }
    // The pointer lies outside [0, width] x [0, height].
    static bool IsMouseOutOfScreen();
};
