#include "foundation/ListUtils.h"

std::mt19937& ListUtils::shuffleGenerator() {
    // One generator for the whole run, so that shuffles made within one clock tick still differ.
    static std::mt19937 generator(engine::Random::NextUInt());
    return generator;
}
