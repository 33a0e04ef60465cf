/*
 * Shows the play screen's bars, booster buttons and effects, and passes button taps on to
 * PlayController. Configure fills the references from the template; awakeByUIManager then binds
 * the buttons and builds the particle pool and the score roller from them. A letter hint usually
 * flies a pooled particle from its button to the block through flyParticle, whose completion
 * callback uncovers the letter, and the hint methods return seconds the caller can wait. Delayed
 * effects hold engine references and test them when they fire. LateUpdate keeps the running
 * level's object active only while this view is on top.
 */
#include "game/core/PlayView.h"

#include <algorithm>
#include <cmath>

#include "foundation/LogUtils.h"
#include "foundation/ScreenUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/BlockController.h"
#include "game/core/BlocksWordController.h"
#include "game/core/BoardController.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/core/HurrayAndSoundManager.h"
#include "game/core/HurrayMoment.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/MiniboardView.h"
#include "game/core/PlayController.h"
#include "game/core/TyperPanelController.h"
#include "game/screens/SettingController.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/events/DailyQuestButtonController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/AnimateTemplateCodes.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"
#include "ui/widgets/LabelUtils.h"
#include "ui/widgets/RectTransformScaler.h"
#include "ui/widgets/RoundedBarValueController.h"
#include "ui/widgets/SmoothSetters.h"
#include "ui/widgets/TemplateCodes.h"

ENGINE_REGISTER_COMPONENT(PlayView);

namespace {
// The balloon of a new bonus word.
constexpr float kBalloonGrowDelay = 0.2f, kBalloonShrinkDelay = 2.2f, kBalloonTime = 0.6f;
// The rising points of a found word.
constexpr float kPointsRise = 75, kPointsRiseTime = 2, kPointsParticleDelay = 0.3f, kPointsParticleTime = 2;
constexpr float kPointsGrowTime = 0.5f, kPointsShrinkDelay = 2, kPointsShrinkTime = 0.5f;
// The reminder glow crosses its button diagonally.
constexpr engine::Vector2 kGlowFrom{-170, 170}, kGlowTo{170, -170};
// The daily score bar's roll and the chest's ping at the target.
constexpr float kDailyBarTime = 0.5f, kChestPingDelay = 0.5f, kChestParticleTime = 0.5f;
constexpr float kGlowMoveTime = 3, kGlowLowAlpha = 0.2f, kGlowFadeTime = 0.6f, kGlowUpDelay = 0.75f,
                kGlowDownDelay = 1.5f;

// Takes a reference to a scene object or to a component; for a component its owning scene object
// is switched. A null reference is skipped, so a template may leave a part out.
template <class R>
void setShown(const R& ref, bool shown) {
    if (!ref) return;
    if constexpr (std::is_same_v<R, engine::Ref<engine::SceneObject>>) {
        ref->SetActive(shown);
    } else {
        ref->sceneObject()->SetActive(shown);
    }
}

// A missing component gives a default vector, so an effect still runs but starts or ends at that
// point.
engine::Vector3 worldPosition(const engine::Component* component) {
    return component ? component->transform()->position() : engine::Vector3{};
}
}  // namespace

// The three boosters share one set of setting names that differ only in the prefix: "hint" reads
// "hintPriceObject", "hintPriceText" and so on. Renaming a suffix here changes the setting for all
// three.
void PlayView::readBadge(const engine::TemplateProps& props, const std::string& prefix, BoosterBadge& badge) {
    props.ReadRef(prefix + "PriceObject", badge.priceObject);
    props.ReadRef(prefix + "PriceText", badge.priceText);
    props.ReadRef(prefix + "FreeObject", badge.freeObject);
    props.ReadRef(prefix + "FreeText", badge.freeText);
    props.ReadRef(prefix + "LineGlowImage", badge.lineGlowImage);
}

