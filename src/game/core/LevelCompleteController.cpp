/*
 * Carries a won level from booking the win to starting the next one. For a normal level the
 * controller credits coins, advances progress and saves at once, then opens the pop-up after a
 * delay, so the pop-up only displays results already stored. The view fills one panel and returns
 * how long input stays blocked; its buttons call back into the controller. A won chapter chest
 * adds a step: the first continue click opens the chest, whose animation swaps in the chapter
 * panel. The view's delayed steps hold engine::Ref handles and test them when they run.
 */
#include "game/core/LevelCompleteController.h"

#include <algorithm>
#include <string>

#include "foundation/Format.h"
#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/DailyChallengeCalls.h"
#include "game/core/DictionaryController.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/MoneyInfoView.h"
#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/core/PlayerData.h"
#include "game/screens/SFXController.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/TrackingManager.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/events/DailyQuestButtonController.h"
#include "liveops/events/TLLeaderboard.h"
#include "liveops/events/TLPiggyBank.h"
#include "liveops/events/TLPiggyBankButton.h"
#include "liveops/offers/BaseHolidayOffersButtonController.h"
#include "liveops/offers/ShopController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/AnimateTemplateCodes.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/ChangableRectContent.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"
#include "ui/widgets/RoundedBarValueController.h"

ENGINE_REGISTER_COMPONENT(DailyChallengeContent);
ENGINE_REGISTER_COMPONENT(LevelCompleteView);
ENGINE_REGISTER_COMPONENT(LevelCompleteController);

namespace {
constexpr float kRibbonFrom = 0.93f, kRibbonTime = 2;
constexpr float kBarFillDelay = 0.5f, kBarFillTime = 0.5f;
constexpr float kChestPingDelay = 0.7f, kChestParticleTime = 1;
// The piggy coins: four coins leave the progress text one after another, the number rolls later.
constexpr float kPiggyFirstCoin = 1, kPiggyCoinStep = 0.1f, kPiggyCoinFlight = 0.7f, kPiggyRollAt = 1.8f;
// With the times above, the coins leave at 1.0, 1.1, 1.2 and 1.3 s and land between 1.7 and 2.0 s,
// so the number starts rolling at 1.8 s, while coins are still arriving. The count fits in the
// pool of kCoinPoolSize (5).
constexpr int kPiggyCoins = 4;
// The chest opening.
constexpr float kBlackFadeIn = 0.5f, kPanelFadeOut = 1, kChestCoinsAt = 1, kChestSecondStepAfter = 1.6f;
constexpr float kChestFadeTime = 1;

// These helpers accept an unset reference and do nothing, so a template that lacks an optional
// part still works.
void setShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class C>
void setShown(const engine::Ref<C>& component, bool shown) {
    if (component) component->sceneObject()->SetActive(shown);
}
void setText(const engine::Ref<engine::TextGraphic>& text, const std::string& value) {
    if (text) text->SetText(value);
}
// Called after a text inside the fitter has changed, since the new text can need a different
// width.
void refit(const engine::Ref<ChangableRectContent>& fitter) {
    if (fitter) fitter->Refresh(true);
}
// Old tweens are killed before the scale is set; otherwise a running one could overwrite the start
// scale when the panel is opened again quickly.
void restartRibbon(engine::RectTransform* ribbon) {
    if (!ribbon) return;
    TweenUtils::KillTweens(ribbon->transform());
    ribbon->transform()->SetLocalScale({kRibbonFrom, kRibbonFrom, 1});
    tween::Scale(ribbon->transform(), engine::Vector3{1, 1, 1}, kRibbonTime).SetEase(tween::Ease::OutElastic);
}
IUIManager* ui() {
    return BaseUIManager::Instance();
}
void blockInput() {
    if (IUIManager* manager = ui()) manager->DisableInteract();
}
void openInput() {
    if (IUIManager* manager = ui()) manager->EnableInteract();
}
}  // namespace

// ---- DailyChallengeContent ----

void DailyChallengeContent::Start() {
    // The handlers look the controller up at click time, so they hold no pointer to it.
    if (_continueButton)
        ButtonUtils::SetListener(
            _continueButton.Get(), [] { LevelCompleteController::Instance()->OnClickDCContinue(); },
            LevelCompleteView::Instance(), "daily_continue");
    if (_calendarButton)
        ButtonUtils::SetListener(
            _calendarButton.Get(), [] { LevelCompleteController::Instance()->OnClickDCCalendar(); },
            LevelCompleteView::Instance(), "daily_calendar");
}

