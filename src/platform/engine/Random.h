#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one uniform random source shared by the whole game. It starts from a seed taken from the
// system; tests call Seed for repeatable runs. Main thread only.
class Random {
public:
    static void Seed(uint32_t seed);

    // A float in the closed range [min, max] (both ends can come up).
    static float Range(float min, float max);
    // An int in the half-open range [min, max); answers min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
    // A float in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }
    // Raw 32 random bits, for seeding a generator of one's own from the shared source.
    static uint32_t NextUInt();

    static std::mt19937& Generator();
};

}  // namespace engine
