#pragma once

#include <functional>
#include <string>

// The kit's questions to the platform: display density and dots per inch, the locale's country, the
// advertising identifier's limited-tracking state and the screen size, plus sound and fullscreen-ad
// hooks that have nothing to do on this platform. Main thread only.
class NativeHelper {
public:
    // The display density (1.0 for 160 dpi). A screen that reports 0 dpi or less reads as 160 dpi.
    static float GetDeviceNativeScale();
    // The screen's dots per inch, 160 when the screen reports 0 or less (or nothing readable).
    static float GetDeviceDpi();
    // The country of the user's locale ("AT" for de_AT); empty when the locale names none.
    static std::string GetCountryCode();
    // The English name of that country's region ("United States"); empty for an empty or unknown code.
    static std::string GetCountry();
    // Calls back at once with true when ad tracking is limited or cannot be determined: unless the
    // advertising-id query worked, gave an identifier and tracking is enabled. Logs the tracking state
    // and the query's error, never the identifier.
    static void RequestIsLimitedAdTracking(const std::function<void(bool limited)>& callback);
    // The screen size in pixels.
    static float GetDeviceScreenSizeHorizontal();
    static float GetDeviceScreenSizeVertical();

    static std::string getIDFA() { return {}; }
    static std::string getIDFV() { return {}; }
    static bool IsMuted() { return false; }
    static bool IsCheckingSoundSwitch() { return false; }
    static void CheckSoundSwitchStatus() {}
    static void InitAdClosedObserver() {}
    static void StartPlayingFullscreenAd() {}
    static void FullScreenAdClosed() {}
    static bool IsFullScreenAdNativeClosed() { return false; }
};

// Performance traces: nothing on this platform.
class PerformanceMonitor {
public:
    static void StartPMTrace(const std::string&) {}
    static void StopPMTrace(const std::string&) {}
    static void SetPMTraceAttribute(const std::string&, const std::string&, const std::string&) {}
    static void IncrementPMTraceMetric(const std::string&, const std::string&, long) {}
};