void DailyChallengeContent::RestartRibbon() {
    restartRibbon(_ribbon.Get());
}

// Sets every star, the bar and the texts from the arguments alone, so the panel can be filled
// again for the next daily level without leftovers from the last one.
void DailyChallengeContent::Init(const MyDate& date, int32_t iLevelCompleted, int32_t nStarsToday,
                                 int32_t coin, bool canContinue) {
    sceneObject()->SetActive(true);
    setShown(_continueButton, true);

    setText(_dateText, date.MonthString() + " " + std::to_string(date.Day()));
    setText(_dateText2, date.th());
    refit(_dateFitter);

    // Stars earned today show yellow; the newest pops after the 1st, 3rd and 5th level of the day.
    const int32_t newest = nStarsToday - 1;
    // The index is 0-based, hence 0, 2 and 4. Example: iLevelCompleted 2 with nStarsToday 2 shows
    // stars 0 and 1, and star 1 pops. After level index 3 the same two stars show without a pop.
    const bool pops = iLevelCompleted == 0 || iLevelCompleted == 2 || iLevelCompleted == 4;
    for (size_t i = 0; i < _progressYellowStars.size(); ++i) {
        engine::Image* star = _progressYellowStars[i].Get();
        if (!star) continue;
        // Countdowns left from an earlier opening are dropped first, so they can't change the
        // scale set below.
        CountdownUtilsExtensions::ClearCountdowns(star);
        const bool shown = static_cast<int32_t>(i) < nStarsToday;
        star->sceneObject()->SetActive(shown);
        if (_yellowBigStarSprite) star->SetSprite(_yellowBigStarSprite);
        // Full size is restored for each star because an interrupted pop may have left it smaller.
        star->transform()->SetLocalScale({1, 1, 1});
        // Only the newest shown star goes on to the animation; with no stars today, newest is -1
        // and matches nothing.
        if (!shown || static_cast<int32_t>(i) != newest || !pops) continue;
        star->transform()->SetLocalScale({0, 0, 1});
        CountdownUtilsExtensions::_LocalScale(star, 2, 1, kStarPopTime)
            ->SetDelay(kStarPopDelay)
            ->SetEasing(EasingTypes::Bounce_Out);
        // The particle list may be shorter than the star list or have unset entries; such a star
        // pops without particles.
        if (i < _progressStarsParticles.size() && _progressStarsParticles[i]) {
            const engine::Ref<engine::ParticleSystem> particle = _progressStarsParticles[i];
            // The countdown is registered on the star, so it belongs to the same object whose
            // countdowns are cleared above. The particle starts at 1 s, during the pop that runs
            // from 0.8 to 1.3 s.
            CountdownUtilsExtensions::_Function(star, kStarParticleDelay, [particle] {
                if (engine::ParticleSystem* p = particle.Get()) {
                    p->sceneObject()->SetActive(true);
                    p->Play();
                }
            });
        }
    }

    if (RoundedBarValueController* bar = _progressBar.Get()) {
        CountdownUtilsExtensions::ClearCountdowns(bar);
        // Example: iLevelCompleted 2 fills the bar from 2/5 = 0.4 to 3/5 = 0.6, and the text reads
        // "3/5" from the start. The cast keeps the division from being done in integers, which
        // would give 0.
        const float from = static_cast<float>(iLevelCompleted) / kLevelsPerDay;
        const float to = static_cast<float>(iLevelCompleted + 1) / kLevelsPerDay;
        bar->setPercent(from);
        CountdownUtilsExtensions::_FillAmount(bar, from, to, kBarFillTime)->SetDelay(kBarFillDelay);
    }
    setText(_progressBarText, std::to_string(iLevelCompleted + 1) + "/" + std::to_string(kLevelsPerDay));

    setText(_coinText, std::to_string(coin));
    refit(_coinContentFitter);

    // Exactly one of the two buttons is offered: continue while another daily level can be played,
    // otherwise the calendar.
    setShown(_continueButton, canContinue);
    setShown(_calendarButton, !canContinue);
}

// ---- LevelCompleteView ----

