#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/TLUIControllerView.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/widgets/AutoDeactiveWithSimplePool.h"

namespace engine {
class Button;
class Image;
class Label;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine
class BoardController;
class Countdown;
class DailyQuestButtonController;
class RoundedBarValueController;
class SmoothIntSetter;
class HurrayMoment;
class PlayController;
class RectTransformScaler;
class TyperPanelController;

// The play screen: the board of answer rows, the typed-word panel, the bottom bar with the booster
// buttons and their prices or free counts, the bonus-words button, the settings and free-coins buttons,
// the level label, and the short effects of play (booster flights to a letter, the bonus-word balloon,
// the rising points of a found word, the booster reminder glow and the tutorial pointers). The letter
// wheel belongs to the running level's object, which the view shows and hides with itself.
//
// Template settings: "boardController", "typerPanelController", "woodBar", "levelText",
// "levelTextFittingScaler", the buttons "settingButton", "hiddenWordButton", "freeCoinButton",
// "shuffleButton", "hintButton", "magicTouchButton", "megaHintButton", "magicHiddenBackgroundButton",
// the holders "magicTouchObject", "megaHintObject", per booster "<hint|magic|mega>PriceObject",
// "...PriceText", "...FreeObject", "...FreeText", "...LineGlowImage", "hiddenWordNoti",
// "hiddenWordBalloonObject", "hiddenWordBalloonText", "progressObject", "progressValue", "dailyScoreText",
// "chestImage", "chestParticle", "dailyQuestButton", "bongLuaText",
// "bongLuaParticles", "boosterParticleTemplate", "particleDeactiveParent", "hurrayMoments".
class PlayView : public TLBasePlayView<PlayController, PlayView> {
    ENGINE_TYPE_NAME(PlayView)

public:
    // Seconds of a booster's flight to a letter and of a bonus word's flight to its button.
    static constexpr float kBoosterFlyTime = 0.6f, kHiddenWordFlyTime = 1.2f;
    // The bottom bar: at least this tall, and this much above the bottom insets.
    static constexpr float kWoodBarMinHeight = 380, kWoodBarAboveInsets = 230;

    ::BoardController* BoardController() const { return _boardController.Get(); }
    ::TyperPanelController* TyperPanelController() const { return _typerPanelController.Get(); }
    // The hurray banners, the weakest first.
    const std::vector<engine::Ref<HurrayMoment>>& HurrayMoments() const { return _hurrayMoments; }

    // Prepares the screen for a normal level: boosters interactable, play input open, points hidden,
    // the daily score bar hidden.
    void InitNormalGameplay();
    // The same for a daily level, with the daily score bar shown.
    void InitDailyGameplay();
    // Shows the buttons the tutorial has unlocked and the three badges.
    void InitBoosters(bool hint, bool shuffle, bool magicTouch, bool megaHint, int32_t hintAmount,
                      int32_t magicAmount, int32_t megaAmount, bool hiddenWord);
    void InitPrices(int32_t hintPrice, int32_t magicPrice, int32_t megaPrice);
    // One booster's badge: the price when the amount is 0 or less, else the free count.
    void SetHintAmount(int32_t amount);
    void SetMagicAmount(int32_t amount);
    void SetMegaAmount(int32_t amount);
    // "LV " + (iLevel + 1), fitted to its width.
    void SetLevelText(int32_t iLevel);
    const engine::Label* LevelText() const { return _levelText.Get(); }
    // Pick mode on the screen: the four boosters disabled and the dark background shown while choosing.
    void SetMagicBoosterInteractable(bool choosing);
    // A booster effect flies to the letter's block and the board reveals it on arrival; the flight's
    // seconds, or 0 (and nothing) when the board has no such block.
    float HintRevealLetter(bool isMegaHint, bool isMagicBooster, const std::string& word, int32_t iLetter);
    // The daily hint reveals letter iLetter of the word's daily row (made when missing): with
    // normalHint a booster effect flies there first. 0.6 s.
    float HintRevealLetterDC(bool normalHint, const std::string& word, int32_t iLetter);
    // A resumed daily hint: letters 0 to nLetter - 1 of the word's row revealed at once. 0.6 s.
    float ForceHintLetterDCInit(const std::string& word, int32_t nLetter);
    // Reveals a whole row as a booster does.
    void BoosterRevealWords(const std::string& word);
    // The daily score bar: the percent of the target reached and "current/target"; at or above the
    // target the chest pings.
    void SetDailyChallengeScore(int32_t currentScore, int32_t targetScore);
    // The bar's percent: floor(100 x current / target), 0 to 100; a target of 0 or less is a full bar.
    static int32_t DailyScorePercent(int32_t currentScore, int32_t targetScore);
    // World positions of the booster buttons.
    engine::Vector3 GetHintPosition() const;
    engine::Vector3 GetMagicPosition() const;
    engine::Vector3 GetMegaPosition() const;
    DailyQuestButtonController* DailyQuestButton() const { return _dailyQuestButton.Get(); }
    void ForceRefreshDailyQuestButton();
    // Notices: an answered word again (its row wiggles), a bonus word again, a status text.
    void TriggerWordFound(const std::string& word);
    void TriggerHiddenWordFound(const std::string& word);
    void TriggerBlackStatusText(const std::string& text);
    // A new bonus word: the combo feedback, a flight to the bonus-words button, the balloon; 1.2 s.
    float HiddenWordFoundVFX(const std::string& word, int32_t combo);
    // The points of a found word rise from its row (from the bonus-words button without a word) after
    // `delay` seconds; a waiting start is replaced.
    void AnimateEarnPoints(int32_t points, float delay, const std::optional<std::string>& word);
    void SetHiddenWordButtonCanReceiveReward(bool canReceive);
    // The reminder glow of one booster button.
    void AnimateRemindHint();
    void AnimateRemindMagic();
    void AnimateRemindMega();
    // Tutorial pointers at one button.
    void InitHintTutorial();
    void InitShuffleTutorial();
    void InitMagicTouchTutorial();
    void InitMegaHintTutorial();
    void InitHiddenWordsTutorial();
    // Removes the tutorial spotlight and hand.
    void ClearTutorialGapHole(bool fadeOut);
    // The board shrinks away; its seconds.
    float AnimateSwitchLevel();
    // The mean world height of the hint and pick buttons (where the wheel sits).
    float CenterOfHintAndPick() const;
    // The bottom bar's height from the bottom insets.
    void RefreshWoodBarSize();

