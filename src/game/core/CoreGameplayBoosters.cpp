// The boosters, the booster reminder, the tutorial steps and the level's pop-ups: the second half of
// CoreGameplayController.
#include <algorithm>

#include "foundation/MathUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/BoardController.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/core/PlayerData.h"
#include "game/core/WordData.h"
#include "game/screens/SFXController.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/TrackingManager.h"
#include "game/screens/TutorialController.h"
#include "liveops/events/BaseWeeklyEvent.h"
#include "liveops/offers/BaseHolidayOffers.h"
#include "liveops/offers/LoopOffersBase.h"
#include "liveops/offers/OffersController.h"
#include "liveops/offers/OneTimeOffersBase.h"
#include "liveops/offers/SpecialOfferController.h"
#include "liveops/offers/TLHolidayOffers.h"
#include "platform/engine/Random.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

namespace {
IUIManager* ui() {
    return BaseUIManager::Instance();
}
PlayView* playView() {
    return PlayView::Instance();
}
BoardController* board() {
    PlayView* view = playView();
    return view ? view->BoardController() : nullptr;
}
SFXController* sfx() {
    return SFXController::Instance();
}
}  // namespace

// ---- Revealing a letter ----

void CoreGameplayController::boosterRevealLetter(const std::string& word, int32_t iLetter, bool isMegaHint,
                                                 bool isMagicBooster, bool save) {
    // A word the level does not hold, or an index outside its letters, ends the call before
    // anything changes: a word of 5 letters accepts indexes 0 to 4.
    ResumeData* record = currentResumeData();
    WordData* data = GetWordData(word);
    if (!record || !data || iLetter < 0 || iLetter >= static_cast<int32_t>(data->letters.size())) return;
    PlayView* view = playView();
    // The view returns how long its reveal effect takes. That time delays both the crediting of a
    // finished word and the reopening of the letter blocks; without a view it is 0.
    const float d = view ? view->HintRevealLetter(isMegaHint, isMagicBooster, word, iLetter) : 0;
    LetterData& letter = data->letters[static_cast<size_t>(iLetter)];
    letter.boosterRevealed = true;
    // A token is collected as soon as a booster uncovers it, so answering the word later adds only the
    // tokens still on its letters.
    int32_t collected = 0;
    if (letter.haveTag) {
        letter.haveTag = false;
        collected += 1;
    }
    // The two flags are counted separately: a plain token gives 1, a gold one 2, and a letter
    // carrying both gives 3. Clearing each flag here is what keeps proceedAnswer from counting the
    // token again.
    if (letter.haveGoldTag) {
        letter.haveGoldTag = false;
        collected += 2;
    }
    if (collected > 0) {
        if (BaseWeeklyEvent* weekly = BaseWeeklyEvent::Instance()) weekly->AddTagToPlayerData(collected);
        record->TagsCollected = MathUtils::SaturatingAdd(record->TagsCollected, collected);
    }
    // Copied now because proceedAnswer below may win the level and delete the record that letter
    // and data point into; neither may be read after that call.
    const bool star = letter.haveStar;
    // A word left with nothing to uncover is credited as if it had been typed, and proceedAnswer
    // does its own saving. Otherwise the caller decides, so that a run of reveals can be written
    // once.
    if (data->IsFullBoosterRevealed()) {
        proceedAnswer(word, d);
    } else if (save) {
        CoreGameplayController::save("Save after booster");
    }
    // Blocks stay locked until the reveal effect ends. The callback holds a Ref and tests it
    // again, since the level may be gone by then.
    _canInteractBlock = false;
    const engine::Ref<CoreGameplayController> self = this;
    TweenUtils::DOAction(d, [self, star] {
        CoreGameplayController* level = self.Get();
        if (!level) return;
        if (star)
            if (SFXController* s = sfx()) s->PlaySpecialWordsFound();
        level->_canInteractBlock = true;
    });
}

