/*
 * Converts between screen pixels, design units and world units for laying out the UI. Where
 * isLongScreen holds, the design width stays 1080 and the height follows the screen's shape;
 * otherwise the height stays 1920 and the width follows. Canvas scaling and insets build on that
 * same choice. The bottom insets use the banner height stored by SetBannerYInPixel, and the
 * callbacks given to SetUIManagerLink supply the camera and the editor banner height, with
 * defaults when they are absent.
 */
#include "foundation/ScreenUtils.h"

#include "foundation/CalculatingUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/RectUtils.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace {

constexpr float kDesignWidth = 1080;
constexpr float kDesignHeight = 1920;
constexpr float kCameraSize = 5;
constexpr float kDefaultEditorBannerHeight = 150;

// Returned by reference, so SetUIManagerLink replaces the stored link as a whole: a callback left
// empty in the new link is gone, not kept from the old one.
ScreenUtils::UIManagerLink& link() {
    return engine::EngineContext::Store<ScreenUtils::UIManagerLink>();
}

// Pixels to design units.
float insetFactor() {
    // On a long 720x1600 screen gameHeight is 1600 * 1080 / 720 = 2400, so the factor is 1.5 and a
    // 40-pixel inset becomes 60 units.
    return ScreenUtils::gameHeight() / ScreenUtils::height();
}

bool bannerOn(bool isBannerFTUEAvailable, bool isRemoveAds) {
    return isBannerFTUEAvailable && !isRemoveAds;
}

float uiCameraSize() {
    // The linked camera comes first, then the engine's main camera, then the constant; both the
    // callback and its result may be null.
    const engine::Camera* camera = link().mainCamera ? link().mainCamera() : nullptr;
    if (!camera) camera = engine::Camera::main();
    return camera ? camera->orthographicSize() : kCameraSize;
}

}  // namespace

void ScreenUtils::SetUIManagerLink(UIManagerLink l) {
    link() = std::move(l);
}

float ScreenUtils::width() {
    return static_cast<float>(engine::Screen::width());
}

float ScreenUtils::height() {
    return static_cast<float>(engine::Screen::height());
}

bool ScreenUtils::portrait() {
    return height() > width();
}

float ScreenUtils::ratio() {
    return portrait() ? height() / width() : width() / height();
}

bool ScreenUtils::isLongScreen() {
    return ratio() > normalized;
}

float ScreenUtils::defScale(float lerp) {
    // From the normalized ratio upward the scale is fixed at 1; only squarer screens reach the
    // interpolation.
    if (ratio() >= normalized) return 1;
    return CalculatingUtils::SpecialLerp(1, ratio() / normalized, lerp, 0, 1);
}

float ScreenUtils::defScale2() {
    return isLongScreen() ? normalized / ratio() : 1.0f;
}

float ScreenUtils::gameHeight() {
    return isLongScreen() ? height() * kDesignWidth / width() : kDesignHeight;
}

float ScreenUtils::gameWidth() {
    // On a 1536x2048 screen that does not count as long this gives 1536 * 1920 / 2048 = 1440, and
    // deltaWidth is then 360.
    return isLongScreen() ? kDesignWidth : width() * kDesignHeight / height();
}

float ScreenUtils::deltaWidth() {
    return gameWidth() - (portrait() ? kDesignWidth : kDesignHeight);
}

int32_t ScreenUtils::MatchWidthOrHeight() {
    // 0 makes the scaler follow the width and 1 the height, the side that gameWidth or gameHeight
    // holds constant.
    return isLongScreen() ? 0 : 1;
}

void ScreenUtils::MatchWidthOrHeight(engine::CanvasScaler* scaler) {
    if (!scaler) throw LogUtils::CallerNullException("CanvasScaler", "MatchWidthOrHeight");
    scaler->SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(static_cast<float>(MatchWidthOrHeight()));
}

void ScreenUtils::MatchWidthOrHeight1080x1920(engine::CanvasScaler* scaler) {
    MatchWidthOrHeight(scaler);
    scaler->SetReferenceResolution({kDesignWidth, kDesignHeight});
}