void LevelCompleteView::AwakeByUIManager() {
    LevelCompleteView* self = this;
    // Ties a button to a controller method. The controller is fetched on each click, not when
    // binding, and a click without a controller does nothing.
    const auto bind = [self](const engine::Ref<engine::Button>& button,
                             void (LevelCompleteController::*action)(), const char* name) {
        if (!button) return;
        ButtonUtils::SetListener(
            button.Get(),
            [self, action] {
                if (LevelCompleteController* controller = self->Controller()) (controller->*action)();
            },
            self, name);
    };
    bind(_levelCompleteContinueButton, &LevelCompleteController::OnClickContinue, "continue");
    bind(_chapterContinue._continueButton, &LevelCompleteController::OnClickChapterCompleteContinue,
         "chapter_continue");
    bind(_dictionaryButton, &LevelCompleteController::OnClickDictionary, "dictionary");
    bind(_holidayOfferButton, &LevelCompleteController::OnClickHoliday, "holiday");
    // Without a coin template no pool is made, and flyCoin then returns early; the piggy number
    // still rolls.
    if (_coinTemplate)
        _coinPool = std::make_unique<SimplePoolManager<Coin>>(_coinTemplate.Get(),
                                                              _coinDeactiveTransform.Get(), kCoinPoolSize);
    // The setter's callback keeps a reference to the button instead of a raw pointer, and tests it
    // on each call.
    const engine::Ref<TLPiggyBankButton> piggy = _piggyButton;
    _piggyCoinSetter = std::make_unique<SmoothIntSetter>(
        [piggy](int32_t coin) {
            if (TLPiggyBankButton* button = piggy.Get()) button->SetCoin(coin);
        },
        1.0f);
    disablePanelsContents();
}

// Side buttons are refreshed again on resume, since their state may have changed while another
// screen was in front.
void LevelCompleteView::onResumeExtra() {
    refreshSideButtons();
}

void LevelCompleteView::ForceEnableDailyQuestButton() {
    if (DailyQuestButtonController* button = _dailyQuestButton.Get()) button->ForceEnableDailyQuestButton();
}

void LevelCompleteView::refreshSideButtons() {
    if (BaseHolidayOffersButtonController* holiday = _holidayButton.Get()) holiday->Init();
    if (TLPiggyBankButton* piggy = _piggyButton.Get()) piggy->RefreshPiggyButton();
    if (DailyQuestButtonController* quests = _dailyQuestButton.Get()) quests->RefreshDailyQuestButton();
}

// The common starting point of both Init methods. Panel alpha is put back to 1 because
// AnimateOpenChest fades the panel to 0, and a pop-up reopened after that must be visible.
void LevelCompleteView::disablePanelsContents() {
    setShown(_levelCompleteContent, false);
    setShown(_chapterContinue._content, false);
    setShown(_dailyChallengeContent, false);
    setShown(_chests._animator, false);
    setShown(_chests._blackCanvasGroup, false);
    if (engine::CanvasGroup* panel = _panel.Get()) panel->SetAlpha(1);
}

// These checks read the object's own active flag, so they tell which panel was selected, even if a
// parent is inactive.
bool LevelCompleteView::IsLevelCompleteShown() const {
    return _levelCompleteContent && _levelCompleteContent->sceneObject()->activeSelf();
}
bool LevelCompleteView::IsChapterContinueShown() const {
    return _chapterContinue._content && _chapterContinue._content->sceneObject()->activeSelf();
}
bool LevelCompleteView::IsDailyShown() const {
    return _dailyChallengeContent && _dailyChallengeContent->sceneObject()->activeSelf();
}
bool LevelCompleteView::IsChestIconShown() const {
    return _levelCompleteChestIcon && _levelCompleteChestIcon->activeSelf();
}