// The base class reads its own settings first. The strings must match the template's names
// exactly, since they are the only link between the template and these fields.
void PlayView::Configure(const engine::TemplateProps& props) {
    MainViewBase::Configure(props);
    props.ReadRef("boardController", _boardController);
    props.ReadRef("typerPanelController", _typerPanelController);
    props.ReadRef("woodBar", _woodBar);
    props.ReadRef("levelText", _levelText);
    props.ReadRef("levelTextFittingScaler", _levelTextFittingScaler);
    props.ReadRef("settingButton", _settingButton);
    props.ReadRef("hiddenWordButton", _hiddenWordButton);
    props.ReadRef("freeCoinButton", _freeCoinButton);
    props.ReadRef("shuffleButton", _shuffleButton);
    props.ReadRef("hintButton", _hintButton);
    props.ReadRef("magicTouchButton", _magicTouchButton);
    props.ReadRef("megaHintButton", _megaHintButton);
    props.ReadRef("magicHiddenBackgroundButton", _magicHiddenBackgroundButton);
    props.ReadRef("magicTouchObject", _magicTouchObject);
    props.ReadRef("megaHintObject", _megaHintObject);
    readBadge(props, "hint", _hint);
    readBadge(props, "magic", _magic);
    readBadge(props, "mega", _mega);
    props.ReadRef("hiddenWordNoti", _hiddenWordNoti);
    props.ReadRef("hiddenWordBalloonObject", _hiddenWordBalloonObject);
    props.ReadRef("hiddenWordBalloonText", _hiddenWordBalloonText);
    props.ReadRef("progressObject", _progressObject);
    props.ReadRef("progressValue", _progressValue);
    props.ReadRef("dailyScoreText", _dailyScoreText);
    props.ReadRef("chestImage", _chestImage);
    props.ReadRef("chestParticle", _chestParticle);
    props.ReadRef("dailyQuestButton", _dailyQuestButton);
    props.ReadRef("bongLuaText", _bongLuaText);
    props.ReadRefs("bongLuaParticles", _bongLuaParticles);
    props.ReadRef("boosterParticleTemplate", _boosterParticleTemplate);
    props.ReadRef("particleDeactiveParent", _particleDeactiveParent);
    props.ReadRefs("hurrayMoments", _hurrayMoments);
}

void PlayView::awakeByUIManager() {
    BindToController({
        {_settingButton, &PlayController::OnClickSetting, "setting"},
        {_hintButton, &PlayController::OnClickHint, "hint"},
        {_shuffleButton, &PlayController::OnClickShuffle, "shuffle"},
        {_magicTouchButton, &PlayController::OnClickMagicBooster, "magic"},
        {_megaHintButton, &PlayController::OnClickMegaHint, "mega"},
        {_freeCoinButton, &PlayController::OnClickFreeCoin, "free_coins"},
        {_hiddenWordButton, &PlayController::OnClickHiddenWords, "hidden_words"},
        {_magicHiddenBackgroundButton, &PlayController::OnClickHiddenBackground, "hidden_background"},
    });
    // Without a template no pool is made, and flyParticle then falls back to a plain delay.
    // Effects rest under the deactive parent, or under this view if that is not set.
    if (_boosterParticleTemplate)
        _boosterParticlePool = std::make_shared<AutoDeactiveWithSimplePool::Pool>(
            _boosterParticleTemplate.Get(),
            _particleDeactiveParent ? _particleDeactiveParent->transform() : transform(), 0);
    hidePoints();
    // The setter's callback holds a reference to the bar instead of this, so a roll still going
    // when the bar is destroyed does nothing. It rolls whole percents, which become a fraction for
    // the bar: 45 gives 0.45.
    const engine::Ref<RoundedBarValueController> bar = _progressValue;
    _progressValueSetter = std::make_shared<SmoothIntSetter>(
        [bar](int32_t percent) {
            if (RoundedBarValueController* b = bar.Get()) b->setPercent(static_cast<float>(percent) / 100.0f);
        },
        kDailyBarTime);
    if (GameController* game = GameController::Instance()) {
        const engine::Ref<PlayView> self = this;
        // The game keeps this function beyond the call, so it checks that the view still exists
        // and answers -2 once it is gone.
        game->SetPlayViewCenterOfBlocks([self] { return self ? self->CenterOfHintAndPick() : -2.0f; });
    }
}

