/*
 * Opens an SDL window with a renderer and turns SDL's event queue into calls to InputFeed,
 * Application and Screen. Open takes the video subsystem, the window and the renderer in that
 * order, and the destructor gives them back in reverse, so once the Window object exists a failed
 * step only has to return. PumpEvents then drains the queue, turning positions into pixels with a
 * bottom-left origin, and ends by publishing the renderer's size to Screen.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <optional>
#include <string_view>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/SdlRenderer.h"

namespace engine {

namespace {
// Keys without an entry give nullopt and PumpEvents drops them; typed characters arrive separately
// as SDL_TEXTINPUT.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        default:
            return std::nullopt;
    }
}
}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    // Without this SDL also reports touches as mouse events, and a finger would arrive twice: as
    // pointer 0 and under its own id.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drivers that show nothing; without a real display there is no window to open.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        error = "only the \"" + std::string(driver) + "\" video driver is available";
        // No Window exists yet whose destructor would undo the init.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // Presenting in step with the display where it can; the loop's own deadlines pace it otherwise.
    SDL_Renderer* r = nullptr;
    constexpr Uint32 kVsync = SDL_RENDERER_PRESENTVSYNC;
    // The first combination that works wins, so an accelerated renderer without vsync is preferred
    // to a software one with it.
    for (const Uint32 flags : {SDL_RENDERER_ACCELERATED | kVsync, Uint32{SDL_RENDERER_ACCELERATED},
                               SDL_RENDERER_SOFTWARE | kVsync, Uint32{SDL_RENDERER_SOFTWARE}}) {
        if ((r = SDL_CreateRenderer(w->window_, -1, flags))) break;
    }
    if (!r) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // Asks the finished renderer, since the requested flag may not have been granted; a failed
    // query counts as no vsync and leaves info unread.
    w->vsync_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->renderer_ = std::make_unique<SdlRenderer>(r);
    Screen::SetSize(w->renderer_->width(), w->renderer_->height());
    SDL_StartTextInput();
    return w;
}

Window::~Window() {
    // Reset by hand because members are destroyed after this body, when the window the renderer
    // draws to would already be gone.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PumpEvents() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const int pw = renderer_->width(), ph = renderer_->height();
    // Window points to screen pixels, bottom-left origin.
    const auto toScreen = [&](float x, float y) {
        // In a 400x800 window drawn at 800x1600 pixels, (100, 200) becomes x = 100 * 800 / 400 =
        // 200 and y = 1600 - 200 * 1600 / 800 = 1200.
        return Vector2(x * pw / static_cast<float>(ww), ph - y * ph / static_cast<float>(wh));
    };
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Polling goes on, so events queued behind the quit are still delivered.
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    InputFeed::PointerDown(0, toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    InputFeed::PointerUp(0, toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                InputFeed::PointerMove(0, toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                // A flipped wheel reports negated values; this restores the usual sign.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                InputFeed::Scroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Gives ids 1 to 65536, keeping fingers apart from the mouse, which is pointer 0.
                const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
                // Touch positions are fractions of the window, so they scale by pixels directly,
                // without toScreen.
                const Vector2 p{e.tfinger.x * pw, ph - e.tfinger.y * ph};
                if (e.type == SDL_FINGERDOWN)
                    InputFeed::PointerDown(id, p);
                else if (e.type == SDL_FINGERUP)
                    InputFeed::PointerUp(id, p);
                else
                    InputFeed::PointerMove(id, p);
                break;
            }
            case SDL_KEYDOWN:
                if (auto key = KeyOf(e.key.keysym.sym)) {
                    if (e.key.repeat)
                        InputFeed::KeyRepeat(*key);
                    else
                        InputFeed::KeyDown(*key);
                }
                break;
            case SDL_KEYUP:
                if (auto key = KeyOf(e.key.keysym.sym)) InputFeed::KeyUp(*key);
                break;
            case SDL_TEXTINPUT:
                InputFeed::TextInput(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetPaused(false);
                break;
            default:
                break;
        }
    }
    // Read anew instead of reusing pw and ph, as the polled events may include a resize.
    Screen::SetSize(renderer_->width(), renderer_->height());
    return open;
}

}  // namespace engine