// Fills and animates the panel, but pays nothing: the coins and score passed in are already booked
// by OnGameComplete. The result is the number of seconds the caller keeps input blocked, 2 with a
// piggy flight and 1 without.
float LevelCompleteView::InitLevelComplete(int32_t iChapter, int32_t nLevels, int32_t iLevelInChapter,
                                           bool haveChapterRewardInChapter, bool canReceiveChapterReward,
                                           int32_t chapterRewardCoin, int32_t leaderboardScore) {
    disablePanelsContents();
    restartRibbon(_levelCompleteRibbon.Get());
    refreshSideButtons();

    // Must come after refreshSideButtons, because that call updates the piggy button whose active
    // state is read here. The holiday button is then placed lower if the piggy is shown, at -668.8
    // instead of -475.
    TLPiggyBankButton* piggy = _piggyButton.Get();
    const bool piggyShown = piggy && piggy->sceneObject()->activeSelf();
    if (_holidayButton) {
        engine::RectTransform* rect = _holidayButton->sceneObject()->rectTransform();
        if (rect)
            rect->SetAnchoredPosition(
                {rect->anchoredPosition().x, piggyShown ? kHolidayYWithPiggy : kHolidayYWithoutPiggy});
    }

    setShown(_levelCompleteContent, true);
    // iChapter is 0-based, so index 0 reads "Chapter 1". The chapter-continue panel gets its title
    // now, though it appears only after the chest.
    const std::string chapter = "Chapter " + std::to_string(iChapter + 1);
    setText(_levelCompleteChapterText, chapter);
    setText(_chapterContinue._chapterText, chapter);

    // The bar fills from this level's position to the next one, and the text follows when it is full.
    const std::string total = "/" + std::to_string(nLevels);
    setText(_levelCompleteProgressBarText, std::to_string(iLevelInChapter) + total);
    if (RoundedBarValueController* bar = _levelCompleteProgressBarValue.Get()) {
        // A fill still running from the last opening would otherwise keep moving the bar, and its
        // completion would write the old level's text.
        CountdownUtilsExtensions::ClearCountdowns(bar);
        // The lower bound of 1 avoids a division by zero for an empty chapter. Example: position 4
        // of 10 fills the bar from 0.4 to 0.5, and "4/10" becomes "5/10" about 1 s later, after
        // the 0.5 s delay and 0.5 s fill.
        const float n = static_cast<float>(std::max(1, nLevels));
        bar->setPercent(static_cast<float>(iLevelInChapter) / n);
        const engine::Ref<engine::TextGraphic> text = _levelCompleteProgressBarText;
        const std::string done = std::to_string(iLevelInChapter + 1) + total;
        CountdownUtilsExtensions::_FillAmount(bar, static_cast<float>(iLevelInChapter) / n,
                                              static_cast<float>(iLevelInChapter + 1) / n, kBarFillTime)
            ->SetDelay(kBarFillDelay)
            ->SetCompleteFunction([text, done] {
                if (engine::TextGraphic* t = text.Get()) t->SetText(done);
            });
    }

    // With a chest icon the bar is narrower and shifted left to make room for it; without one it
    // is centred at x 0. Both cases are set explicitly because the same panel is reused for
    // chapters of either kind.
    if (engine::RectTransform* bar = _levelCompleteProgressBar.Get()) {
        const float x = haveChapterRewardInChapter ? kBarXWithChest : 0;
        const float width = haveChapterRewardInChapter ? kBarWidthWithChest : kBarWidthWithoutChest;
        bar->SetAnchoredPosition({x, bar->anchoredPosition().y});
        bar->SetSizeDelta({width, bar->sizeDelta().y});
    }
    if (engine::TextGraphic* text = _levelCompleteProgressBarText.Get()) {
        if (engine::RectTransform* rect = text->rectTransform())
            rect->SetAnchoredPosition(
                {haveChapterRewardInChapter ? kTextXWithChest : 0, rect->anchoredPosition().y});
    }
    setShown(_levelCompleteChestIcon.Get(), haveChapterRewardInChapter);

    float wait = kWaitWithoutPiggyCoins;
    if (TLPiggyBank* bank = TLPiggyBank::Instance()) {
        // The bank's total already includes this level's coins, so the old value is found by
        // subtraction: a total of 300 with 20 earned rolls from 280 to 300. With nothing earned
        // there is no flight and the shorter wait stays.
        const auto earned = static_cast<int32_t>(bank->GetCoinEarn());
        if (earned > 0) {
            const int32_t now = bank->GetCoinEarnWhenBought();
            flyCoinToPig(now - earned, now);
            wait = kWaitWithPiggyCoins;
        }
    }

    setText(_leaderboardText, Format::Apply("{0:n0}", leaderboardScore));

    // Kept for the second step of AnimateOpenChest, which writes it into the chapter-continue
    // panel.
    _lastChapterRewardCoin = chapterRewardCoin;
    if (canReceiveChapterReward) {
        if (engine::SceneObject* icon = _levelCompleteChestIcon.Get()) {
            CountdownUtilsExtensions::ClearCountdowns(icon);
            AnimateTemplateCodes::AnimatePing(icon, 1, 0.5f, 1.2f, kChestPingDelay);
        }
        // The particle is shown from 0.7 to 1.7 s. It is switched off first, so a run that was cut
        // short can't leave it visible before the ping.
        if (engine::SceneObject* particle = _levelCompleteChestParticle.Get()) {
            CountdownUtilsExtensions::ClearCountdowns(particle);
            particle->SetActive(false);
            CountdownUtilsExtensions::_Function(particle, kChestPingDelay,
                                                [p = engine::Ref<engine::SceneObject>(particle)] {
                                                    if (p) p->SetActive(true);
                                                });
            CountdownUtilsExtensions::_Function(particle, kChestPingDelay + kChestParticleTime,
                                                [p = engine::Ref<engine::SceneObject>(particle)] {
                                                    if (p) p->SetActive(false);
                                                });
        }
    }
    return wait;
}