// ---- Level kinds and buttons ----

void PlayView::initGameplay(bool daily) {
    // Pick mode may have left these buttons disabled, so a new level always starts with them
    // usable.
    for (const auto* button : {&_hintButton, &_shuffleButton, &_magicTouchButton, &_megaHintButton})
        if (*button) (*button)->SetInteractable(true);
    if (IUIManager* ui = BaseUIManager::Instance()) ui->EnablePlayGameInteract();
    hidePoints();
    // Drops points still waiting for their delay, which would otherwise pop up over the new level.
    CountdownUtilsExtensions::TryDestroy(_bongLuaDelayCountdown);
    setShown(_progressObject, daily);
    setShown(_dailyScoreText, daily);
}

void PlayView::InitNormalGameplay() {
    initGameplay(false);
}

void PlayView::InitDailyGameplay() {
    initGameplay(true);
}

bool PlayView::IsDailyScoreShown() const {
    return _progressObject && _progressObject->activeSelf();
}

int32_t PlayView::DailyScorePercent(int32_t currentScore, int32_t targetScore) {
    // A target of zero or less counts as reached, which also avoids dividing by zero.
    if (targetScore <= 0) return 100;
    const double percent =
        std::floor(100.0 * static_cast<double>(currentScore) / static_cast<double>(targetScore));
    return static_cast<int32_t>(std::clamp(percent, 0.0, 100.0));
}

int32_t PlayView::DailyProgressShown() const {
    return _progressValueSetter ? _progressValueSetter->lastValue() : 0;
}

void PlayView::SetDailyChallengeScore(int32_t currentScore, int32_t targetScore) {
    if (_progressValueSetter) _progressValueSetter->Animate(DailyScorePercent(currentScore, targetScore));
    if (engine::Text* text = _dailyScoreText.Get())
        text->SetText(std::to_string(currentScore) + "/" + std::to_string(targetScore));
    // From here on the target is reached. Every later call at or above it plays the chest effect
    // again.
    if (currentScore < targetScore) return;
    if (engine::SceneObject* chest = _chestImage.Get())
        AnimateTemplateCodes::AnimatePing(chest, kChestPingDelay);
    if (engine::SceneObject* particle = _chestParticle.Get()) {
        // Clears the on and off steps of an earlier call, so an old "off" cannot cut the new burst
        // short. The particles come on at 0.5 s, when the bar's roll ends, and go off at 1.0 s.
        CountdownUtilsExtensions::ClearCountdowns(particle);
        const engine::Ref<engine::SceneObject> ref = particle;
        CountdownUtilsExtensions::_Function(particle, kChestPingDelay, [ref] {
            if (ref) ref->SetActive(true);
        });
        CountdownUtilsExtensions::_Function(particle, kChestPingDelay + kChestParticleTime, [ref] {
            if (ref) ref->SetActive(false);
        });
    }
}

engine::Vector3 PlayView::GetHintPosition() const {
    return worldPosition(_hintButton.Get());
}
engine::Vector3 PlayView::GetMagicPosition() const {
    return worldPosition(_magicTouchButton.Get());
}
engine::Vector3 PlayView::GetMegaPosition() const {
    return worldPosition(_megaHintButton.Get());
}

void PlayView::ForceRefreshDailyQuestButton() {
    if (DailyQuestButtonController* button = _dailyQuestButton.Get()) button->RefreshDailyQuestButton();
}

