#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include "foundation/MyDate.h"
#include "game/core/TLUIControllerView.h"
#include "liveops/events/DailyQuestButtonController.h"
#include "liveops/events/TLPiggyBankButton.h"
#include "liveops/offers/BaseHolidayOffersButtonController.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/ChangableRectContent.h"
#include "ui/widgets/RoundedBarValueController.h"
#include "ui/widgets/SimplePoolManager.h"
#include "ui/widgets/SmoothSetters.h"

#include "game/core/MoneyInfoView.h"
class LevelCompleteController;

// The chest that opens when a chapter's last level is won.
struct ChestRefs {
    engine::Ref<engine::Animator> _animator;  // states "chest-static" and "chest-open"
    engine::Ref<engine::CanvasGroup> _blackCanvasGroup;
    engine::Ref<engine::RectTransform> _coinSpawnParent;  // where the chest's coins start
};

// The panel that follows the opened chest.
struct ChapterContinueRefs {
    engine::Ref<engine::CanvasGroup> _content;
    engine::Ref<engine::TextGraphic> _chapterText;
    engine::Ref<engine::TextGraphic> _coinText;
    engine::Ref<ChangableRectContent> _coinContentFitter;
    engine::Ref<engine::Button> _continueButton;
};

// The pop-up's panel for a won daily level: the day, the day's stars, the day's progress and the coins
// paid, with a continue button while another daily level is left today and a calendar button after
// the last one.
//
// Template settings: "typoComplete", "typoChallengeClear", "dateText", "dateText2", "dateFitter",
// "coinText", "coinContentFitter", "continueButton", "calendarButton", "coinIcon", "progressBar",
// "progressBarText", "ribbon", "progressYellowStars", "progressStarsParticles", "yellowBigStarSprite",
// "grayBigStarSprite".
class DailyChallengeContent : public engine::Component {
    ENGINE_TYPE_NAME(DailyChallengeContent)

public:
    static constexpr int32_t kLevelsPerDay = 5;
    // The newest star pops after this delay, its particle a little later.
    static constexpr float kStarPopDelay = 0.8f, kStarPopTime = 0.5f, kStarParticleDelay = 1;

    // Daily level `iLevelCompleted` (0-based) of `date` was won; `nStarsToday` stars are earned today.
    void Init(const MyDate& date, int32_t iLevelCompleted, int32_t nStarsToday, int32_t coin,
              bool canContinue);
    // The ribbon's entrance, restarted.
    void RestartRibbon();