// Schedules one pooled coin to fly between two transforms after `delay` seconds. The coin is taken
// from the pool only when the delay ends and is returned when its flight completes.
void LevelCompleteView::flyCoin(const engine::Ref<engine::Transform>& from,
                                const engine::Ref<engine::Transform>& to, float delay) {
    if (!_coinPool) return;
    GameController* game = GameController::Instance();
    // Coins go under the game's shared coin parent if there is one, otherwise under the pop-up
    // itself.
    engine::Transform* parent = game && game->CoinParent ? game->CoinParent->transform() : transform();
    // A raw pointer is enough because the view owns the pool: both callbacks test `self` before
    // they touch `pool`.
    SimplePoolManager<Coin>* pool = _coinPool.get();
    const engine::Ref<LevelCompleteView> self = this;
    // Both ends are read as the coin leaves: the pop-up is still scaling in when the flight is planned.
    CountdownUtilsExtensions::_Function(
        this, delay, [self, pool, parent = engine::Ref<engine::Transform>(parent), from, to] {
            // If the view, the parent or either end has gone during the delay, the coin is skipped
            // before anything is taken from the pool.
            if (!self || !parent || !from || !to) return;
            Coin* coin = pool->PoolInstantiate(parent.Get());
            const engine::Vector3 start = from->position(), end = to->position();
            coin->transform()->SetPosition(start);
            const engine::Ref<Coin> ref = coin;
            CountdownUtilsExtensions::_Move(coin, start, end, kPiggyCoinFlight)
                ->SetEasing(EasingTypes::_3_Out)
                ->SetCompleteFunction([self, pool, ref] {
                    if (self && ref) pool->PoolDestroy(ref.Get());
                });
        });
}

// Shows the piggy bank growing from `from` to `to`. The button starts at the old number, four
// coins fly to it, and then the number rolls to the new one.
void LevelCompleteView::flyCoinToPig(int32_t from, int32_t to) {
    TLPiggyBank* bank = TLPiggyBank::Instance();
    TLPiggyBankButton* piggy = _piggyButton.Get();
    if (!bank || !piggy) return;
    // When this level's coins cross a milestone, its mark (red dot or full tag) is held back here
    // and switched on with the roll, so it doesn't appear before the coins that earned it.
    const bool first = bank->IsThisCoinBeforeAndAfter1stMilestone(from, to);
    const bool second = bank->IsThisCoinBeforeAndAfter2ndMilestone(from, to);
    if (first) piggy->ForceRedNoti(false);
    if (second) piggy->ForceTagFull(false);
    // Force puts the old number up at once; Animate, in the delayed step, rolls to the new one.
    _piggyCoinSetter->Force(from);
    // Without a progress text, the coins start from the pop-up itself.
    const engine::Ref<engine::Transform> start =
        _levelCompleteProgressBarText ? _levelCompleteProgressBarText->transform() : transform();
    const engine::Ref<engine::Transform> end = piggy->transform();
    for (int i = 0; i < kPiggyCoins; ++i)
        flyCoin(start, end, kPiggyFirstCoin + kPiggyCoinStep * static_cast<float>(i));
    const engine::Ref<LevelCompleteView> self = this;
    const engine::Ref<TLPiggyBankButton> button = piggy;
    CountdownUtilsExtensions::_Function(this, kPiggyRollAt, [self, button, to, first, second] {
        if (!self) return;
        self->_piggyCoinSetter->Animate(to);
        if (TLPiggyBankButton* b = button.Get()) {
            if (first) b->ForceRedNoti(true);
            if (second) b->ForceTagFull(true);
        }
    });
}

