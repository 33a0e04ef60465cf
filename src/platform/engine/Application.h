#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The running application: its version and platform, frame-rate wish, the pause, focus and quit
// notifications (sent to components as OnApplicationPause, OnApplicationFocus, OnApplicationQuit),
// and opening addresses. Main thread only.
class Application {
public:
    static constexpr std::string_view kVersion = "1.4.0";

    static std::string_view version() { return kVersion; }
    // This build runs on a Linux desktop (a window or headless): not a phone, not an editor.
    static std::string_view platformName() { return "Linux"; }
    static bool isMobilePlatform() { return false; }
    static bool isEditor() { return false; }

    // Frames per second the window runner aims for; -1 (the default) for 60. The window also presents
    // in step with the display where it can (vsync). The headless runner ignores it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Records the address and logs "[Application] OpenURL: " + url. Nothing is started: no shell,
    // no browser. The addresses asked for are kept for tests.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls();

    // Asks the runner to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    // Sent by the runner as the application ends: OnApplicationQuit to every active component, once;
    // then the preferences are saved.
    static void NotifyQuit();

    // Reported by the window (or a test). A change reaches the components once; the same value again
    // is ignored. Going to the background also saves the preferences.
    static void SetPaused(bool paused);
    static bool isPaused();
    static void SetFocused(bool focused);
    static bool isFocused();

    // What the game tells the runner about saving the player's progress: why its last save failed,
    // none once one works again. The runner's exit status says that the game ended so.
    static void SetLastSaveFailure(std::optional<std::string> reason);
    static const std::optional<std::string>& lastSaveFailure();

    // Back to start-up values (not paused, focused, no quit, no addresses, frame rate -1, no save
    // failure).
    static void Reset();
};

}  // namespace engine