void PlayView::InitBoosters(bool hint, bool shuffle, bool magicTouch, bool megaHint, int32_t hintAmount,
                            int32_t magicAmount, int32_t megaAmount, bool hiddenWord) {
    setShown(_hintButton, hint);
    setShown(_shuffleButton, shuffle);
    setShown(_magicTouchObject, magicTouch);
    setShown(_megaHintObject, megaHint);
    setShown(_hiddenWordButton, hiddenWord);
    SetHintAmount(hintAmount);
    SetMagicAmount(magicAmount);
    SetMegaAmount(megaAmount);
}

// Price and free count exclude each other: 0 or less shows the price, 1 or more the count. The
// count's text is written either way, so it is already right when its object appears.
void PlayView::setAmount(BoosterBadge& badge, int32_t amount) {
    setShown(badge.priceObject, amount <= 0);
    setShown(badge.freeObject, amount > 0);
    if (badge.freeText) badge.freeText->SetText(std::to_string(amount));
}

void PlayView::setPrice(BoosterBadge& badge, int32_t price) {
    if (badge.priceText) badge.priceText->SetText(std::to_string(price));
}

// Only the texts are set here; whether a price is visible is decided by the amount in setAmount.
void PlayView::InitPrices(int32_t hintPrice, int32_t magicPrice, int32_t megaPrice) {
    setPrice(_hint, hintPrice);
    setPrice(_magic, magicPrice);
    setPrice(_mega, megaPrice);
}

void PlayView::SetHintAmount(int32_t amount) {
    setAmount(_hint, amount);
}
void PlayView::SetMagicAmount(int32_t amount) {
    setAmount(_magic, amount);
}
void PlayView::SetMegaAmount(int32_t amount) {
    setAmount(_mega, amount);
}

bool PlayView::IsHintFreeShown() const {
    return _hint.freeObject && _hint.freeObject->activeSelf();
}
bool PlayView::IsMagicFreeShown() const {
    return _magic.freeObject && _magic.freeObject->activeSelf();
}
bool PlayView::IsMegaFreeShown() const {
    return _mega.freeObject && _mega.freeObject->activeSelf();
}
bool PlayView::IsHiddenWordNotiShown() const {
    return _hiddenWordNoti && _hiddenWordNoti->activeSelf();
}

void PlayView::SetLevelText(int32_t iLevel) {
    engine::Label* label = _levelText.Get();
    if (!label) return;
    // The index starts at 0, so level 0 reads "LV 1". The label's width is set before the scaler
    // runs, because a longer number can change what has to fit.
    LabelUtils::AutoWidth(label, 0, "LV " + std::to_string(iLevel + 1));
    if (RectTransformScaler* scaler = _levelTextFittingScaler.Get()) scaler->ScaleToFit();
}

// While a block is being chosen the four booster buttons are off and the dark background is shown;
// a tap on it leaves pick mode through PlayController. Passing false restores both.
void PlayView::SetMagicBoosterInteractable(bool choosing) {
    for (const auto* button : {&_hintButton, &_shuffleButton, &_magicTouchButton, &_megaHintButton})
        if (*button) (*button)->SetInteractable(!choosing);
    setShown(_magicHiddenBackgroundButton, choosing);
}

void PlayView::SetHiddenWordButtonCanReceiveReward(bool canReceive) {
    setShown(_hiddenWordNoti, canReceive);
}

// ---- Effects ----