// Logs a gain only while a tutorial step is being played out. ChecksAndRunPopUpsWithDelay clears
// that flag, so the booster methods must call this before it. Level index 0 is logged as 1.
void CoreGameplayController::trackTutorialGift(const char* currency) {
    if (_justShowFTUE)
        TrackingManager::LogEventEarnVirtualCurrency(currency, 4, TrackingManager::item_source_tutorial,
                                                     _iLevelPlaying + 1);
}

// One unit is logged for each use, however many letters it uncovers: a mega hint that opens three
// letters still counts as 1. This only logs and leaves the player's stock as it is.
void CoreGameplayController::trackTriggerBooster(const char* currency) {
    TrackingManager::LogEventSpendVirtualCurrency(currency, 1, _iLevelPlaying + 1,
                                                  TrackingManager::spend_goal_triggerBooster);
}

// ---- Hint ----

void CoreGameplayController::ActivateHint() {
    if (_gameWon) return;
    const std::vector<std::string> unanswered = NotAnswerWords();
    const WordData* chosen = nullptr;
    // Looks for the unanswered word with the fewest letters revealed by boosters. The strict
    // comparison keeps the earlier word on a tie: counts of 1, 0 and 0 choose the second word.
    for (const std::string& word : unanswered) {
        const WordData* data = GetWordData(word);
        if (data && (!chosen || data->GetNBoosterRevealedLetter() < chosen->GetNBoosterRevealedLetter()))
            chosen = data;
    }
    if (!chosen) return;
    // Takes the first letter in word order that no booster has uncovered; -1 means there was none,
    // and the hint ends without logging a use.
    int32_t iLetter = -1;
    for (const LetterData& letter : chosen->letters) {
        if (!letter.boosterRevealed) {
            iLetter = letter.iLetter;
            break;
        }
    }
    if (iLetter < 0) return;
    // A copy, because the reveal may complete the word and win the level, which deletes the record
    // that chosen points into.
    const std::string word = chosen->word;
    boosterRevealLetter(word, iLetter, false, false, true);
    if (SFXController* s = sfx()) s->PlayHint();
    trackTutorialGift(TrackingManager::virtual_currency_name_hint);
    trackTriggerBooster(TrackingManager::virtual_currency_name_hint);
    ChecksAndRunPopUpsWithDelay();
    save("Activate Hint");
}

// ---- Pick ----

void CoreGameplayController::ActivateMagicBooster() {
    // Enters the picking mode. No letter is revealed and nothing is logged or saved until
    // OnLetterClickedMagicBooster accepts a tap.
    if (BoardController* b = board()) b->InitForMagicBooster(true);
    if (PlayView* view = playView()) view->SetMagicBoosterInteractable(true);
    _canInteractBlock = false;
    if (IUIManager* manager = ui()) manager->DisablePlayGameInteract();
    // The tutorial flag stays up here; the accepted pick still needs it to log the free gift and
    // to start the pop-up that follows.
    if (_justShowFTUE)
        if (PlayView* view = playView()) view->ClearTutorialGapHole(true);
}

// Undoes the four switches set by ActivateMagicBooster. Cancelling and a successful pick both
// leave through here, so a switch added there needs its counterpart here.
void CoreGameplayController::leaveMagicBooster() {
    if (BoardController* b = board()) b->InitForMagicBooster(false);
    if (PlayView* view = playView()) view->SetMagicBoosterInteractable(false);
    _canInteractBlock = true;
    if (IUIManager* manager = ui()) manager->EnablePlayGameInteract();
}

void CoreGameplayController::DeactivateMagicBooster() {
    leaveMagicBooster();
}

