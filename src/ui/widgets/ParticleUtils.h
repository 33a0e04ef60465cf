#pragma once

#include "platform/render/ParticleSystem.h"

class ParticleUtils {
public:
    // Gives every live particle of the system the start-colour alpha byte alpha x 255 (truncated and
    // clamped to 0..255; red, green and blue kept). Nothing for a null system.
    static void SetAlpha(engine::ParticleSystem* particleSystem, float alpha);
};