// Plays in three stages. At once the screen darkens, the panel fades out and the chest opens; at 1
// s the coins leave the chest; at 1 + 1.6 = 2.6 s the chapter-continue panel replaces the
// level-complete content. OnClickContinue keeps input blocked meanwhile.
void LevelCompleteView::AnimateOpenChest() {
    engine::CanvasGroup* black = _chests._blackCanvasGroup.Get();
    engine::CanvasGroup* panel = _panel.Get();
    if (black) {
        black->sceneObject()->SetActive(true);
        CountdownUtilsExtensions::_Alpha(black, 0, 1, kBlackFadeIn);
    }
    // The panel reaches alpha 0 after 1 s, so its contents can be swapped unseen at 2.6 s.
    if (panel) CountdownUtilsExtensions::_Alpha(panel, 1, 0, kPanelFadeOut);
    if (engine::Animator* chest = _chests._animator.Get()) {
        chest->sceneObject()->SetActive(true);
        chest->Play("chest-open");
    }
    if (SFXController* sfx = SFXController::Instance()) sfx->PlayOpenChest();
    const engine::Ref<LevelCompleteView> self = this;
    // The spawn position is read when the coins leave, not when the animation starts. Only the
    // flight is shown here: the coins were credited in OnGameComplete.
    CountdownUtilsExtensions::_Function(this, kChestCoinsAt, [self] {
        if (!self) return;
        MoneyInfoView* coins = MoneyInfoView::Instance();
        engine::RectTransform* spawn = self->_chests._coinSpawnParent.Get();
        if (coins && spawn) coins->SpawnUICoinsToMoneyViewInfo(spawn->transform()->position());
    });
    CountdownUtilsExtensions::_Function(this, kChestCoinsAt + kChestSecondStepAfter, [self] {
        if (!self) return;
        // The dark layer is deactivated when its fade ends, not before, so the fade stays visible.
        if (engine::CanvasGroup* b = self->_chests._blackCanvasGroup.Get())
            CountdownUtilsExtensions::_Alpha(b, 1, 0, kChestFadeTime)->SetActiveFalseOnComplete();
        setShown(self->_levelCompleteContent, false);
        // The content is activated at alpha 0 before its fade starts, so it doesn't flash at full
        // strength.
        if (engine::CanvasGroup* content = self->_chapterContinue._content.Get()) {
            content->sceneObject()->SetActive(true);
            content->SetAlpha(0);
            CountdownUtilsExtensions::_Alpha(content, 0, 1, kChestFadeTime);
        }
        // The text is set before the fitter is refreshed, as the fitter has to measure the new
        // amount.
        setText(self->_chapterContinue._coinText, std::to_string(self->_lastChapterRewardCoin));
        refit(self->_chapterContinue._coinContentFitter);
        if (engine::CanvasGroup* p = self->_panel.Get())
            CountdownUtilsExtensions::_Alpha(p, 0, 1, kChestFadeTime);
    });
}

void LevelCompleteView::InitDailyChallengeComplete(const MyDate& date, int32_t iLevelCompleted,
                                                   int32_t nStarsToday, int32_t coin, bool canContinue) {
    disablePanelsContents();
    refreshSideButtons();
    // Comes after refreshSideButtons, so the refresh can't bring the button back.
    setShown(_piggyButton, false);
    if (DailyChallengeContent* content = _dailyChallengeContent.Get()) {
        content->RestartRibbon();
        content->Init(date, iLevelCompleted, nStarsToday, coin, canContinue);
    }
}

void LevelCompleteView::SpawnCoinToMoneyInfo() {
    MoneyInfoView* coins = MoneyInfoView::Instance();
    DailyChallengeContent* content = _dailyChallengeContent.Get();
    if (!coins || !content) return;
    // The coins start at the panel's coin icon, or at the panel's own position if the icon isn't
    // set.
    const engine::Image* icon = content->CoinIcon();
    coins->SpawnUICoinsToMoneyViewInfo(icon ? icon->transform()->position()
                                            : content->transform()->position());
}