void PlayView::flyParticle(engine::Vector3 start, engine::Vector3 destination,
                           std::function<void()> onComplete, float flyTime) {
    // With no pool the callback still runs after the same flight time, so a letter is revealed on
    // schedule even though nothing is seen flying.
    if (!_boosterParticlePool) {
        if (onComplete) TweenUtils::DOAction(flyTime, std::move(onComplete));
        return;
    }
    GameController* game = GameController::Instance();
    engine::Transform* parent =
        game && game->ParticleCanvas ? game->ParticleCanvas->transform() : transform();
    AutoDeactiveWithSimplePool* effect = _boosterParticlePool->PoolInstantiate(parent);
    effect->Init(_boosterParticlePool);
    // The position is set in world space after the effect has its parent, so start does not depend
    // on which canvas it ended up under.
    effect->transform()->SetPosition(start);
    if (effect->transform()->childCount() > 0) {
        if (auto* particles =
                effect->transform()->GetChild(0)->sceneObject()->GetComponent<engine::ParticleSystem>()) {
            // A recycled effect may still hold particles from its last flight; clearing before
            // playing stops them from appearing at the new start.
            particles->Clear();
            particles->Play();
        }
    }
    const engine::Ref<AutoDeactiveWithSimplePool> ref = effect;
    // On landing the effect only stops emitting, so the trail already in the air can fade instead
    // of vanishing. The callback runs even if the effect itself is gone by then.
    TweenUtils::OnCompleteSafe(tween::Move(effect->transform(), destination, flyTime), [ref, onComplete] {
        if (AutoDeactiveWithSimplePool* fx = ref.Get()) fx->StopEmitingParticle();
        if (onComplete) onComplete();
    });
}

// The letter stays covered until the particle lands, so callers wait the returned seconds. A
// letter without a block returns 0, meaning there is nothing to wait for. If both flags are set,
// the mega button is the starting point.
float PlayView::HintRevealLetter(bool isMegaHint, bool isMagicBooster, const std::string& word,
                                 int32_t iLetter) {
    ::BoardController* board = _boardController.Get();
    BlockController* block = board ? board->GetBlockControllerOfLetter(word, iLetter) : nullptr;
    if (!block) return 0;
    const engine::Button* from = isMegaHint       ? _megaHintButton.Get()
                                 : isMagicBooster ? _magicTouchButton.Get()
                                                  : _hintButton.Get();
    // The board is held by reference and the block is looked up again by word and index on
    // landing, so no block pointer has to survive the flight.
    const engine::Ref<::BoardController> boardRef = board;
    flyParticle(
        worldPosition(from), worldPosition(block),
        [boardRef, word, iLetter] {
            if (::BoardController* b = boardRef.Get()) b->BoosterRevealLetter(word, iLetter, false);
        },
        kBoosterFlyTime);
    return kBoosterFlyTime;
}

// Differs from HintRevealLetter in two ways: the block is found through the word's row, and the
// flight time is returned even if no block was found or the reveal was immediate. Only a normal
// hint flies a particle.
float PlayView::HintRevealLetterDC(bool normalHint, const std::string& word, int32_t iLetter) {
    ::BoardController* board = _boardController.Get();
    BlocksWordController* row = board ? board->GetBlockWordsControllerOfLetterDC(word) : nullptr;
    BlockController* block = row ? row->GetBlockControllerOfLetter(iLetter) : nullptr;
    if (!block) return kBoosterFlyTime;
    const engine::Ref<BlockController> blockRef = block;
    const auto reveal = [blockRef] {
        if (BlockController* b = blockRef.Get()) b->BoosterReveal(false);
    };
    if (normalHint) {
        flyParticle(worldPosition(_hintButton.Get()), worldPosition(block), reveal, kBoosterFlyTime);
    } else {
        reveal();
    }
    return kBoosterFlyTime;
}

// Uncovers the first nLetter letters at once, without particles: for 3 these are indices 0, 1 and
// 2. With 0 nothing is revealed, yet the time of one flight is still returned.
float PlayView::ForceHintLetterDCInit(const std::string& word, int32_t nLetter) {
    for (int32_t i = 0; i < nLetter; ++i) HintRevealLetterDC(false, word, i);
    return kBoosterFlyTime;
}

void PlayView::BoosterRevealWords(const std::string& word) {
    if (::BoardController* board = _boardController.Get()) board->BoosterRevealWord(word, false);
}

