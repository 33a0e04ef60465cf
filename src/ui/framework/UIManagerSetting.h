#pragma once

namespace engine {
class TemplateProps;
}

// The UI manager's timing and backdrop values. Template keys: the field names with a small first
// letter ("customDefaultTransitionTime", ...).
struct UIManagerSetting {
    bool CustomDefaultTransitionTime = false;  // use DefaultTransitionTime instead of 0.3 s
    float DefaultTransitionTime = 0;           // seconds
    bool CustomTabFadeTime = false;            // use TabFadeTime for tab fades
    float TabFadeTime = 0;                     // seconds
    bool CustomPopUpBlackImageAlpha = false;   // use DefaultPopUpBlackImageAlpha instead of 0.6
    float DefaultPopUpBlackImageAlpha = 0;     // 0..1
    float EditorBannerHeight = 150;            // pixels, for the screen-layout utilities

    void Read(const engine::TemplateProps& props);
};
