#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "foundation/SingletonMono.h"
#include "liveops/events/DailyQuestConfig.h"
#include "liveops/events/DailyQuestData.h"

// A quest type of the engine, found by its id.
class BaseDailyQuestType {
public:
    explicit BaseDailyQuestType(std::string typeId) : TypeId(std::move(typeId)) {}
    virtual ~BaseDailyQuestType() = default;
    std::string TypeId;
};

// The daily-quest engine: three quests a day, the first day's set (the zero set) and then one rotating
// set per new local date; play events score the quests of the current set up to their targets, and a
// finished quest is claimed for its position's reward. Quests make no progress before the tutorial has
// unlocked them and the quest pop-up was opened once. The game's DailyQuest fills the hooks. Main
// thread only; log lines start with "[DailyQuest] ".
class BaseDailyQuest : public SingletonMono<BaseDailyQuest> {
    ENGINE_TYPE_NAME(BaseDailyQuest)

public:
    // The concrete controller's own start-up (its configuration), then the quest types.
    void Init();
    // The tutorial has unlocked the quests and the pop-up was opened once.
    bool IsDailyQuestAvailable() const;
    const std::vector<DailyQuestSingleQuestData>& currentQuestSet() const { return Data().setData.questSet; }
    bool isCurrentlyIsZeroSet() const { return Data().setData.questSetId == -1; }
    // The quest's target; 0 (logged) when the configuration has none.
    int32_t GetCompleteScore(const std::string& typeId, int32_t questOrder012, bool isZeroSet) const;
    // The quest at that position is not paid yet and has reached a target of at least 1 (a quest whose
    // target cannot be found is never claimable).
    bool CanClaim(int32_t questOrder012) const;
    bool CanClaimAnyQuest() const;
    // The quest at that position exists and has not been paid.
    bool IsNotClaimedYet(int32_t questOrder012) const;
    // Pays the quest at that position: marks it paid and tracks it; the coins of its position (0, and
    // nothing changed, when it cannot be claimed). Granting the coins and saving are the caller's.
    int32_t ProceedClaim(int32_t questOrder012);
    // The coins a quest at that position pays; 0 when the configuration has none.
    int32_t GetReward(int32_t questOrder012) const;
    // The quest at that position of the current set and its target; false when there is none.
    bool GetQuestData(int32_t questOrder, DailyQuestSingleQuestData& questData, int32_t& completeScore) const;
    bool IsCompletedAll3Quest() const;
    // A new set when there is none yet (the zero set) or when today's local date is later than the
    // set's; a clock set back never brings one.
    void checkRenewANewSetOfQuests();

    static void Log(const std::string& text);
    static void LogError(const std::string& text);

protected:
    // The bookkeeping of an opening of the quest pop-up: the first-shown flag, the renewal check and the
    // start tracking of the set's quests (once per set).
    void onGameDailyQuest();

    using Calculator = std::function<int32_t(const BaseDailyQuestType& type, int32_t position, bool isZeroSet,
                                             int32_t oldScore)>;
    // One scoring pass over the current set (nothing before the quests are available).
    void tryTriggerScoreBaseQuestType(const std::string& description, const Calculator& calculate);

    virtual bool IsDailyQuestFTUEAvailable() const = 0;
    virtual bool IsDailyQuestFTUETriggered() const = 0;
    virtual bool IsOneSecondTick() const = 0;
    virtual DailyQuestData& Data() const = 0;
    virtual void savePlayerData(const std::string& savingPurpose) = 0;
    virtual MyDate Now() const = 0;
    virtual std::string playFabKey() const = 0;
    virtual std::vector<std::shared_ptr<BaseDailyQuestType>> initQuestTypes() = 0;
    virtual const DailyQuestJson& getJson() const = 0;
    virtual void addRewardToPlayer(int32_t rewardCoin) = 0;
    virtual void trackStartQuest(const std::string& typeId, int32_t questOrder012) = 0;
    virtual void trackEndQuest(const std::string& typeId, int32_t questOrder012) = 0;
    virtual void trackEndQuestNoClaim(const std::string& typeId, int32_t questOrder012) = 0;
    virtual void trackEarn(int32_t coin) = 0;
    virtual void trackEarnWatchX2(int32_t coin) = 0;
    virtual void trackFirstTimePopUp() = 0;
    virtual void trackFirstFinishQuest() = 0;
    virtual void trackFirstEarnQuest() = 0;
    virtual void trackFirstWatch() = 0;
    virtual void detriggerFTUE() = 0;
    virtual void refreshDailyQuestButton() = 0;
    virtual void initExtra() = 0;

    void Update() override;

private:
    // The target when the configuration has one for the quest.
    std::optional<int32_t> findCompleteScore(const std::string& typeId, int32_t questOrder012,
                                             bool isZeroSet) const;
    // The quest at that position of the current set; null when there is none.
    const DailyQuestSingleQuestData* questAt(int32_t questOrder012) const;

    bool _started = false;
    std::map<std::string, std::shared_ptr<BaseDailyQuestType>> _questTypes;
};