void PlayView::TriggerWordFound(const std::string& word) {
    if (MiniboardView* miniboard = MiniboardView::Instance()) miniboard->TriggerWordFound(word);
    if (::BoardController* board = _boardController.Get()) board->AnimateWordFound(word);
}

// No particle flies here, so the balloon gets no extra delay, unlike in HiddenWordFoundVFX.
void PlayView::TriggerHiddenWordFound(const std::string& word) {
    if (MiniboardView* miniboard = MiniboardView::Instance()) miniboard->TriggerHiddenWordFound(word);
    triggerHiddenWordBalloon(word, 0);
}

void PlayView::TriggerBlackStatusText(const std::string& text) {
    if (MiniboardView* miniboard = MiniboardView::Instance()) miniboard->TriggerText(text);
}

float PlayView::HiddenWordFoundVFX(const std::string& word, int32_t combo) {
    HurrayAndSoundManager::ProceedCorrectAnswerAnimate(combo);
    const engine::Ref<engine::Button> button = _hiddenWordButton;
    flyParticle(
        worldPosition(_typerPanelController.Get()), worldPosition(_hiddenWordButton.Get()),
        [button] {
            if (engine::Button* b = button.Get()) TemplateCodes::ScalePing(b->transform());
        },
        kHiddenWordFlyTime);
    // The balloon waits out the flight as well, so it grows only after the particle has reached
    // the button.
    triggerHiddenWordBalloon(word, kHiddenWordFlyTime);
    return kHiddenWordFlyTime;
}

void PlayView::triggerHiddenWordBalloon(const std::string& word, float delay) {
    engine::SceneObject* balloon = _hiddenWordBalloonObject.Get();
    if (!balloon) return;
    // Without this, the shrink of the previous word's balloon would still be due and could close
    // the new one early.
    CountdownUtilsExtensions::ClearCountdowns(balloon);
    balloon->SetActive(true);
    // The balloon is active at once but has no size, so it stays unseen until the grow step
    // begins. With no extra delay it grows from 0.2 to 0.8 s, stays, and shrinks from 2.2 to 2.8
    // s.
    balloon->transform()->SetLocalScale({0, 0, 1});
    CountdownUtilsExtensions::_LocalScale(balloon, 0, 1, kBalloonTime)
        ->SetDelay(delay + kBalloonGrowDelay)
        ->SetEasing(EasingTypes::Swing_Out);
    CountdownUtilsExtensions::_LocalScale(balloon, 1, 0, kBalloonTime)
        ->SetDelay(delay + kBalloonShrinkDelay)
        ->SetEasing(EasingTypes::Swing_In);
    if (engine::Text* text = _hiddenWordBalloonText.Get()) text->SetText(StringUtils::ToUpper(word));
}

void PlayView::hidePoints() {
    if (engine::Text* text = _bongLuaText.Get()) {
        CountdownUtilsExtensions::ClearCountdowns(text);
        text->sceneObject()->SetActive(false);
    }
}

void PlayView::AnimateEarnPoints(int32_t points, float delay, const std::optional<std::string>& word) {
    // There is one pending slot, so a second call made before the first delay ends replaces it and
    // only the later points are shown.
    CountdownUtilsExtensions::TryDestroy(_bongLuaDelayCountdown);
    const engine::Ref<PlayView> self = this;
    _bongLuaDelayCountdown = CountdownUtilsExtensions::_Function(this, delay, [self, points, word] {
        if (PlayView* view = self.Get()) view->startEarnPoints(points, word);
    });
}

