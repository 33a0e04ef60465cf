#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlRenderer;

// The game's desktop window: portrait, resizable, with an accelerated renderer when one is available
// (SDL's software renderer otherwise), asked to present in step with the display (vsync). PumpEvents hands
// mouse, touch, keys and typed text to InputFeed and keeps the screen size in step with the window. Main
// thread only.
class Window {
public:
    // Null, with the reason in `error`, when no display can be opened.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();

    SdlRenderer& renderer() const { return *renderer_; }
    // Whether the renderer was made to present in step with the display (it may still not wait).
    bool vsync() const { return vsync_; }
    // Feeds pending events to the input; false once the window was asked to close.
    bool PumpEvents();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool vsync_ = false;
};

}  // namespace engine