void CoreGameplayController::OnLetterClickedMagicBooster(const std::string& word, int32_t iLetter) {
    // Only a letter still hidden on an unanswered word can be picked; anything else is a stale tap.
    const WordData* data = GetWordData(word);
    // A rejected tap returns with the picking mode still on, so the player can tap another letter.
    // The bounds are tested before the letter is read, and the order of these conditions must keep
    // it so.
    if (_gameWon || !data || IsWordAnswered(word) || iLetter < 0 ||
        iLetter >= static_cast<int32_t>(data->letters.size()) ||
        data->letters[static_cast<size_t>(iLetter)].boosterRevealed)
        return;
    trackTutorialGift(TrackingManager::virtual_currency_name_pick);
    trackTriggerBooster(TrackingManager::virtual_currency_name_pick);
    // Must come before the reveal: leaving the mode unlocks the blocks, and boosterRevealLetter
    // then locks them for its effect. The other way round they would open while the effect is
    // still running.
    leaveMagicBooster();
    if (PlayController* play = PlayController::Instance()) play->OnApplyUseMagicBooster();
    boosterRevealLetter(word, iLetter, false, true, true);
    if (SFXController* s = sfx()) s->PlayHint();
    ChecksAndRunPopUpsWithDelay();
    save("Letter Click Magic Booster");
}

// ---- Mega hint ----

std::vector<std::pair<std::string, int32_t>> CoreGameplayController::selectMegaHintLetters() {
    // An unanswered word with the indexes of its hidden letters. An index is removed once chosen,
    // so no letter can be selected twice in one use.
    struct Entry {
        std::string word;
        std::vector<int32_t> letters;
    };
    std::vector<Entry> pool;
    for (const std::string& word : NotAnswerWords()) {
        const WordData* data = GetWordData(word);
        if (!data) continue;
        Entry entry{word, {}};
        for (const LetterData& letter : data->GetLettersNotRevealed())
            entry.letters.push_back(letter.iLetter);
        if (!entry.letters.empty()) pool.push_back(std::move(entry));
    }
    std::vector<std::pair<std::string, int32_t>> selected;
    // Moves one random index from entry i to the selection. The entry must not be empty; the pool
    // is filled with non-empty entries, and emptied ones are removed before the next random draw.
    auto take = [&](size_t i) {
        Entry& entry = pool[i];
        const auto k =
            static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(entry.letters.size())));
        selected.emplace_back(entry.word, entry.letters[k]);
        entry.letters.erase(entry.letters.begin() + static_cast<std::ptrdiff_t>(k));
    };
    // Each word with a hidden letter gets one first, then random draws top the selection up to
    // three. Five open words give five letters and no extra draw; a single word with four hidden
    // letters gives 1 + 2 = 3.
    for (size_t i = 0; i < pool.size(); ++i) take(i);
    std::erase_if(pool, [](const Entry& e) { return e.letters.empty(); });
    // Also ends when the pool runs dry: two words with one hidden letter each give just two
    // letters.
    while (selected.size() <= 2 && !pool.empty()) {
        const auto i = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(pool.size())));
        take(i);
        if (pool[i].letters.empty()) pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return selected;
}

void CoreGameplayController::ActivateMegaHint() {
    if (_gameWon) return;
    const auto letters = selectMegaHintLetters();
    // The selection holds its own copies, so a reveal that answers a word and shortens the
    // unanswered list does not disturb the loop. Only the last letter asks for a save, which
    // avoids a write for each one.
    for (size_t i = 0; i < letters.size(); ++i)
        boosterRevealLetter(letters[i].first, letters[i].second, true, false, i + 1 == letters.size());
    if (SFXController* s = sfx()) s->PlayMegaHint();
    trackTutorialGift(TrackingManager::virtual_currency_name_magic);
    trackTriggerBooster(TrackingManager::virtual_currency_name_magic);
    ChecksAndRunPopUpsWithDelay();
    save("Activate Mega Hint");
}

// ---- Reminder ----

void CoreGameplayController::startCountRemindBooster() {
    // Removes an earlier countdown first, so that two never run side by side. This one restarts
    // itself and reminds again and again until Win destroys it.
    CountdownUtilsExtensions::TryDestroy(_remindBooster);
    _remindBooster = CountdownUtilsExtensions::_Countdown(this, GddData::remindBoosterTime)
                         ->AutoRestart()
                         ->SetCompleteFunction([this] { remindBooster(); });
}

