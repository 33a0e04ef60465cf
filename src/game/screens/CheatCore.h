#pragma once

#include <cstdint>
#include <memory>

#include "foundation/LocalDataSavingManager.h"
#include "foundation/MyDate.h"
#include "foundation/PlatformUtils.h"
#include "foundation/SingletonMono.h"
#include "platform/json/JsonRecord.h"

// The developer panel's own settings, saved as "cheat.json".
class CheatData {
public:
    int32_t deltaDay = 0;   // days the cheat clock adds to the real one
    int32_t deltaMins = 0;  // minutes added
    int32_t deltaSecs = 0;  // seconds added
    bool dailyWordFreely = false;
    bool dontCompleteDaily = false;
    bool useCustomUtilsFakeAds = false;

    TILUNA_JSON_RECORD(CheatData, deltaDay, deltaMins, deltaSecs, dailyWordFreely, dontCompleteDaily,
                       useCustomUtilsFakeAds)
};

// The developer panel's core, placed in the scene. In the shipped build CHEAT is false: the game clock
// never reads the cheat clock and nothing calls Init, so "cheat.json" is never loaded.
class CheatCore : public SingletonMono<CheatCore> {
    ENGINE_TYPE_NAME(CheatCore)

public:
    static constexpr bool CHEAT = PlatformUtils::CHEAT;

    // Loads the cheat record ("cheat.json").
    void Init();
    // The cheat clock: the real clock moved by the record's day, minute and second offsets (the real
    // clock itself while no record is loaded or no panel exists).
    static MyDate Now();
    // The loaded record; null before Init.
    CheatData* Data() const { return _savingManager ? &_savingManager->Data : nullptr; }

private:
    std::unique_ptr<LocalDataSavingManager<CheatData>> _savingManager;
};
