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

    const TLDailyQuestJson& Config() const { return _config; }

protected:
    bool IsDailyQuestFTUEAvailable() const override;
    bool IsDailyQuestFTUETriggered() const override;
    bool IsOneSecondTick() const override;
    DailyQuestData& Data() const override;
    void savePlayerData(const std::string& savingPurpose) override;
    MyDate Now() const override;
    std::vector<std::shared_ptr<BaseDailyQuestType>> initQuestTypes() override;
    const DailyQuestJson& getJson() const override { return _config.Quest; }
    void trackEndQuestNoClaim(const std::string& typeId, int32_t questOrder012) override;
    void trackFirstFinishQuest() override;
    void detriggerFTUE() override;
    void refreshDailyQuestButton() override {}
    void initExtra() override;

private:
    // The X values of a quest at a position of the current set.
    int32_t lengthX(int32_t position, bool isZeroSet) const;
    std::string containingX(int32_t position, bool isZeroSet) const;
    int32_t comboX(int32_t position, bool isZeroSet) const;
    void scoreEach(const std::string& description,
                   const std::function<int32_t(const DailyQuestType&, int32_t, bool, int32_t)>& calculate);

    TLDailyQuestJson _config = TLDailyQuestJson::Default();
};
