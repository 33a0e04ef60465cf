#include "foundation/ListUtils.h"

#include <optional>

#include "platform/engine/EngineContext.h"

std::mt19937& ListUtils::shuffleGenerator() {
    // One generator until the engine is reset, so that shuffles made within one clock tick still
    // differ; seeded from the shared source when first used, so that a seeded run repeats.
    struct Generator {
        std::optional<std::mt19937> generator;
    };
    auto& slot = engine::EngineContext::Store<Generator>().generator;
    if (!slot) slot.emplace(engine::Random::NextUInt());
    return *slot;
}
