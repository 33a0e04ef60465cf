#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "liveops/events/BaseDailyQuest.h"

// One of the game's quest types: each sets exactly one of the scoring fields.
class DailyQuestType : public BaseDailyQuestType {
public:
    using BaseDailyQuestType::BaseDailyQuestType;

    int32_t FoundAWordScore = 0;
    int32_t FoundAHiddenWordScore = 0;
    bool IsEarningNCropScore = false;
    int32_t FoundAWordMoreThan1VowelsScore = 0;
    bool IsFindingAWordWithLengthXLetters = false;
    bool IsFindingAWordContainingX = false;
    bool CompleteDailyPuzzleScore = false;
    bool IsPerformingComboX = false;
    int32_t WatchFreeCoinsScore = 0;
    bool IsEarningBonusLetters = false;
};

// The game's daily quests: ten quest types, the default configuration (replaced by the title data
// "daily_quest"), and the play events that score them. Made by the game controller at start-up on a
// child object.
class DailyQuest : public BaseDailyQuest {
    ENGINE_TYPE_NAME(DailyQuest)

public:
    static constexpr const char* n_words = "n_words";
    static constexpr const char* n_hidden_words = "n_hidden_words";
    static constexpr const char* n_crops_score = "n_crops_score";
    static constexpr const char* n_words_more_than_1_vowel = "n_words_more_than_1_vowel";
    static constexpr const char* n_words_length_x = "n_words_length_x";
    static constexpr const char* n_words_containing_x = "n_words_containing_x";
    static constexpr const char* n_daily_puzzles = "n_daily_puzzles";
    static constexpr const char* n_combo_x = "n_combo_x";
    static constexpr const char* n_watch_free_coins_ad = "n_watch_free_coins_ad";
    static constexpr const char* n_bonus_letters = "n_bonus_letters";

    static DailyQuest* Instance() {
        return Exists() ? dynamic_cast<DailyQuest*>(BaseDailyQuest::Instance()) : nullptr;
    }
    static std::vector<std::string> AllQuestTypeNames();
    // The type's tracking number (1 to 10); -1 for any other text.
    static int32_t QuestIDForTracking(const std::string& questNameId);

    // A word found: a target word of the newest level (word, true, false, false, its star letters,
    // combo), a bonus word of the newest level (word, false, false, true, 0, combo) or a daily word
    // (word, false, true, false, 0, combo). The caller saves.
    void PlayerFoundAWord(const std::string& word, bool isNormal, bool isDailyPuzzle, bool isHiddenWord,
                          int32_t bonusLetter, int32_t combo);
    // A word streak closed with that multiplied score.
    void TriggerEarnNCropScore(int32_t nCropsScore);
    // A daily level was won (after the day's level counter was raised).
    void TriggerCompleteDailyPuzzleLevel();
    // Free coins earned with a rewarded video.
    void TriggerWatchFreeCoins();
    // Moves the home view's and the level-complete pop-up's quest buttons to the play view's one (each
    // when its screen exists).
    void CorrectDailyQuestButtonsOfViews();

    // Opens the quest pop-up: the engine's bookkeeping (the first opening generates the zero set), the
    // tutorial hand cleared, the pop-up pushed and drawn from the record.
    void OnGameDailyQuest();
    // An entry button's tap; the play screen's first one is tracked once as "daily_quest_actionphase".
    void OnClickDailyQuest(bool isFromPlayView);
    // Closes the quest pop-up.
    void OnClickClose();
    // Claims a finished quest: its coins are granted and saved, and the reward screen shows them; a
    // quest that cannot be claimed logs "Cannot claim quest " + the position and pays nothing.
    void OnClickClaim(int32_t questOrder012);
    // Pushes the reward screen showing `earned`.
    void OnGameDailyQuestReward(int32_t earned);
    // Doubles the last claimed reward with a rewarded video: once a video is watched the same coins are
    // granted again and the confirmation shows twice the reward. A reward is doubled at most once.
    void OnClickX2Reward();
    // Leaves the reward screen with the single reward: the coins fly to the coin bar, and after 2.5 s
    // (input blocked) the quest pop-up opens again.
    void OnClickNoThank();
    // After the doubled reward's confirmation: the reward screen shows the doubled amount, and after
    // 1.5 s (input blocked) the quest pop-up opens again.
    void OnBackFromWatchConfirmView();
    // The tutorial step "daily_quest": unless the pop-up was ever opened, the hand points (mirrored) at
    // the level-complete pop-up's quest button, which is forced on. Nothing without that pop-up.
    void OnFTUEDailyQuest();
    // The text for a description's {X}: the letters of "n_words_length_x", the characters of
    // "n_words_containing_x" joined by ", ", the combo word of "n_combo_x"; empty for other types.
    std::string GetQuestConfigString(const std::string& typeId, int32_t questOrder012, bool isZeroSet) const;

    const TLDailyQuestJson& Config() const { return _config; }
    // The coins of the last claim, for the reward screen and its doubling.
    int32_t LastEarned() const { return _lastEarned; }
    // Whether the last claimed reward may still be doubled.
    bool CanDoubleLastReward() const { return _canDoubleLastEarned; }

protected:
    bool IsDailyQuestFTUEAvailable() const override;
    bool IsDailyQuestFTUETriggered() const override;
    bool IsOneSecondTick() const override;
    DailyQuestData& Data() const override;
    void savePlayerData(const std::string& savingPurpose) override;
    MyDate Now() const override;
    std::string playFabKey() const override;
    std::vector<std::shared_ptr<BaseDailyQuestType>> initQuestTypes() override;
    const DailyQuestJson& getJson() const override { return _config.Quest; }
    void addRewardToPlayer(int32_t rewardCoin) override;
    void trackStartQuest(const std::string& typeId, int32_t questOrder012) override;
    void trackEndQuest(const std::string& typeId, int32_t questOrder012) override;
    void trackEndQuestNoClaim(const std::string& typeId, int32_t questOrder012) override;
    void trackEarn(int32_t coin) override;
    void trackEarnWatchX2(int32_t coin) override;
    void trackFirstTimePopUp() override;
    void trackFirstFinishQuest() override;
    void trackFirstEarnQuest() override;
    void trackFirstWatch() override;
    void detriggerFTUE() override;
    void refreshDailyQuestButton() override;
    void initExtra() override;

private:
    // The X values of a quest at a position of the current set.
    int32_t lengthX(int32_t position, bool isZeroSet) const;
    std::string containingX(int32_t position, bool isZeroSet) const;
    int32_t comboX(int32_t position, bool isZeroSet) const;
    void scoreEach(const std::string& description,
                   const std::function<int32_t(const DailyQuestType&, int32_t, bool, int32_t)>& calculate);

    // The reward screen closes and the quest pop-up opens again after `delay` seconds, input blocked
    // meanwhile.
    void returnToQuestsAfter(float delay);

    TLDailyQuestJson _config = TLDailyQuestJson::Default();
    int32_t _lastEarned = 0;
    bool _canDoubleLastEarned = false;
};
