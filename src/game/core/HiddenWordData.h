#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/PairList.h"
#include "platform/json/JsonRecord.h"

// The bonus words of the player record.
class HiddenWordData {
public:
    std::vector<std::string> hiddenWordsCurrent;    // counted toward the current chest
    std::vector<std::string> hiddenWordsUncounted;  // found, not yet counted toward the chest
    std::vector<std::string> hiddenWordsTotal;      // every bonus word ever found
    PairList<int32_t, std::vector<std::string>> hiddenWordsInLevels;  // level index to its bonus words
    int32_t nChestReceived = 0;                                       // chests claimed

    TILUNA_JSON_RECORD(HiddenWordData, hiddenWordsCurrent, hiddenWordsUncounted, hiddenWordsTotal,
                       hiddenWordsInLevels, nChestReceived)
};