// ---- LevelCompleteController ----

void LevelCompleteController::playButtonSound() {
    if (SFXController* sfx = SFXController::Instance()) sfx->PlaySFXButtonClick();
}

// Works in two phases. Everything that changes the player's data happens immediately and ends with
// a save; the pop-up follows after `delay` and only receives copies of the values worked out here.
void LevelCompleteController::OnGameComplete(int32_t iLevel, float delay) {
    GameController* game = GameController::Instance();
    PlayerData& player = game->PlayerData();
    if (PlayView* view = PlayView::Instance()) view->ClearTutorialGapHole(false);
    _iLevelPlayed = iLevel;

    // These facts about the won level are gathered before the player's progress is advanced below.
    const int32_t iChapter = game->GetIChapterFromLevel(iLevel);
    const int32_t nLevels = game->GetNLevelsInChapter(iLevel);
    const int32_t iInChapter = game->GetILevelInChapter(iLevel);
    const bool haveReward = game->HaveChapterRewardInChapter(iLevel);
    const bool chestWon = game->CanReceiveChapterReward(iLevel);
    // The coin amount is 0 unless the chest is won, so EarnCoins can be called below without a
    // condition.
    const int32_t chestCoins = chestWon ? GddData::ChapterRewardCoin() : 0;
    _lastChapterRewardCoin = chestCoins;

    const PlayController* play = PlayController::Instance();
    // The play time falls back to 0 without a play controller, and a negative difference, as after
    // a clock change, is reported as 0.
    const int32_t seconds = play ? game->Now().Time() - play->LevelStartTime.Time() : 0;
    TrackingManager::LogEventLevelEnd(iLevel + 1, static_cast<float>(std::max(0, seconds)), -1);

    player.EarnCoins(chestCoins);
    // Progress moves only if the level won is the player's current one, so replaying an older
    // level leaves it alone. It is capped at GetNLevel().
    if (iLevel == player.iLevel) player.iLevel = std::min(player.iLevel + 1, game->GetNLevel());
    game->CountGameFinished();
    // Logged after the step above, so the event carries the player's new level, not the one just
    // won.
    if (chestWon)
        TrackingManager::LogEventEarnVirtualCurrency(TrackingManager::virtual_currency_name_coins, chestCoins,
                                                     TrackingManager::item_source_chapter, player.iLevel);
    int32_t score = 0;
    if (TLLeaderboard* leaderboard = TLLeaderboard::Instance()) {
        score = static_cast<int32_t>(player.leaderboardData.score);
        if (leaderboard->IsFTUEAvailable()) leaderboard->UploadScoreToLeaderboard();
    }
    // The save follows the coin credit and the level advance and precedes the delay, so closing
    // the game before the pop-up appears loses neither.
    game->SavePlayerData("OnGameComplete");

    // Makes the first continue click open the chest instead of starting the next level.
    _waitingToEarnChapterReward = chestWon;
    blockInput();
    // The lambda copies the locals it needs, because this function has returned by the time it
    // runs.
    TweenUtils::DOAction(delay, [=] {
        LevelCompleteView* view = LevelCompleteView::Instance();
        // Input was blocked above, so this early exit must open it again or the player would be
        // stuck.
        if (!view) {
            LogUtils::LogWarning("[LevelComplete] The level-complete pop-up is not built.");
            openInput();
            return;
        }
        // The pop-up is pushed before it is filled, and input is blocked for the wait that
        // InitLevelComplete returns.
        view->PushUI();
        if (SFXController* sfx = SFXController::Instance()) sfx->PlayComplete();
        const float wait =
            view->InitLevelComplete(iChapter, nLevels, iInChapter, haveReward, chestWon, chestCoins, score);
        blockInput();
        // Tutorial checks start only after input is open again, when the panel's animations have
        // had their time.
        TweenUtils::DOAction(wait, [] {
            openInput();
            if (TLFTUEController* ftue = TLFTUEController::Instance())
                ftue->CheckAndRunsFTUEsWhenCompleteLevel(true, true);
        });
    });
}