    engine::Button* HintButton() const { return _hintButton.Get(); }
    engine::Button* ShuffleButton() const { return _shuffleButton.Get(); }
    engine::Button* MagicTouchButton() const { return _magicTouchButton.Get(); }
    engine::Button* MegaHintButton() const { return _megaHintButton.Get(); }
    engine::Button* HiddenWordButton() const { return _hiddenWordButton.Get(); }
    engine::Button* MagicHiddenBackgroundButton() const { return _magicHiddenBackgroundButton.Get(); }
    engine::Button* FreeCoinButton() const { return _freeCoinButton.Get(); }
    engine::Button* SettingButton() const { return _settingButton.Get(); }
    bool IsDailyScoreShown() const;
    const engine::Text* DailyScoreText() const { return _dailyScoreText.Get(); }
    // The value the daily bar shows (0 to 100).
    int32_t DailyProgressShown() const;
    // The free-count badge is shown (rather than the price).
    bool IsHintFreeShown() const;
    bool IsMagicFreeShown() const;
    bool IsMegaFreeShown() const;
    bool IsHiddenWordNotiShown() const;
    // The text of the points effect, shown or not.
    const engine::Text* PointsText() const { return _bongLuaText.Get(); }

    void Configure(const engine::TemplateProps& props) override;

protected:
    void awakeByUIManager() override;
    // The running level's wheel is drawn in the world, above the screens: it shows only while the play
    // screen is the top view, so no pop-up ever has it on top.
    void LateUpdate() override;
    void onBackHandle() override;
    void onEnterExtraPlayController() override;
    void onResumeExtraPlayController() override;
    void onSuspendExtraPlayController() override;

private:
    struct BoosterBadge {
        engine::Ref<engine::SceneObject> priceObject;
        engine::Ref<engine::Text> priceText;
        engine::Ref<engine::SceneObject> freeObject;
        engine::Ref<engine::Text> freeText;
        engine::Ref<engine::Image> lineGlowImage;
    };
    void readBadge(const engine::TemplateProps& props, const std::string& prefix, BoosterBadge& badge);
    static void setAmount(BoosterBadge& badge, int32_t amount);
    static void setPrice(BoosterBadge& badge, int32_t price);
    void animateRemindBooster(engine::Image* glow);
    void flyParticle(engine::Vector3 start, engine::Vector3 destination, std::function<void()> onComplete,
                     float flyTime);
    void triggerHiddenWordBalloon(const std::string& word, float delay);
    void startEarnPoints(int32_t points, const std::optional<std::string>& word);
    void hidePoints();
    void showRunningLevel(bool show);
    void initGameplay(bool daily);

    engine::Ref<::BoardController> _boardController;
    engine::Ref<::TyperPanelController> _typerPanelController;
    engine::Ref<engine::RectTransform> _woodBar;
    engine::Ref<engine::Label> _levelText;
    engine::Ref<RectTransformScaler> _levelTextFittingScaler;

    engine::Ref<engine::Button> _settingButton;
    engine::Ref<engine::Button> _hiddenWordButton;
    engine::Ref<engine::Button> _freeCoinButton;
    engine::Ref<engine::Button> _shuffleButton;
    engine::Ref<engine::Button> _hintButton;
    engine::Ref<engine::Button> _magicTouchButton;
    engine::Ref<engine::Button> _megaHintButton;
    engine::Ref<engine::Button> _magicHiddenBackgroundButton;
    engine::Ref<engine::SceneObject> _magicTouchObject;
    engine::Ref<engine::SceneObject> _megaHintObject;

    BoosterBadge _hint, _magic, _mega;

    engine::Ref<engine::SceneObject> _hiddenWordNoti;
    engine::Ref<engine::SceneObject> _hiddenWordBalloonObject;
    engine::Ref<engine::Text> _hiddenWordBalloonText;

    engine::Ref<engine::SceneObject> _progressObject;
    engine::Ref<RoundedBarValueController> _progressValue;
    engine::Ref<engine::Text> _dailyScoreText;
    engine::Ref<engine::SceneObject> _chestImage;
    engine::Ref<engine::SceneObject> _chestParticle;
    engine::Ref<DailyQuestButtonController> _dailyQuestButton;
    std::shared_ptr<SmoothIntSetter> _progressValueSetter;

    engine::Ref<engine::Text> _bongLuaText;
    std::vector<engine::Ref<engine::ParticleSystem>> _bongLuaParticles;
    engine::Ref<Countdown> _bongLuaDelayCountdown;

    engine::Ref<engine::SceneObject> _boosterParticleTemplate;
    engine::Ref<engine::SceneObject> _particleDeactiveParent;
    std::shared_ptr<AutoDeactiveWithSimplePool::Pool> _boosterParticlePool;

    std::vector<engine::Ref<HurrayMoment>> _hurrayMoments;
};