void CoreGameplayController::restartRemindBoosterCountdown() {
    // Starts the full wait again, so the reminder comes only after a stretch without progress.
    // proceedAnswer calls this; proceedHiddenWord does not.
    if (Countdown* countdown = _remindBooster.Get()) countdown->RestartCountdown(GddData::remindBoosterTime);
}

void CoreGameplayController::remindBooster() {
    PlayView* view = playView();
    if (!view) return;
    const PlayerData& player = playerData();
    // Only the first kind in stock is animated, in the order mega, pick, hint: with 0 mega hints,
    // 2 picks and 5 hints the pick button moves. With nothing in stock all three do.
    if (player.nMega >= 1) {
        view->AnimateRemindMega();
    } else if (player.nMagic >= 1) {
        view->AnimateRemindMagic();
    } else if (player.nHint >= 1) {
        view->AnimateRemindHint();
    } else {
        view->AnimateRemindMega();
        view->AnimateRemindMagic();
        view->AnimateRemindHint();
    }
}

// ---- Tutorial steps ----

void CoreGameplayController::ShowBasicTutorial() {
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->OnGameTutorialBasic();
}

// Raises the flag that marks the next booster use as part of the tutorial, adds the free hints and
// saves. The sum is saturating, so a very large stock cannot wrap round to a negative one.
void CoreGameplayController::ShowHintTutorial() {
    _justShowFTUE = true;
    playerData().nHint = MathUtils::SaturatingAdd(playerData().nHint, GddData::freeHintTutorial);
    if (PlayView* view = playView()) {
        view->SetHintAmount(playerData().nHint);
        view->InitHintTutorial();
    }
    save("Tutorial: free hints + " + std::to_string(GddData::freeHintTutorial));
}

// Grants nothing, and so has nothing to save.
void CoreGameplayController::ShowShuffleTutorial() {
    _justShowFTUE = true;
    if (PlayView* view = playView()) view->InitShuffleTutorial();
}

// Follows the steps of ShowHintTutorial with the pick count; here the flag also makes
// ActivateMagicBooster clear the tutorial's gap.
void CoreGameplayController::ShowMagicBoosterTutorial() {
    _justShowFTUE = true;
    playerData().nMagic = MathUtils::SaturatingAdd(playerData().nMagic, GddData::freeMagicTutorial);
    if (PlayView* view = playView()) {
        view->SetMagicAmount(playerData().nMagic);
        view->InitMagicTouchTutorial();
    }
    save("Tutorial: free picks + " + std::to_string(GddData::freeMagicTutorial));
}

void CoreGameplayController::ShowMegaHintTutorial() {
    _justShowFTUE = true;
    playerData().nMega = MathUtils::SaturatingAdd(playerData().nMega, GddData::freeMegaTutorial);
    if (PlayView* view = playView()) {
        view->SetMegaAmount(playerData().nMega);
        view->InitMegaHintTutorial();
    }
    save("Tutorial: free mega hints + " + std::to_string(GddData::freeMegaTutorial));
}

// ---- Pop-ups ----

