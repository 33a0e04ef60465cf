/*
 * Keeps the application's flags and records in one AppState held by EngineContext, and turns
 * changes of pause, focus and quit into Scene broadcasts. Quit only raises a flag for the runner
 * to poll; NotifyQuit does the announcing.
 */
#include "platform/engine/Application.h"

#include <optional>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = -1;
    std::vector<std::string> openedUrls;
    std::optional<std::string> lastSaveFailure;
    bool quitRequested = false;
    bool quitNotified = false;
    bool paused = false;
    bool focused = true;
};

AppState& state() {
    return EngineContext::Store<AppState>();
}

}  // namespace

int Application::targetFrameRate() {
    return state().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    state().targetFrameRate = framesPerSecond;
}

void Application::OpenURL(const std::string& url) {
    state().openedUrls.push_back(url);
    Log::Info("[Application] OpenURL: " + url);
}

const std::vector<std::string>& Application::openedUrls() {
    return state().openedUrls;
}

void Application::Quit() {
    state().quitRequested = true;
}

bool Application::IsQuitRequested() {
    return state().quitRequested;
}

void Application::NotifyQuit() {
    if (state().quitNotified) return;
    // Set before the broadcast, so a hook that calls back in here returns at once.
    state().quitNotified = true;
    Scene::broadcastQuit();
    Prefs::SaveIfChanged();
}

void Application::SetPaused(bool paused) {
    if (state().paused == paused) return;
    // Stored before the broadcast, so hooks that ask isPaused see the new value.
    state().paused = paused;
    Scene::broadcastPause(paused);
    // Saving after the broadcast includes preferences the hooks have just changed.
    if (paused) Prefs::SaveIfChanged();
}

bool Application::isPaused() {
    return state().paused;
}

void Application::SetFocused(bool focused) {
    if (state().focused == focused) return;
    state().focused = focused;
    Scene::broadcastFocus(focused);
}

bool Application::isFocused() {
    return state().focused;
}

void Application::SetLastSaveFailure(std::optional<std::string> reason) {
    state().lastSaveFailure = std::move(reason);
}

const std::optional<std::string>& Application::lastSaveFailure() {
    return state().lastSaveFailure;
}

// Replaces the state without telling components. It also clears quitNotified, so a later
// NotifyQuit broadcasts again.
void Application::Reset() {
    state() = AppState{};
}

}  // namespace engine