// Unlike OnGameComplete this credits and saves nothing and opens the pop-up without a delay. It
// also leaves _iLevelPlayed and the chest flag as they were.
void LevelCompleteController::OnGameDailyChallengeComplete(const MyDate& date, int32_t iLevelCompleted,
                                                           int32_t nStarsToday, bool /*justEarnStar*/,
                                                           int32_t coin, bool canContinue) {
    if (SFXController* sfx = SFXController::Instance()) sfx->PlayComplete();
    LevelCompleteView* view = View();
    if (!view) {
        LogUtils::LogWarning("[LevelComplete] The level-complete pop-up is not built.");
        return;
    }
    view->PushUI();
    view->InitDailyChallengeComplete(date, iLevelCompleted, nStarsToday, coin, canContinue);
}

// With a chest waiting, the click only opens it: the flag is cleared first, so the chest can't
// open twice, and the next level starts from the chapter panel's own button. Without a chest the
// game goes on directly.
void LevelCompleteController::OnClickContinue() {
    if (_waitingToEarnChapterReward) {
        _waitingToEarnChapterReward = false;
        if (LevelCompleteView* view = View()) view->AnimateOpenChest();
        blockInput();
        // Input returns after 3.5 s, by which time the chapter panel has been swapped in at 2.6 s.
        TweenUtils::DOAction(LevelCompleteView::kChestOpenTime, [] { openInput(); });
        return;
    }
    playButtonSound();
    nextLevel();
}

void LevelCompleteController::OnClickChapterCompleteContinue() {
    playButtonSound();
    nextLevel();
}

// Closes the pop-up, plays the switch animation and starts the level after the one won. Input
// stays blocked until the animation's time is over.
void LevelCompleteController::nextLevel() {
    blockInput();
    if (IUIManager* manager = ui()) manager->PopUI();
    // Stays 0 without a play view, so the next level then starts with no animation delay.
    float wait = 0;
    if (PlayView* play = PlayView::Instance()) wait = play->AnimateSwitchLevel();
    GameController* game = GameController::Instance();
    // The level's own switch animation is skipped when there is no running level or it is a daily
    // one.
    if (ICoreGameplay* level = game->CoreGameplay(); level && !level->IsDailyChallenge())
        level->PlaySwitchLevelAnim();
    // Taken before the delay and copied into the lambda, so the level to start is fixed at the
    // click. The number is relative to the level played, not to player.iLevel, so after a replay
    // the game continues from the replayed level.
    const int32_t next = _iLevelPlayed + 1;
    TweenUtils::DOAction(wait, [next] {
        openInput();
        if (PlayController* play = PlayController::Instance()) play->OnGamePlay(next);
    });
    // Called straight after the next level is scheduled, so it doesn't wait for the switch
    // animation.
    if (ZephraGameOpsWrapper::Exists()) ZephraGameOpsWrapper::Instance()->ShowInterstitial();
}

void LevelCompleteController::OnClickDictionary() {
    GameController* game = GameController::Instance();
    // The index is checked before GetLevel is called with it.
    if (!game->IsLevelValid(_iLevelPlayed)) return;
    std::vector<std::string> words;
    // The level keeps its words in one string joined by '-': "cat-dog" becomes CAT and DOG. Null
    // and empty parts are skipped, so a doubled separator adds no blank word.
    for (const std::optional<std::string>& part :
         StringUtils::SplitOrNull(game->GetLevel(_iLevelPlayed).words, '-', 0))
        if (part && !part->empty()) words.push_back(StringUtils::ToUpper(*part));
    if (DictionaryController* dictionary = DictionaryController::Instance())
        dictionary->OnGameDictionary(words);
}

void LevelCompleteController::OnClickHoliday() {
    playButtonSound();
    if (ShopController* shop = ShopController::Instance()) shop->OnGameShop();
}

void LevelCompleteController::OnClickDCContinue() {
    playButtonSound();
    DailyChallengeCalls::OnNextLevelDailyChallenge();
}

// The coins fly first, and the calendar opens after kCalendarDelay (1 s). Input is blocked in
// between, so a second click can't start the sequence again.
void LevelCompleteController::OnClickDCCalendar() {
    playButtonSound();
    if (LevelCompleteView* view = View()) view->SpawnCoinToMoneyInfo();
    blockInput();
    TweenUtils::DOAction(kCalendarDelay, [] {
        openInput();
        // The finished level is torn down only now, so it stays behind the pop-up during the coin
        // flight and is gone before the calendar opens.
        GameController::Instance()->TryDestroyCoreGameplay();
        DailyChallengeCalls::OnGameCalendarFromLevelComplete();
    });
}
