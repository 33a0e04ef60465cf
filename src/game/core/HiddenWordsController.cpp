/*
 * Fills a chest with the player's bonus words, pays coins when it is full, and shows both in a
 * pop-up. OnGameHiddenWords moves words into the chest inside the player record, then hands the
 * view its page and numbers. A claim pays and saves first, plays its animation with input blocked,
 * then calls OnGameHiddenWords again for the next chest. The controller alone changes the record;
 * the view displays what it is given, and taps on words come back to the controller.
 */
#include "game/core/HiddenWordsController.h"

#include <algorithm>

#include "foundation/MathUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/DictionaryController.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/MoneyInfoView.h"
#include "game/core/PlayerData.h"
#include "game/screens/SFXController.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/TrackingManager.h"
#include "game/screens/TutorialController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/RoundedBarValueController.h"
#include "ui/widgets/StateChangerController.h"
#include "ui/widgets/VerticalContentSizeFitter.h"

ENGINE_REGISTER_COMPONENT(WordButtonController);
ENGINE_REGISTER_COMPONENT(WordsLineController);
ENGINE_REGISTER_COMPONENT(HiddenWordsView);
ENGINE_REGISTER_COMPONENT(HiddenWordsController);

namespace {
// Returns the live record, not a copy, so edits through it change the player's data. It needs a
// GameController with player data; CanReceiveReward tests for both itself instead of calling this.
HiddenWordData& hiddenData() {
    return GameController::Instance()->PlayerData().hiddenWordData;
}
IUIManager* ui() {
    return BaseUIManager::Instance();
}
// The words the chest needs; a count of claims below 0 (a damaged record) counts as none, so a claim
// never pays a negative reward.
int32_t chestNeed(const HiddenWordData& hidden) {
    return GddData::getNHiddenWordsNeed(std::max(0, hidden.nChestReceived));
}
}  // namespace

// ---- WordButtonController and WordsLineController ----

void WordButtonController::InitWord(const std::string& word) {
    _word = word;
    if (engine::Label* label = _text.Get()) label->SetText(word);
    if (engine::Text* legacy = _textLegacy.Get()) legacy->SetText(StringUtils::ToUpper(word));
}

void WordButtonController::OnEnable() {
    if (_bound || !_button) return;
    // Lines are hidden and shown again on each page, so this can run many times; the flag keeps it
    // to one listener. The listener reads _word at tap time, which lets a reused button open its
    // new word without binding again.
    _bound = true;
    const engine::Ref<WordButtonController> self = this;
    ButtonUtils::SetListener(
        _button.Get(),
        [self] {
            if (self)
                if (HiddenWordsController* controller = HiddenWordsController::Instance())
                    controller->OnClickWord(self->_word);
        },
        HiddenWordsView::Instance(), "word");
}

void WordsLineController::Clear() {
    for (const auto& button : _wordButtons)
        if (button) button->sceneObject()->SetActive(false);
    nWord = 0;
}

void WordsLineController::AddWord(const std::string& word) {
    // nWord is both the count in use and the index of the next button. A word that finds the line
    // full or its slot unset is dropped and the count stays.
    if (nWord >= static_cast<int32_t>(_wordButtons.size()) || !_wordButtons[static_cast<size_t>(nWord)])
        return;
    WordButtonController* button = _wordButtons[static_cast<size_t>(nWord)].Get();
    button->sceneObject()->SetActive(true);
    button->InitWord(word);
    ++nWord;
}

// ---- HiddenWordsView ----

HiddenWordsView::HiddenWordsView()
    : _progressValueSmoothSetter(std::make_unique<SmoothFloatSetter>(
          [this](float value) {
              // The view owns the setter, so the captured this lasts as long as the callback. The
              // bar is looked up on each call because its reference is still empty during
              // construction.
              if (RoundedBarValueController* bar = _progressValue.Get()) bar->setPercent(value);
          },
          kBarTime)) {}