    engine::Image* CoinIcon() const { return _coinIcon.Get(); }
    const std::vector<engine::Ref<engine::Image>>& Stars() const { return _progressYellowStars; }
    engine::Button* ContinueButton() const { return _continueButton.Get(); }
    engine::Button* CalendarButton() const { return _calendarButton.Get(); }
    RoundedBarValueController* ProgressBar() const { return _progressBar.Get(); }
    const engine::TextGraphic* ProgressText() const { return _progressBarText.Get(); }
    const engine::TextGraphic* DateText() const { return _dateText.Get(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::SceneObject> _typoComplete;
    engine::Ref<engine::SceneObject> _typoChallengeClear;
    engine::Ref<engine::TextGraphic> _dateText;
    engine::Ref<engine::TextGraphic> _dateText2;
    engine::Ref<ChangableRectContent> _dateFitter;
    engine::Ref<engine::TextGraphic> _coinText;
    engine::Ref<ChangableRectContent> _coinContentFitter;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Button> _calendarButton;
    engine::Ref<engine::Image> _coinIcon;
    engine::Ref<RoundedBarValueController> _progressBar;
    engine::Ref<engine::TextGraphic> _progressBarText;
    engine::Ref<engine::RectTransform> _ribbon;
    std::vector<engine::Ref<engine::Image>> _progressYellowStars;
    std::vector<engine::Ref<engine::ParticleSystem>> _progressStarsParticles;
    std::shared_ptr<engine::Sprite> _yellowBigStarSprite;
    std::shared_ptr<engine::Sprite> _grayBigStarSprite;

    ENGINE_COMPONENT_FIELDS(DailyChallengeContent, engine::Component) {
        ENGINE_FIELD(_typoComplete, "typoComplete");
        ENGINE_FIELD(_typoChallengeClear, "typoChallengeClear");
        ENGINE_FIELD(_dateText, "dateText");
        ENGINE_FIELD(_dateText2, "dateText2");
        ENGINE_FIELD(_dateFitter, "dateFitter");
        ENGINE_FIELD(_coinText, "coinText");
        ENGINE_FIELD(_coinContentFitter, "coinContentFitter");
        ENGINE_FIELD(_continueButton, "continueButton");
        ENGINE_FIELD(_calendarButton, "calendarButton");
        ENGINE_FIELD(_coinIcon, "coinIcon");
        ENGINE_FIELD(_progressBar, "progressBar");
        ENGINE_FIELD(_progressBarText, "progressBarText");
        ENGINE_FIELD(_ribbon, "ribbon");
        ENGINE_FIELD(_progressYellowStars, "progressYellowStars");
        ENGINE_FIELD(_progressStarsParticles, "progressStarsParticles");
        ENGINE_FIELD(_yellowBigStarSprite, "yellowBigStarSprite", engine::field::Asset("sprites"));
        ENGINE_FIELD(_grayBigStarSprite, "grayBigStarSprite", engine::field::Asset("sprites"));
    }
};

// The level-complete pop-up: the chapter's progress, the leaderboard score, the piggy bank's coins of
// the level, the chapter chest when the chapter is finished, and the buttons to go on, to read the
// level's word meanings and to open the holiday offers. The same pop-up shows a won daily level.
//
// Template settings: the level-complete panel "levelCompleteContent", "levelCompleteRibbon",
// "levelCompleteChapterText", "levelCompleteContinueButton", "levelCompleteProgressBarValue",
// "levelCompleteProgressBar", "levelCompleteProgressBarText", "levelCompleteChestIcon",
// "levelCompleteChestParticle", "dictionaryButton", "leaderboardText"; the chapter-continue panel
// "chapterContinueContent", "chapterContinueChapterText", "chapterContinueCoinText",
// "chapterContinueCoinFitter", "chapterContinueButton"; the chest "chestAnimator", "chestBlack",
// "chestCoinSpawn"; "panel", "dailyChallengeContent", "holidayOfferButton", "holidayButton",
// "piggyButton", "coinTemplate", "coinDeactiveTransform", "dailyQuestButton".
class LevelCompleteView : public TLPopUpUIView<LevelCompleteController, LevelCompleteView> {
    ENGINE_TYPE_NAME(LevelCompleteView)

public:
    // The bar of the chapter's progress with and without the chest icon beside it.
    static constexpr float kBarXWithChest = -41, kBarWidthWithChest = 582, kTextXWithChest = 40.71008f;
    static constexpr float kBarWidthWithoutChest = 661.4f;
    static constexpr float kHolidayYWithPiggy = -668.8f, kHolidayYWithoutPiggy = -475;
    static constexpr int32_t kCoinPoolSize = 5;
    // The wait before input opens after the panel is filled: longer while piggy coins fly.
    static constexpr float kWaitWithPiggyCoins = 2, kWaitWithoutPiggyCoins = 1;
    static constexpr float kChestOpenTime = 3.5f;

    // Fills the level-complete panel for position iLevelInChapter of a chapter of nLevels levels; the
    // seconds input must stay blocked (the piggy coins' flight).
    float InitLevelComplete(int32_t iChapter, int32_t nLevels, int32_t iLevelInChapter,
                            bool haveChapterRewardInChapter, bool canReceiveChapterReward,
                            int32_t chapterRewardCoin, int32_t leaderboardScore);
    // Hides every panel and shows the daily panel (the piggy button hidden).
    void InitDailyChallengeComplete(const MyDate& date, int32_t iLevelCompleted, int32_t nStarsToday,
                                    int32_t coin, bool canContinue);
    // The chest opens and its coins fly to the coin bar; the chapter-continue panel follows.
    void AnimateOpenChest();
    // The daily panel's coins fly to the coin bar.
    void SpawnCoinToMoneyInfo();

    DailyQuestButtonController* DailyQuestButton() const { return _dailyQuestButton.Get(); }
    DailyQuestButtonController* GetDailyQuestButton() const { return DailyQuestButton(); }
    void ForceEnableDailyQuestButton();

    // For tests and the next screens.
    bool IsLevelCompleteShown() const;
    bool IsChapterContinueShown() const;
    bool IsDailyShown() const;
    bool IsChestIconShown() const;
    const engine::TextGraphic* ProgressText() const { return _levelCompleteProgressBarText.Get(); }
    const engine::TextGraphic* ChapterText() const { return _levelCompleteChapterText.Get(); }
    const engine::TextGraphic* LeaderboardText() const { return _leaderboardText.Get(); }
    const engine::TextGraphic* ChapterCoinText() const { return _chapterContinue._coinText.Get(); }
    RoundedBarValueController* ProgressBar() const { return _levelCompleteProgressBarValue.Get(); }
    DailyChallengeContent* DailyContent() const { return _dailyChallengeContent.Get(); }
    engine::Button* ContinueButton() const { return _levelCompleteContinueButton.Get(); }
    engine::Button* ChapterContinueButton() const { return _chapterContinue._continueButton.Get(); }
    engine::Button* DictionaryButton() const { return _dictionaryButton.Get(); }
    TLPiggyBankButton* PiggyButton() const { return _piggyButton.Get(); }
    // Coins of the piggy flight idle in their pool (the others are in the air).
    int32_t WaitingCoins() const { return _coinPool ? _coinPool->DeactiveCount() : 0; }

    void AwakeByUIManager() override;

protected:
    void onResumeExtra() override;

private:
    void disablePanelsContents();
    void refreshSideButtons();
    void flyCoinToPig(int32_t from, int32_t to);
    void flyCoin(const engine::Ref<engine::Transform>& from, const engine::Ref<engine::Transform>& to,
                 float delay);

    // Level-complete panel
    engine::Ref<engine::CanvasGroup> _levelCompleteContent;
    engine::Ref<engine::RectTransform> _levelCompleteRibbon;
    engine::Ref<engine::TextGraphic> _levelCompleteChapterText;
    engine::Ref<engine::Button> _levelCompleteContinueButton;
    engine::Ref<RoundedBarValueController> _levelCompleteProgressBarValue;
    engine::Ref<engine::RectTransform> _levelCompleteProgressBar;
    engine::Ref<engine::TextGraphic> _levelCompleteProgressBarText;
    engine::Ref<engine::SceneObject> _levelCompleteChestIcon;
    engine::Ref<engine::SceneObject> _levelCompleteChestParticle;
    engine::Ref<engine::Button> _dictionaryButton;
    engine::Ref<engine::TextGraphic> _leaderboardText;
    // Refs
    ChapterContinueRefs _chapterContinue;
    ChestRefs _chests;
    engine::Ref<engine::CanvasGroup> _panel;
    engine::Ref<DailyChallengeContent> _dailyChallengeContent;
    // Holiday offers
    engine::Ref<engine::Button> _holidayOfferButton;
    engine::Ref<BaseHolidayOffersButtonController> _holidayButton;

    engine::Ref<TLPiggyBankButton> _piggyButton;
    engine::Ref<engine::SceneObject> _coinTemplate;
    engine::Ref<engine::Transform> _coinDeactiveTransform;
    engine::Ref<DailyQuestButtonController> _dailyQuestButton;

    std::unique_ptr<SimplePoolManager<Coin>> _coinPool;
    std::unique_ptr<SmoothIntSetter> _piggyCoinSetter;
    int32_t _lastChapterRewardCoin = 0;

    ENGINE_COMPONENT_FIELDS(LevelCompleteView, TLPopUpUIView<LevelCompleteController, LevelCompleteView>) {
        ENGINE_FIELD(_levelCompleteContent, "levelCompleteContent");
        ENGINE_FIELD(_levelCompleteRibbon, "levelCompleteRibbon");
        ENGINE_FIELD(_levelCompleteChapterText, "levelCompleteChapterText");
        ENGINE_FIELD(_levelCompleteContinueButton, "levelCompleteContinueButton");
        ENGINE_FIELD(_levelCompleteProgressBarValue, "levelCompleteProgressBarValue");
        ENGINE_FIELD(_levelCompleteProgressBar, "levelCompleteProgressBar");
        ENGINE_FIELD(_levelCompleteProgressBarText, "levelCompleteProgressBarText");
        ENGINE_FIELD(_levelCompleteChestIcon, "levelCompleteChestIcon");
        ENGINE_FIELD(_levelCompleteChestParticle, "levelCompleteChestParticle");
        ENGINE_FIELD(_dictionaryButton, "dictionaryButton");
        ENGINE_FIELD(_leaderboardText, "leaderboardText");
        ENGINE_FIELD(_chapterContinue._content, "chapterContinueContent");
        ENGINE_FIELD(_chapterContinue._chapterText, "chapterContinueChapterText");
        ENGINE_FIELD(_chapterContinue._coinText, "chapterContinueCoinText");
        ENGINE_FIELD(_chapterContinue._coinContentFitter, "chapterContinueCoinFitter");
        ENGINE_FIELD(_chapterContinue._continueButton, "chapterContinueButton");
        ENGINE_FIELD(_chests._animator, "chestAnimator");
        ENGINE_FIELD(_chests._blackCanvasGroup, "chestBlack");
        ENGINE_FIELD(_chests._coinSpawnParent, "chestCoinSpawn");
        ENGINE_FIELD(_panel, "panel");
        ENGINE_FIELD(_dailyChallengeContent, "dailyChallengeContent");
        ENGINE_FIELD(_holidayOfferButton, "holidayOfferButton");
        ENGINE_FIELD(_holidayButton, "holidayButton");
        ENGINE_FIELD(_piggyButton, "piggyButton");
        ENGINE_FIELD(_coinTemplate, "coinTemplate");
        ENGINE_FIELD(_coinDeactiveTransform, "coinDeactiveTransform");
        ENGINE_FIELD(_dailyQuestButton, "dailyQuestButton");
    }
};

// What follows a won level: the chapter chest, the player's next level, the level's end report, the
// save, and the level-complete pop-up; and the pop-up's buttons (made on first use under "---Game---").
class LevelCompleteController : public TLPopUpUIController<LevelCompleteController, LevelCompleteView> {
    ENGINE_TYPE_NAME(LevelCompleteController)

public:
    // Input stays blocked this long after the pop-up opens when no piggy-bank coins fly.
    static constexpr float kPanelWait = 1;
    // The daily panel's calendar button waits this long for the coins before the calendar opens.
    static constexpr float kCalendarDelay = 1;

    // A normal level was won (its record is removed and its streak closed already): credits and saves
    // at once, and after `delay` seconds opens the pop-up.
    void OnGameComplete(int32_t iLevel, float delay);
    // A daily level was won and booked by the calendar: the pop-up opens with its daily panel.
    void OnGameDailyChallengeComplete(const MyDate& date, int32_t iLevelCompleted, int32_t nStarsToday,
                                      bool justEarnStar, int32_t coin, bool canContinue);

    void OnClickContinue();
    void OnClickChapterCompleteContinue();
    // The level's words, upper case, in the level's order.
    void OnClickDictionary();
    void OnClickHoliday();
    void OnClickDCContinue();
    void OnClickDCCalendar();

    int32_t ILevelPlayed() const { return _iLevelPlayed; }
    bool IsWaitingToEarnChapterReward() const { return _waitingToEarnChapterReward; }
    int32_t LastChapterRewardCoin() const { return _lastChapterRewardCoin; }

private:
    void nextLevel();
    static void playButtonSound();

    int32_t _iLevelPlayed = 0;
    bool _waitingToEarnChapterReward = false;
    int32_t _lastChapterRewardCoin = 0;
};
