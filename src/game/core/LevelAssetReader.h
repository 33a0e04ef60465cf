#pragma once

#include <string_view>

#include "game/core/LevelsData.h"

// Reads the levels asset.
class LevelAssetReader {
public:
    // The parsed levels with each chapter's index, each level's index over all chapters and its
    // chapter link filled in, and `allLevels` built. A chapter or level written as null is left out.
    // Throws engine::json::ParseError when the text is not a JSON object. `verify` has no effect.
    static LevelsData ReadLevelsData(std::string_view levelsText, bool verify = true);
};