void HiddenWordsView::AwakeByUIManager() {
    BindToController({
        {_closeButton, &HiddenWordsController::OnClickClose, "close"},
        {_currentLevelButton, &HiddenWordsController::OnClickCurrentLevelTab, "level_tab"},
        {_wordFoundButton, &HiddenWordsController::OnClickTotalWordFound, "word_found_tab"},
        {_claimButton, &HiddenWordsController::OnClickClaim, "claim"},
        {_tutorialButton, &HiddenWordsController::OnClickTutorial, "tutorial"},
    });
    // The template only serves to be copied; InitPage activates the copies it fills.
    if (_wordsLineTemplate) _wordsLineTemplate->SetActive(false);
}

void HiddenWordsView::SetMoneyText(const std::string& text) {
    if (engine::TextGraphic* money = MoneyText.Get()) money->SetText(text);
}

void HiddenWordsView::InitPage(const std::vector<std::string>& words, bool isTotalWordFoundTab) {
    // Kept so that OnClickWord can pass the dictionary the same list the player is looking at.
    _showingWords = words;
    if (StateChangerController* tabs = _wordFoundStateChanger.Get()) tabs->Switch(isTotalWordFoundTab);
    // Lines are reused between pages, so all are emptied and hidden first; otherwise a short page
    // would keep words of a longer one before it.
    for (const auto& line : _wordsLineControllers) {
        if (!line) continue;
        line->Clear();
        line->sceneObject()->SetActive(false);
    }
    VerticalContentSizeFitter* fitter = wordsLinesParentContentFitter.Get();
    for (size_t k = 0; k < words.size(); ++k) {
        const size_t iLine = k / kWordsPerLine;
        // Lines are made only when a page needs more than any page before it, and are then kept.
        // If one can't be made, the layout stops there and the fitter is not refreshed.
        while (_wordsLineControllers.size() <= iLine) {
            if (!_wordsLineTemplate || !fitter) return;
            engine::SceneObject* copy =
                QuickObjectUtils::Instantiate(fitter->sceneObject(), _wordsLineTemplate.Get());
            WordsLineController* line = copy ? copy->GetComponent<WordsLineController>() : nullptr;
            if (!line) return;
            line->Clear();
            _wordsLineControllers.emplace_back(line);
        }
        WordsLineController* line = _wordsLineControllers[iLine].Get();
        if (!line) continue;
        line->sceneObject()->SetActive(true);
        line->AddWord(words[k]);
    }
    if (fitter) {
        // The refresh must come before sizeDelta is read, since the height depends on the lines
        // just shown. A height of 600 gives y = -300, which with a centred pivot puts the top edge
        // at the anchor; x is kept.
        fitter->Refresh(true);
        if (engine::RectTransform* rect = fitter->rectTransform())
            rect->SetAnchoredPosition({rect->anchoredPosition().x, -rect->sizeDelta().y / 2});
    }
}

// The claim button and the progress with its description exclude each other: showing one hides the
// other.
void HiddenWordsView::showClaim(bool claim) {
    if (_claimButton) _claimButton->sceneObject()->SetActive(claim);
    if (_descriptionText) _descriptionText->SetActive(!claim);
    if (_progressObject) _progressObject->SetActive(!claim);
}

bool HiddenWordsView::IsClaimShown() const {
    return _claimButton && _claimButton->sceneObject()->activeSelf();
}

void HiddenWordsView::Init(int32_t before, int32_t after, int32_t nWordNeed, int32_t coinToReceive,
                           bool canReceive, bool initStaticChest) {
    // A reveal still waiting from an earlier call could otherwise show the claim button for a
    // chest that is not full.
    CountdownUtilsExtensions::ClearCountdowns(this);
    // The refresh after a claim passes false, so the chest stays as the opening animation left it.
    if (initStaticChest)
        if (engine::Animator* chest = _chestAnimator.Get()) chest->Play("chest-static");
    if (_progressBarText) _progressBarText->SetText(std::to_string(after) + "/" + std::to_string(nWordNeed));
    // At least 1, so a need of 0 can't divide by zero.
    const float need = static_cast<float>(std::max(1, nWordNeed));
    // The bar is set to the old share before it moves: 3 to 5 words of 5 runs from 0.6 to 1.0. The
    // text shows the final count at once.
    _progressValueSmoothSetter->Force(static_cast<float>(before) / need);
    if (before != after)
        _progressValueSmoothSetter->Animate(static_cast<float>(before) / need,
                                            static_cast<float>(after) / need, kBarDelay);
    if (_coinText) _coinText->SetText(std::to_string(coinToReceive));
    showClaim(false);
    if (!canReceive) return;
    const bool changed = before != after;
    const engine::Ref<HiddenWordsView> self = this;
    const auto reveal = [self, changed] {
        if (!self) return;
        if (changed)
            if (SFXController* sfx = SFXController::Instance()) sfx->PlayHiddenWordClaim();
        self->showClaim(true);
    };
    // The 1.5 second wait equals the bar's delay of 0.5 plus its run of 1, so the button appears
    // as the bar fills. With no new words there is nothing to wait for, and it appears at once
    // without the sound.
    if (changed) {
        CountdownUtilsExtensions::_Function(this, kClaimShowDelay, reveal);
    } else {
        reveal();
    }
}

