/*
 * Holds the display values in a ScreenState kept by EngineContext; the getters and setters go
 * through state(), so they work on the same one.
 */
#include "platform/engine/Screen.h"

#include <optional>

#include "platform/engine/EngineContext.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

ScreenState& state() {
    return EngineContext::Store<ScreenState>();
}

}  // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}

void Screen::SetSize(int width, int height) {
    auto& s = state();
    s.width = width;
    s.height = height;
    // A square screen counts as portrait. This overwrites an orientation set earlier with
    // SetOrientation, so set that after the size.
    s.orientation = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

float Screen::dpi() {
    return state().dpi;
}
void Screen::SetDpi(float dpi) {
    state().dpi = dpi;
}

Rect Screen::safeArea() {
    const auto& s = state();
    // The fallback is worked out on each call, so it follows SetSize, whereas a chosen area keeps
    // its pixels.
    return s.safeArea ? *s.safeArea : Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSafeArea(Rect area) {
    state().safeArea = area;
}
void Screen::ResetSafeArea() {
    state().safeArea.reset();
}
ScreenOrientation Screen::orientation() {
    return state().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    state().orientation = orientation;
}
void Screen::Reset() {
    state() = ScreenState{};
}

}  // namespace engine
