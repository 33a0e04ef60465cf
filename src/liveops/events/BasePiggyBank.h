#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SingletonMono.h"
#include "liveops/events/PiggyBankData.h"
#include "platform/engine/Ref.h"
#include "platform/json/JsonRecord.h"

class BasePiggyBankButton;

// The piggy bank's configuration (title data).
class PiggyBankJson {
public:
    bool piggyBankAvailable = false;
    std::vector<int32_t> coinsToEarnPerPiggy = {0, 0};  // the first threshold and the capacity

    TILUNA_JSON_RECORD(PiggyBankJson, piggyBankAvailable, coinsToEarnPerPiggy)
};

// The piggy bank: found words put coins into the current pig up to a capacity; from the first
// threshold the pig can be bought (every fifth is opened free). Unavailable until a configuration says
// otherwise. Placed in the scene (the game's TLPiggyBank fills the hooks); main thread only. Log lines
// start with "[Piggy] ".
class BasePiggyBank : public SingletonMonoBase<BasePiggyBank> {
    ENGINE_TYPE_NAME(BasePiggyBank)

public:
    enum class ButtonState : int32_t { DISABLED_STATE = 0, NOTI_STATE = 1, COIN_STATE = 2, FULL_STATE = 3 };

    // Applies the default thresholds and asks the title data for the configuration (every answer is
    // applied: the cached copy at once, then the backend's).
    void Init();
    // Applies one configuration answer; an unreadable one is ignored.
    void ApplyConfig(const std::string& json, bool isCache);

    // Coins in the current pig (fractional).
    float GetCurrentPiggyCoin() const { return Data().pigData.currentPiggyFloatCoin; }
    int32_t GetCoinEarnWhenBought() const { return static_cast<int32_t>(GetCurrentPiggyCoin()); }
    int32_t theFirstStateCoinToEarnPerPig() const;
    int32_t maxCoinToEarnPerPig() const;
    int32_t GetMaxCoinPerPig() const { return maxCoinToEarnPerPig(); }
    const std::vector<int32_t>& GetCoinsToEarnPerPiggy() const { return _coinsToEarn; }
    int32_t GetNPiggy() const { return nPiggies(); }
    int32_t GetNPiggyEarned() const { return Data().iPig; }
    bool IsCurrentPiggyCoinFull() const { return GetCurrentPiggyCoin() >= maxCoinToEarnPerPig(); }
    bool IsCurrentPigFree() const { return Data().iPig + 1 == nPiggies(); }
    bool CanBuyOrGet() const { return GetCoinEarnWhenBought() >= theFirstStateCoinToEarnPerPig(); }
    bool IsPiggyPackageId(const std::string& id) const { return id == piggyPackageId(); }
    // a < first threshold <= b, and a < capacity <= b.
    bool IsThisCoinBeforeAndAfter1stMilestone(int32_t a, int32_t b) const;
    bool IsThisCoinBeforeAndAfter2ndMilestone(int32_t a, int32_t b) const;
    // Configured available and the tutorial's gate open.
    bool IsPiggyAvailable() const;
    // Available and (after clamping) the pig below its capacity.
    bool CanAddCoinToPiggy();
    // Adds n coins, clamps to the capacity, logs; the amount really added. No save.
    float AddCoinToPiggy(float nCoin);
    // The entry buttons' state, after clamping.
    ButtonState GetPiggyButtonState();
    // "piggy_" + ("fr" for the fifth pig, else its number) + "_" + ("2" when full, else "1").
    std::string GetPiggyNameForTracking() const;

    // An entry button's tap: a pig showing its notification counts as seen (saved), then the piggy
    // view opens.
    void OnClickPiggyBankButton();
    // Every entry button registers itself when it is created.
    void AddPiggyButton(BasePiggyBankButton* button);
    // The registered buttons that still exist.
    std::vector<BasePiggyBankButton*> PiggyButtons() const;

protected:
    virtual PiggyBankData& Data() const = 0;
    virtual std::vector<int32_t> coinsToEarnDefault() const = 0;
    virtual int32_t nPiggies() const = 0;
    virtual bool isPiggyFTUEAvailable() const = 0;
    virtual std::string piggyBankPlayFabKey() const = 0;
    virtual std::string piggyPackageId() const = 0;
    virtual void savePlayerData(const std::string& savingPurpose) = 0;

    static void Log(const std::string& text);
    // Clamps the pig to the capacity.
    void CheckCoinPiggy();

private:
    std::vector<int32_t> _coinsToEarn;
    bool _piggyAvailableOnPlayfab = false;
    std::vector<engine::Ref<BasePiggyBankButton>> _buttons;
};

// The engine as the concrete class T.
template <class T>
class BasePiggyBankOf : public BasePiggyBank {
public:
    static T* Instance() { return Exists() ? dynamic_cast<T*>(BasePiggyBank::Instance()) : nullptr; }
};