void ScreenUtils::MatchWidthOrHeight(engine::Camera* camera) {
    if (!camera) throw LogUtils::CallerNullException("Camera", "MatchWidthOrHeight");
    if (width() == 0 || height() == 0 || !isLongScreen()) return;
    // In portrait the size grows in step with height / width, so the visible world width stays the
    // same and only the height gains. Other screens keep the size the camera already has.
    camera->SetOrthographicSize(ratio() * kCameraSize / normalized);
}

void ScreenUtils::ApplySafeArea(engine::RectTransform* rect) {
    const engine::Canvas* canvas = RectUtils::GetCanvas(rect);
    if (!canvas) return;
    const engine::Rect pixels = canvas->pixelRect();
    // An empty canvas has no fractions to compute; returning here avoids dividing by zero and
    // leaves the anchors alone.
    if (pixels.width == 0 || pixels.height == 0) return;
    const engine::Rect safe = engine::Screen::safeArea();
    // Anchors are fractions of the parent, so the safe area's pixel corners are divided by the
    // canvas's pixel size.
    rect->SetAnchorMin({safe.x / pixels.width, safe.y / pixels.height});
    rect->SetAnchorMax({(safe.x + safe.width) / pixels.width, (safe.y + safe.height) / pixels.height});
}

float ScreenUtils::editorBannerHeight() {
    try {
        if (link().editorBannerHeight) return link().editorBannerHeight();
    } catch (...) {
        // Whatever goes wrong while the UI manager is asked, the editor's default holds.
    }
    return kDefaultEditorBannerHeight;
}

void ScreenUtils::SetBannerYInPixel(float bannerYInPixel) {
    BannerYInPixel = bannerYInPixel;
    // The given y is the banner's top edge, measured from the screen's bottom: 200 with a 60-pixel
    // bottom inset stores a height of 140. Call this again when the safe area changes, since the
    // difference is not recomputed.
    BannerHeightInPixel = bannerYInPixel - safeAreaBottomInPixel();
}

float ScreenUtils::safeAreaBottomInPixel() {
    return engine::Screen::safeArea().y;
}

float ScreenUtils::BottomBannerAndSafeArea(bool isBannerFTUEAvailable, bool isRemoveAds) {
    const float safe = insetFactor() * safeAreaBottomInPixel();
    // The stored height excludes the safe area, so adding both counts it once: 60 + 140 pixels at
    // factor 1.5 give 300 units.
    return bannerOn(isBannerFTUEAvailable, isRemoveAds) ? safe + insetFactor() * BannerHeightInPixel : safe;
}

float ScreenUtils::BottomBannerAndSafeArea2(bool isBannerFTUEAvailable, bool isRemoveAds,
                                            bool alsoRemoveSafeAreaIfBannerOff) {
    if (!bannerOn(isBannerFTUEAvailable, isRemoveAds) && alsoRemoveSafeAreaIfBannerOff) return 0;
    return BottomBannerAndSafeArea(isBannerFTUEAvailable, isRemoveAds);
}

float ScreenUtils::BottomBanner(bool isBannerFTUEAvailable, bool isRemoveAds, float extraIfBannerOn) {
    if (!bannerOn(isBannerFTUEAvailable, isRemoveAds)) return 0;
    return insetFactor() * BannerHeightInPixel + extraIfBannerOn;
}

float ScreenUtils::TopSafeArea() {
    const engine::Rect safe = engine::Screen::safeArea();
    // The safe area's y counts from the bottom, so what remains above it is the top inset: 1600 -
    // 60 - 1460 = 80 pixels.
    return insetFactor() * (height() - safe.y - safe.height);
}

float ScreenUtils::DummyBannerHeight() {
    return editorBannerHeight() * insetFactor();
}

float ScreenUtils::WorldToUIFactor() {
    // An orthographic size is half the visible height, hence the doubling: 2400 units over 2 * 5
    // give 240 units per world unit. UIToWorldFactor is the reciprocal.
    return gameHeight() / (2 * uiCameraSize());
}

float ScreenUtils::UIToWorldFactor() {
    return 2 * uiCameraSize() / gameHeight();
}

bool ScreenUtils::IsMouseOutOfScreen() {
    const engine::Vector2 p = engine::Input::pointerPosition();
    // Positions exactly on an edge count as inside.
    return p.x < 0 || p.y < 0 || p.x > width() || p.y > height();
}