void PlayView::startEarnPoints(int32_t points, const std::optional<std::string>& word) {
    engine::Text* text = _bongLuaText.Get();
    if (!text) return;
    // The points rise from the bonus-words button by default, and from the word's own row when the
    // board has one for it.
    engine::Vector3 at = worldPosition(_hiddenWordButton.Get());
    if (word && _boardController) {
        if (const BlocksWordController* row = _boardController->GetBlockWordController(*word))
            at = worldPosition(row);
    }
    engine::SceneObject* object = text->sceneObject();
    CountdownUtilsExtensions::ClearCountdowns(object);
    // Only x and y follow the target; the text keeps its own depth so that its drawing order does
    // not change.
    object->transform()->SetPosition({at.x, at.y, object->transform()->position().z});
    text->SetText(std::to_string(points));
    object->SetActive(true);
    object->transform()->SetLocalScale({0, 0, 1});
    CountdownUtilsExtensions::_AnchoredTranslateY(text->rectTransform(), kPointsRise, kPointsRiseTime)
        ->SetEasing(EasingTypes::_3_Out);
    for (const auto& particles : _bongLuaParticles) {
        if (!particles) continue;
        const engine::Ref<engine::ParticleSystem> ref = particles;
        // These steps are tied to the points object, so clearing its countdowns for the next word
        // cancels them too. Particles run from 0.3 to 2.3 s, ending before the text is gone at 2.5
        // s.
        CountdownUtilsExtensions::_Function(object, kPointsParticleDelay, [ref] {
            if (engine::ParticleSystem* p = ref.Get()) {
                p->sceneObject()->SetActive(true);
                p->Play();
            }
        });
        CountdownUtilsExtensions::_Function(object, kPointsParticleDelay + kPointsParticleTime, [ref] {
            if (engine::ParticleSystem* p = ref.Get()) p->sceneObject()->SetActive(false);
        });
    }
    CountdownUtilsExtensions::_LocalScale(object, 0, 1, kPointsGrowTime)->SetEasing(EasingTypes::_3_Out);
    // Waits until 2 s, when the rise ends, then shrinks for half a second and switches the object
    // off. Both scale steps need the earlier clear, or an old shrink could hide new points.
    CountdownUtilsExtensions::_LocalScale(object, 1, 0, kPointsShrinkTime)
        ->SetDelay(kPointsShrinkDelay)
        ->SetEasing(EasingTypes::_3_In)
        ->SetActiveFalseOnComplete();
}

void PlayView::animateRemindBooster(engine::Image* glow) {
    if (!glow) return;
    // Clears a reminder still running, so two moves and fades do not pull at the same glow.
    CountdownUtilsExtensions::ClearCountdowns(glow);
    glow->sceneObject()->SetActive(true);
    CountdownUtilsExtensions::_AnchoredMove(glow->rectTransform(), kGlowFrom, kGlowTo, kGlowMoveTime);
    glow->SetAlpha(kGlowLowAlpha);
    // The glow brightens from 0.75 to 1.35 s and dims from 1.5 to 2.1 s, so it is strongest around
    // the middle of the 3 s move and faint at both ends.
    CountdownUtilsExtensions::_Alpha(glow, kGlowLowAlpha, 1, kGlowFadeTime)->SetDelay(kGlowUpDelay);
    CountdownUtilsExtensions::_Alpha(glow, 1, kGlowLowAlpha, kGlowFadeTime)->SetDelay(kGlowDownDelay);
}

void PlayView::AnimateRemindHint() {
    animateRemindBooster(_hint.lineGlowImage.Get());
}
void PlayView::AnimateRemindMagic() {
    animateRemindBooster(_magic.lineGlowImage.Get());
}
void PlayView::AnimateRemindMega() {
    animateRemindBooster(_mega.lineGlowImage.Get());
}

// ---- Tutorial pointers ----

void PlayView::InitHintTutorial() {
    // Makes both buttons visible before the hand points at one, since InitBoosters may have hidden
    // them for this level.
    setShown(_hintButton, true);
    setShown(_shuffleButton, true);
    if (GameController* game = GameController::Instance())
        game->AnimateHandClick(worldPosition(_hintButton.Get()), false);
}