void HiddenWordsView::AnimateEatCoin() {
    showClaim(false);
    engine::Animator* chest = _chestAnimator.Get();
    if (chest) {
        chest->Play("chest-static");
        const engine::Ref<engine::Animator> ref = chest;
        // Opening is requested a moment later, not in the same call, so the chest takes its static
        // pose first.
        CountdownUtilsExtensions::_Function(this, 0.001f, [ref] {
            if (ref) ref->Play("chest-open");
        });
    }
    const engine::Ref<HiddenWordsView> self = this;
    // The coins leave after 1 second, inside the controller's kClaimTime of 2. A shorter
    // kClaimTime could let Init clear this countdown before the coins fly.
    CountdownUtilsExtensions::_Function(this, 1, [self] {
        if (!self) return;
        MoneyInfoView* coins = MoneyInfoView::Instance();
        const engine::Animator* chest = self->_chestAnimator.Get();
        if (coins) {
            const engine::Vector3 at = chest ? chest->transform()->position() : self->transform()->position();
            coins->SpawnUICoinsToMoneyViewInfo(at + engine::Vector3{0, 1, 0});
        }
    });
}

// ---- HiddenWordsController ----

void HiddenWordsController::playButtonSound() {
    if (SFXController* sfx = SFXController::Instance()) sfx->PlaySFXButtonClick();
}

bool HiddenWordsController::CanReceiveReward() {
    const GameController* game = GameController::Instance();
    if (!game || !game->HasPlayerData()) return false;
    const HiddenWordData& hidden = game->PlayerData().hiddenWordData;
    // Uncounted words count too, because opening the pop-up moves them into the chest. With 3
    // current and 2 uncounted words and a need of 5, the answer is already true.
    const auto found =
        static_cast<int32_t>(hidden.hiddenWordsUncounted.size() + hidden.hiddenWordsCurrent.size());
    return found >= chestNeed(hidden);
}

void HiddenWordsController::OnGameHiddenWords(int32_t iLevel, bool fromFTUE, bool initStaticChest) {
    _lastILevel = iLevel;
    // Only ever set here, never cleared: the refresh after a claim passes false and must not lose
    // the flag before OnClickClose uses it.
    if (fromFTUE) _justShowFTUE = true;
    HiddenWordsView* view = View();
    if (!view) return;
    view->PushUI();  // the top pop-up already: nothing changes
    GameController::Instance()->ClearHand(false);

    HiddenWordData& hidden = hiddenData();
    const int32_t need = chestNeed(hidden);
    // Taken before words move, so the view can animate from the old count.
    const auto before = static_cast<int32_t>(hidden.hiddenWordsCurrent.size());
    // Oldest words go first, and those beyond the need wait for the next chest: need 5, current 3
    // and uncounted 4 end as 5 and 2.
    while (!hidden.hiddenWordsUncounted.empty() &&
           static_cast<int32_t>(hidden.hiddenWordsCurrent.size()) < need) {
        hidden.hiddenWordsCurrent.push_back(hidden.hiddenWordsUncounted.front());
        hidden.hiddenWordsUncounted.erase(hidden.hiddenWordsUncounted.begin());
    }
    const auto size = static_cast<int32_t>(hidden.hiddenWordsCurrent.size());
    view->InitPage(hidden.hiddenWordsInLevels.TryValue(iLevel, {}), false);
    view->Init(before, std::min(need, size), need, GddData::getCoinHiddenWords(need), size >= need,
               initStaticChest);
}

