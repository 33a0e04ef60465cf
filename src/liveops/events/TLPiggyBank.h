#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "liveops/events/BasePiggyBank.h"

// The game's piggy bank: thresholds 1850 and 4000 by default, five pigs a cycle, 17.20001 coins (a
// 32-bit float) per credited word, the product "com.tiluna.play.piggy". Placed in the scene.
class TLPiggyBank : public BasePiggyBankOf<TLPiggyBank> {
    ENGINE_TYPE_NAME(TLPiggyBank)

public:
    static constexpr float piggyCoinPerWordGdd = 17.20001f;
    static constexpr int32_t piggyNPiggies = 5;

    // Credits one found word of the level given (the callers decide which words count: target words on
    // the newest level, bonus words on any). A word on another level than the last one restarts the
    // level's total.
    void CheckAddPiggyWhenPlayerFormWord(int32_t iLevel);
    // Coins put into the pig during the level last credited.
    float GetCoinEarn() const { return _totalCoinEarn; }

protected:
    PiggyBankData& Data() const override;
    std::vector<int32_t> coinsToEarnDefault() const override { return {1850, 4000}; }
    int32_t nPiggies() const override { return piggyNPiggies; }
    bool isPiggyFTUEAvailable() const override;
    std::string piggyBankPlayFabKey() const override;
    std::string piggyPackageId() const override { return "com.tiluna.play.piggy"; }
    void savePlayerData(const std::string& savingPurpose) override;

private:
    int32_t _ilevel = 0;
    float _totalCoinEarn = 0;
};
