#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

// Two small shared animations.
class TemplateCodes {
public:
    // Scale from the current scale up to 1.2 (0.3 s) and back to 1 (0.3 s).
    static void ScalePing(engine::Transform* transform);
    // Does nothing: the short message a caller would float over `temp` is not shown in this game.
    static void flyText(engine::Component* temp, const std::string& _text);
};