void HiddenWordsController::OnClickClaim() {
    GameController* game = GameController::Instance();
    PlayerData& player = game->PlayerData();
    HiddenWordData& hidden = player.hiddenWordData;
    const int32_t need = chestNeed(hidden);
    // Also stops a second tap: a claim empties the list, and the need is at least 5.
    if (static_cast<int32_t>(hidden.hiddenWordsCurrent.size()) < need) return;
    // Worked out before the claim count rises. The second chest needs 5 words and pays 14; after
    // the increase the same sum would give 28.
    const int32_t reward = GddData::getCoinHiddenWords(need);
    player.EarnCoins(reward);
    hidden.hiddenWordsCurrent.clear();
    // Saturating, so the count can't wrap below 0 and be read as no claims.
    hidden.nChestReceived = MathUtils::SaturatingAdd(hidden.nChestReceived, 1);
    // Saved once coins, words and count have all changed, and before the animation, so leaving
    // midway loses nothing.
    game->SavePlayerData("OnGameHiddenWords");
    TrackingManager::LogEventEarnVirtualCurrency(TrackingManager::virtual_currency_name_coins, reward,
                                                 TrackingManager::item_source_hiddenWords,
                                                 game->CurrentMainLevelForTracking());
    if (SFXController* sfx = SFXController::Instance()) sfx->PlayOpenChest();
    if (HiddenWordsView* view = View()) view->AnimateEatCoin();
    if (IUIManager* manager = ui()) manager->DisableInteract();
    const engine::Ref<HiddenWordsController> self = this;
    // Input is enabled again even if the controller is gone by then; only the refresh depends on
    // it.
    TweenUtils::DOAction(kClaimTime, [self] {
        if (IUIManager* manager = ui()) manager->EnableInteract();
        if (self) self->OnGameHiddenWords(self->_lastILevel, false, false);
    });
}

void HiddenWordsController::OnClickClose() {
    playButtonSound();
    IUIManager* manager = ui();
    if (_justShowFTUE) {
        _justShowFTUE = false;
        TLFTUEController* ftue = TLFTUEController::Instance();
        // Asked while the pop-up is still open. If a tutorial is pending, input stays blocked for
        // 1 second after closing, until it is started.
        const bool pending = ftue && ftue->CanRunFTUELastType();
        if (manager) manager->PopUI();
        if (pending && manager) {
            manager->DisableInteract();
            TweenUtils::DOAction(1, [] {
                if (IUIManager* m = ui()) m->EnableInteract();
                if (TLFTUEController* f = TLFTUEController::Instance()) f->CheckAndRunFTUEsWithLastType();
            });
        }
    } else if (manager) {
        manager->PopUI();
    }
    if (ICoreGameplay* level = GameController::Instance()->CoreGameplay()) level->CheckHiddenWordNoti();
}

void HiddenWordsController::OnClickCurrentLevelTab() {
    playButtonSound();
    const HiddenWordData& hidden = hiddenData();
    // A copy, so joining the lists for display leaves the record unchanged.
    std::vector<std::string> words = hidden.hiddenWordsCurrent;
    words.insert(words.end(), hidden.hiddenWordsUncounted.begin(), hidden.hiddenWordsUncounted.end());
    if (HiddenWordsView* view = View()) view->InitPage(words, false);
}

void HiddenWordsController::OnClickTotalWordFound() {
    playButtonSound();
    if (HiddenWordsView* view = View()) view->InitPage(hiddenData().hiddenWordsTotal, true);
}

void HiddenWordsController::OnClickTutorial() {
    playButtonSound();
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->OnGameHiddenWordsTutorial();
}

void HiddenWordsController::OnClickWord(const std::string& word) {
    const HiddenWordsView* view = View();
    // Without a view, the list holds just the tapped word.
    if (DictionaryController* dictionary = DictionaryController::Instance())
        dictionary->OnGameDictionary(word, view ? view->ShowingWords() : std::vector<std::string>{word},
                                     true);
}