void PlayView::InitShuffleTutorial() {
    if (GameController* game = GameController::Instance())
        game->AnimateHandClick(worldPosition(_shuffleButton.Get()), false);
}

void PlayView::InitMagicTouchTutorial() {
    if (GameController* game = GameController::Instance())
        game->AnimateHandClick(worldPosition(_magicTouchButton.Get()), false);
}

void PlayView::InitMegaHintTutorial() {
    if (GameController* game = GameController::Instance())
        game->AnimateHandClick(worldPosition(_megaHintButton.Get()), false);
}

void PlayView::InitHiddenWordsTutorial() {
    if (GameController* game = GameController::Instance())
        game->AnimateHandClick(worldPosition(_hiddenWordButton.Get()), false);
}

void PlayView::ClearTutorialGapHole(bool fadeOut) {
    if (GameController* game = GameController::Instance()) game->ClearHand(fadeOut);
}

// ---- Layout and screen life ----

float PlayView::AnimateSwitchLevel() {
    return _boardController ? _boardController->AnimateSwitchLevel() : 0;
}

// The mean height of the two buttons in world units: -2.4 and -1.6 give -2. The game asks for it
// through the function registered in awakeByUIManager.
float PlayView::CenterOfHintAndPick() const {
    const float value = (worldPosition(_hintButton.Get()).y + worldPosition(_magicTouchButton.Get()).y) / 2;
    LogUtils::Log("CenterOfHintAndPick(): " + Format::ToText(value));
    return value;
}

void PlayView::RefreshWoodBarSize() {
    engine::RectTransform* bar = _woodBar.Get();
    if (!bar) return;
    ZephraGameOpsWrapper* ops = ZephraGameOpsWrapper::Exists() ? ZephraGameOpsWrapper::Instance() : nullptr;
    // Without the wrapper both flags are false and the size is worked out as for no banner offer
    // and no removed ads.
    const float insets =
        ScreenUtils::BottomBannerAndSafeArea(ops && ops->IsBannerFTUEAVAIlable(), ops && ops->IsRemovedAds());
    // The width is kept and only the height changes. The bar grows with the banner and safe area
    // but never gets lower than kWoodBarMinHeight.
    bar->SetSizeDelta({bar->sizeDelta().x, std::max(insets + kWoodBarAboveInsets, kWoodBarMinHeight)});
}

void PlayView::showRunningLevel(bool show) {
    GameController* game = GameController::Instance();
    ICoreGameplay* level = game ? game->CoreGameplay() : nullptr;
    if (engine::SceneObject* object = level ? level->GetGameplayObject() : nullptr) object->SetActive(show);
}

void PlayView::LateUpdate() {
    const BaseUIManager* manager = BaseUIManager::Base();
    if (!manager) return;
    // Suspend and resume already switch the level, but one created or covered between those calls
    // would be missed, so the state is matched to the top view every frame. The activeSelf test
    // avoids a needless SetActive when nothing has changed.
    const bool top = manager->TopView() == this;
    GameController* game = GameController::Instance();
    ICoreGameplay* level = game ? game->CoreGameplay() : nullptr;
    engine::SceneObject* object = level ? level->GetGameplayObject() : nullptr;
    if (object && object->activeSelf() != top) object->SetActive(top);
}

void PlayView::onEnterExtraPlayController() {
    onResumeExtraPlayController();
    ForceRefreshDailyQuestButton();
}

void PlayView::onResumeExtraPlayController() {
    // The level is created by PlayController apart from this view, so it has to be shown again
    // explicitly on resume and hidden on suspend.
    showRunningLevel(true);
    RefreshWoodBarSize();
    ForceRefreshDailyQuestButton();
}

void PlayView::onSuspendExtraPlayController() {
    showRunningLevel(false);
}

// Going back opens the settings and does not leave the level directly.
void PlayView::onBackHandle() {
    SettingController::Instance()->OnGameSetting();
}
