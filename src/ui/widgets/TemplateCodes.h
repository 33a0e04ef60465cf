#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

// Two small shared animations.
class TemplateCodes {
public:
    // The notice's template (a canvas over every screen), its seconds on screen, the last of which it
    // fades, and how far it floats up (design units).
    static constexpr const char* kFlyTextTemplate = "SubViews/FlyText";
    static constexpr const char* kFlyTextName = "FlyText";
    static constexpr float kFlyTextSeconds = 2.2f, kFlyTextFade = 0.5f, kFlyTextRise = 120;

    // Scale from the current scale up to 1.2 (0.3 s) and back to 1 (0.3 s).
    static void ScalePing(engine::Transform* transform);
    // A short notice over the middle of the screen ("Purchase failed: UserCancelled"): it floats up a
    // little and fades, then goes. It takes no input. `temp` is the caller (not used).
    static void flyText(engine::Component* temp, const std::string& _text);
    // The text of the newest notice on the screen; empty when none is.
    static std::string ShownFlyText();
};