bool CoreGameplayController::checkForPopUpsAtStart() {
    // The first branch that applies ends the search, so one start takes at most one of them:
    // tutorial, loyal pack, one-time offer, loop offer, holiday offers. The result tells whether a
    // branch was taken.
    TLFTUEController* ftue = TLFTUEController::Instance();
    if (ftue && ftue->CanRunFTUEAtStartLevel()) {
        ftue->CheckAndRunsFTUEsWhenStartLevel();
        return true;
    }
    if (SpecialOfferController::CanTriggerLoyalPack()) {
        SpecialOfferController::Instance()->OnGameShowLoyalPack();
        return true;
    }
    LoopOffersBase* loop = LoopOffersBase::Instance();
    // Done before the resume test, so that a resumed level refreshes its loop offers too, although
    // it goes no further and shows none of the offers below.
    if (loop) loop->RefreshOffers();
    if (_isResume) return false;
    OffersController* offers = OffersController::Instance();
    // An offer whose tier segment has none is not shown, and the next kind gets its turn.
    if (OneTimeOffersBase* oneTime = OneTimeOffersBase::Instance();
        oneTime && oneTime->CanTriggerPopUp(_iLevelPlaying) && oneTime->TriggerPopUp(_iLevelPlaying)) {
        if (offers) offers->OnGameShowOneTimeOffer();
        return true;
    }
    if (loop && loop->CanTriggerPopUp() && loop->TriggerPopUp()) {
        if (offers) offers->OnGameShowLoopOffer();
        return true;
    }
    if (BaseHolidayOffers* holiday = BaseHolidayOffers::Instance();
        holiday && holiday->CanTriggerAnyPopUp()) {
        if (TLHolidayOffers* popUps = TLHolidayOffers::Instance()) popUps->OnGameTriggerPopUps();
        return true;
    }
    return false;
}

// A fixed order of priority that reads nothing but its arguments: with a loyal pack and holiday
// pop-ups both due, the loyal pack is chosen.
CoreGameplayController::FollowingPopUp CoreGameplayController::ChooseFollowingPopUp(bool tutorialStepDue,
                                                                                    bool loyalPack,
                                                                                    bool holidayPopUps) {
    if (tutorialStepDue) return FollowingPopUp::TutorialStep;
    if (loyalPack) return FollowingPopUp::LoyalPack;
    if (holidayPopUps) return FollowingPopUp::HolidayOffers;
    return FollowingPopUp::None;
}

CoreGameplayController::FollowingPopUp CoreGameplayController::followingPopUp() const {
    TLFTUEController* ftue = TLFTUEController::Instance();
    BaseHolidayOffers* holiday = BaseHolidayOffers::Instance();
    return ChooseFollowingPopUp(ftue && ftue->CanRunFTUELastType(),
                                SpecialOfferController::CanTriggerLoyalPack(),
                                holiday && holiday->CanTriggerAnyPopUp());
}

void CoreGameplayController::openFollowingPopUp() {
    // The choice is made again when the delay is over, so it reflects the state at that moment and
    // may by then be None.
    switch (followingPopUp()) {
        case FollowingPopUp::TutorialStep:
            if (TLFTUEController* ftue = TLFTUEController::Instance()) ftue->CheckAndRunFTUEsWithLastType();
            break;
        case FollowingPopUp::LoyalPack:
            if (SpecialOfferController* special = SpecialOfferController::Instance())
                special->OnGameShowLoyalPack();
            break;
        case FollowingPopUp::HolidayOffers:
            if (TLHolidayOffers* popUps = TLHolidayOffers::Instance()) popUps->OnGameTriggerPopUps();
            break;
        case FollowingPopUp::None:
            break;
    }
}

void CoreGameplayController::ChecksAndRunPopUpsWithDelay() {
    // Every booster use ends here, but only the first one after a tutorial step goes further.
    if (!_justShowFTUE) return;
    if (PlayView* view = playView()) view->ClearTutorialGapHole(true);
    // Cleared before the early return below, so a later booster use neither logs a gift nor opens
    // a pop-up, even if none follows now.
    _justShowFTUE = false;
    // The test that a pop-up can follow and the opening below follow the same rule.
    if (followingPopUp() == FollowingPopUp::None) return;
    _canInteractBlock = true;
    if (IUIManager* manager = ui()) manager->DisableInteract();
    const engine::Ref<CoreGameplayController> self = this;
    TweenUtils::DOAction(kPopUpAfterTutorialDelay, [self] {
        // Runs before the level is tested: input was locked for the whole UI and must come back
        // even when the level is gone.
        if (IUIManager* manager = ui()) manager->EnableInteract();
        if (CoreGameplayController* level = self.Get()) level->openFollowingPopUp();
    });
}
