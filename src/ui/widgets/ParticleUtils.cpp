/*
 * Fetches the particles into a list, rewrites their alpha and writes the list back, without which
 * the edits would have no effect.
 */
#include "ui/widgets/ParticleUtils.h"

#include <algorithm>
#include <vector>

void ParticleUtils::SetAlpha(engine::ParticleSystem* particleSystem, float alpha) {
    if (!particleSystem) return;
    // Out-of-range alphas saturate instead of wrapping around (1.2 stays opaque, -0.1 transparent).
    const float scaled = std::clamp(alpha * 255.0f, 0.0f, 255.0f);
    // The cast truncates: 0.5 gives 127.5, stored as 127.
    const auto byte = static_cast<uint8_t>(scaled);
    std::vector<engine::Particle> particles;
    particleSystem->GetParticles(particles);
    for (engine::Particle& particle : particles) particle.startColor.a = byte;
    particleSystem->SetParticles(particles);
}
