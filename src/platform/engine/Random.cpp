/*
 * Serves random numbers from one generator, made on first use with a system seed, so all calls
 * draw from a single sequence.
 */
#include "platform/engine/Random.h"

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

uint32_t Random::NextUInt() { return static_cast<uint32_t>(Generator()()); }

float Random::Range(float min, float max) {
    // Dividing by the largest 32-bit value lets t reach both 0 and 1.
    const double t = static_cast<double>(NextUInt()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    // The distribution includes its upper bound, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
    return static_cast<int32_t>(dist(Generator()));
}

}  // namespace engine
