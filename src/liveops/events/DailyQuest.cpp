/*
 * Turns play events into quest progress, pays claimed rewards and moves the player between the
 * quest pop-up and the reward screen. An event enters through PlayerFoundAWord or a Trigger
 * method, which gives scoreEach a calculation that the base class applies to quest types. A claim
 * pays first, then stores its amount in _lastEarned and opens one chance to double it; both ways
 * out of the reward screen end in returnToQuestsAfter. The X values come from _config, which holds
 * the defaults until a remote text parses. Progress and coins live in the game controller's player
 * record, so a change there lasts only once it is saved.
 */
#include "liveops/events/DailyQuest.h"

#include <algorithm>
#include <utility>

#include "foundation/PlatformUtils.h"
#include "foundation/StringUtils.h"
#include "game/core/GameController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/MoneyInfoView.h"
#include "game/core/PlayView.h"
#include "game/screens/HomeView.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/TrackingManager.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/events/DailyQuestButtonController.h"
#include "liveops/events/DailyQuestRewardView.h"
#include "liveops/events/DailyQuestView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "services/RemoteConfigUtils.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

ENGINE_REGISTER_COMPONENT(DailyQuest);

namespace {

// Moves the object to a world position as its screen lays it out: a pop-up that was built but never
// shown has its panel scaled to nothing by its transition, which would put every child at its centre.
void placeAt(engine::Transform* object, engine::Vector3 world) {
    // Remembers each flattened ancestor with its exact scale, so the temporary change can be
    // undone completely.
    std::vector<std::pair<engine::Transform*, engine::Vector3>> collapsed;
    for (engine::Transform* t = object->parent(); t; t = t->parent()) {
        const engine::Vector3 scale = t->localScale();
        // A zero on either axis is enough to flatten the children, so such an ancestor is opened
        // to full scale for the moment; z is ignored because the layout is flat.
        if (scale.x != 0 && scale.y != 0) continue;
        collapsed.emplace_back(t, scale);
        t->SetLocalScale({1, 1, 1});
    }
    // Must happen while the ancestors are open: a world position cannot be turned into a local one
    // through a zero scale. The local position found here stays valid after the scales are put
    // back.
    object->SetPosition(world);
    for (const auto& [t, scale] : collapsed) t->SetLocalScale(scale);
}

// Bounds-checked read that gives an empty value instead of failing: with {4, 5, 5}, position 1
// gives 5, while -1 or 3 gives 0. For strings the fallback is an empty string.
template <class T>
T at(const std::vector<T>& list, int32_t position) {
    return position >= 0 && position < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(position)]
                                                                         : T{};
}

// Counts upper-case letters only, so the caller has to convert the word first. Repeats count each
// time and Y does not count: BANANA gives 3.
int32_t vowels(const std::string& upper) {
    return static_cast<int32_t>(std::count_if(upper.begin(), upper.end(), [](char c) {
        return c == 'A' || c == 'I' || c == 'U' || c == 'E' || c == 'O';
    }));
}

}  // namespace

// The order is a contract with the tracking: QuestIDForTracking derives its number from the
// position here. Inserting or moving a name renumbers the ones after it, so a new type belongs at
// the end.
std::vector<std::string> DailyQuest::AllQuestTypeNames() {
    return {n_words,
            n_hidden_words,
            n_crops_score,
            n_words_more_than_1_vowel,
            n_words_length_x,
            n_words_containing_x,
            n_daily_puzzles,
            n_combo_x,
            n_watch_free_coins_ad,
            n_bonus_letters};
}

int32_t DailyQuest::QuestIDForTracking(const std::string& questNameId) {
    const auto names = AllQuestTypeNames();
    const auto found = std::find(names.begin(), names.end(), questNameId);
    // The position is zero-based and the tracking number starts at 1: n_crops_score stands at
    // position 2 and gives 3.
    return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin()) + 1;
}

// Builds the scoring rules that the calculations read later. A numeric field is the step added per
// event, while a flag makes the calculation take its amount or its condition from the event
// itself. The ids are the same texts that the configuration uses in its sets and score rows.
std::vector<std::shared_ptr<BaseDailyQuestType>> DailyQuest::initQuestTypes() {
    std::vector<std::shared_ptr<BaseDailyQuestType>> types;
    // Creates one type, lets the setter switch on its single field and stores it; the fields left
    // alone stay zero or false and so add nothing when scored.
    const auto make = [&](const char* id, auto set) {
        auto type = std::make_shared<DailyQuestType>(id);
        set(*type);
        types.push_back(type);
    };
    make(n_words, [](DailyQuestType& t) { t.FoundAWordScore = 1; });
    make(n_hidden_words, [](DailyQuestType& t) { t.FoundAHiddenWordScore = 1; });
    make(n_crops_score, [](DailyQuestType& t) { t.IsEarningNCropScore = true; });
    make(n_words_more_than_1_vowel, [](DailyQuestType& t) { t.FoundAWordMoreThan1VowelsScore = 1; });
    make(n_words_length_x, [](DailyQuestType& t) { t.IsFindingAWordWithLengthXLetters = true; });
    make(n_words_containing_x, [](DailyQuestType& t) { t.IsFindingAWordContainingX = true; });
    make(n_daily_puzzles, [](DailyQuestType& t) { t.CompleteDailyPuzzleScore = true; });
    make(n_combo_x, [](DailyQuestType& t) { t.IsPerformingComboX = true; });
    make(n_watch_free_coins_ad, [](DailyQuestType& t) { t.WatchFreeCoinsScore = 1; });
    make(n_bonus_letters, [](DailyQuestType& t) { t.IsEarningBonusLetters = true; });
    return types;
}

std::string DailyQuest::playFabKey() const {
    return PlatformUtils::EDITOR_CHEAT_REMOTE_DEV ? "daily_quest_cheat" : "daily_quest";
}

void DailyQuest::initExtra() {
    // Set before the request, so the quests have a complete configuration even if no remote text
    // arrives or none parses.
    _config = TLDailyQuestJson::Default();
    const engine::Ref<DailyQuest> self = this;
    // The callbacks below can run later than this method, so they hold a Ref and test it before
    // touching the quests.
    if (TLFTUEController* ftue = TLFTUEController::Instance())
        ftue->SetFTUEAction("daily_quest", [self] {
            if (self) self->OnFTUEDailyQuest();
        });
    RemoteConfigUtils::GetRemoteConfigPlayFab(
        playFabKey(), true, false,
        [self](const std::string& json, bool isCache) {
            if (!self) return;
            auto parsed = TLDailyQuestJson::Parse(json);
            // A text that does not parse leaves the current configuration untouched; a good one
            // replaces it as a whole, so old and new values are never mixed.
            if (!parsed) return;
            Log(std::string("Get config from ") + (isCache ? "CACHE" : "PLAYFAB") + "...");
            self->_config = std::move(*parsed);
        },
        [](const std::string& json) { return TLDailyQuestJson::Parse(json).has_value(); });
}

// The zero set has one X value per type, whatever the position; the rotating sets have one per
// position. With the defaults, position 0 asks for 4 letters and position 2 for 5.
int32_t DailyQuest::lengthX(int32_t position, bool isZeroSet) const {
    return isZeroSet ? _config.X.ZeroSetParam.NWordsWithLengthXLetters
                     : at(_config.X.NWordsWithLengthXLetters, position);
}

std::string DailyQuest::containingX(int32_t position, bool isZeroSet) const {
    return isZeroSet ? _config.X.ZeroSetParam.NWordsContainingXCharacters
                     : at(_config.X.NWordsContainingXCharacters, position);
}

int32_t DailyQuest::comboX(int32_t position, bool isZeroSet) const {
    return isZeroSet ? _config.X.ZeroSetParam.XCombo : at(_config.X.XCombo, position);
}

// Adapts the calculations to the base class, which knows nothing of this game's scoring fields.
// The calculation returns the steps earned by this event, not a new total.
void DailyQuest::scoreEach(
    const std::string& description,
    const std::function<int32_t(const DailyQuestType&, int32_t, bool, int32_t)>& calculate) {
    tryTriggerScoreBaseQuestType(
        description, [&](const BaseDailyQuestType& type, int32_t position, bool zero, int32_t oldScore) {
            // The cast is unchecked and holds because initQuestTypes creates nothing but
            // DailyQuestType; another class added there would break it.
            return calculate(static_cast<const DailyQuestType&>(type), position, zero, oldScore);
        });
}

// Scores one word for every quest type in a single pass. Since a type has one scoring field set,
// at most one of the additions below applies to it, and the sum is simply that type's share. The
// two unnamed flags do not affect the score.
void DailyQuest::PlayerFoundAWord(const std::string& word, bool, bool, bool isHiddenWord, int32_t bonusLetter,
                                  int32_t combo) {
    const std::string upper = StringUtils::ToUpper(word);
    scoreEach("find_word", [&](const DailyQuestType& t, int32_t position, bool zero, int32_t) {
        int32_t earned = t.FoundAWordScore;
        if (isHiddenWord) earned += t.FoundAHiddenWordScore;
        // Two vowels are the minimum: APPLE has A and E and counts, while CAT has one and does
        // not.
        if (vowels(upper) >= 2) earned += t.FoundAWordMoreThan1VowelsScore;
        if (t.IsFindingAWordWithLengthXLetters &&
            static_cast<int32_t>(word.size()) == lengthX(position, zero))
            ++earned;
        // One matching character is enough, and several still give a single step: with LCD, both
        // CAT and CLOUD earn 1. The word is compared in upper case, so the configured characters
        // have to be upper case too.
        if (t.IsFindingAWordContainingX &&
            upper.find_first_of(containingX(position, zero)) != std::string::npos)
            ++earned;
        // The combo must equal X exactly; a higher one does not count. With X at 3, a run through
        // 2, 3 and 4 earns one step, at 3.
        if (t.IsPerformingComboX && combo == comboX(position, zero)) ++earned;
        if (t.IsEarningBonusLetters) earned += bonusLetter;
        return earned;
    });
}

// The whole closed score is added as progress: 40 crops move the quest on by 40, not by one step.
void DailyQuest::TriggerEarnNCropScore(int32_t nCropsScore) {
    scoreEach(n_crops_score, [&](const DailyQuestType& t, int32_t, bool, int32_t) {
        return t.IsEarningNCropScore ? nCropsScore : 0;
    });
}

void DailyQuest::TriggerCompleteDailyPuzzleLevel() {
    // One won daily level is one step: the daily-challenge counter belongs to the challenge's day, which
    // need not be the quests' day.
    scoreEach(n_daily_puzzles, [](const DailyQuestType& t, int32_t, bool, int32_t) {
        return t.CompleteDailyPuzzleScore ? 1 : 0;
    });
}

void DailyQuest::TriggerWatchFreeCoins() {
    scoreEach(n_watch_free_coins_ad,
              [](const DailyQuestType& t, int32_t, bool, int32_t) { return t.WatchFreeCoinsScore; });
}

// The play screen's button is the reference for the other two; without it nothing moves.
void DailyQuest::CorrectDailyQuestButtonsOfViews() {
    PlayView* play = PlayView::Instance();
    const DailyQuestButtonController* anchor = play ? play->DailyQuestButton() : nullptr;
    if (!anchor) return;
    // The play screen's bottom bar as it will show, above the banner when there is one.
    play->RefreshWoodBarSize();
    const engine::Vector3 at = anchor->transform()->position();
    const HomeView* home = HomeView::Instance();
    const LevelCompleteView* complete = LevelCompleteView::Instance();
    for (DailyQuestButtonController* button :
         {home ? home->DailyQuestButton() : nullptr, complete ? complete->DailyQuestButton() : nullptr})
        if (button) placeAt(button->transform(), at);
}

// Uses the same X lookups as the scoring, so the text shown and the condition checked agree for a
// given position and set.
std::string DailyQuest::GetQuestConfigString(const std::string& typeId, int32_t order, bool isZeroSet) const {
    if (typeId == n_words_length_x) return std::to_string(lengthX(order, isZeroSet));
    if (typeId == n_words_containing_x) {
        std::string text;
        for (const char c : containingX(order, isZeroSet)) {
            // The separator goes in front of every character but the first: TNS becomes T, N, S.
            if (!text.empty()) text += ", ";
            text += c;
        }
        return text;
    }
    if (typeId == n_combo_x) {
        const int32_t combo = comboX(order, isZeroSet);
        // Every value other than 2 and 3 reads PERFECT. The default rotating values 2, 3 and 4
        // therefore give GOOD, GREAT and PERFECT.
        return combo == 3 ? "GREAT" : combo == 2 ? "GOOD" : "PERFECT";
    }
    return "";
}

void DailyQuest::OnGameDailyQuest() {
    // Comes first because it may create the quest set that Init draws below. It also takes effect
    // when the pop-up turns out not to be built.
    onGameDailyQuest();
    if (GameController* game = GameController::Instance()) game->ClearHand(true);
    DailyQuestView* view = DailyQuestView::Instance();
    if (!view) {
        LogError("The quest pop-up is not built.");
        return;
    }
    view->PushUI();
    view->Init(currentQuestSet(), isCurrentlyIsZeroSet());
}

void DailyQuest::OnClickDailyQuest(bool isFromPlayView) {
    OnGameDailyQuest();
    ::PlayerData& player = GameController::Instance()->PlayerData();
    // The flag is kept in the player record, so the step is reported once per player and not once
    // per session.
    if (!isFromPlayView || player.trackDailyQuestFromActionPhase) return;
    player.trackDailyQuestFromActionPhase = true;
    TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_actionphase(
        GameController::Instance()->CurrentMainLevelForTracking());
    savePlayerData("track 1st DailyQuest from actionphase");
}

void DailyQuest::OnClickClose() {
    if (DailyQuestView* view = DailyQuestView::Instance()) view->PopUI();
}

// The coins are added and saved before the reward screen opens, so leaving the game on that screen
// does not lose them. The screen only shows the amount and offers the doubling.
void DailyQuest::OnClickClaim(int32_t order) {
    if (!CanClaim(order)) {
        Log("Cannot claim quest " + std::to_string(order));
        return;
    }
    const int32_t coins = ProceedClaim(order);
    addRewardToPlayer(coins);
    savePlayerData("ClaimQuest earn: " + std::to_string(coins));
    OnGameDailyQuestReward(coins);
}

void DailyQuest::OnGameDailyQuestReward(int32_t earned) {
    // Both values are set before the view is looked up, because OnClickX2Reward and
    // OnBackFromWatchConfirmView work from them and not from the screen.
    _lastEarned = earned;
    _canDoubleLastEarned = true;
    DailyQuestRewardView* view = DailyQuestRewardView::Instance();
    if (!view) {
        LogError("The quest reward screen is not built.");
        return;
    }
    view->PushUI();
    view->Init(earned);
}

void DailyQuest::OnClickX2Reward() {
    if (!_canDoubleLastEarned) {
        Log("The last reward was doubled already.");
        return;
    }
    // Existence is tested before the instance is asked for; without the wrapper the tap does
    // nothing and the chance to double stays open.
    ZephraGameOpsWrapper* ops = ZephraGameOpsWrapper::Exists() ? ZephraGameOpsWrapper::Instance() : nullptr;
    if (!ops) return;
    const engine::Ref<DailyQuest> self = this;
    ops->ShowRewardedAds([self](bool watched) {
        // A second report of the same video, or one after the screen moved on, pays nothing more.
        if (!self || !watched || !self->_canDoubleLastEarned) return;
        // Closed before paying, so a repeated callback stops at the test above. After a claim of
        // 50, this adds 50 more and the screen shows 100.
        self->_canDoubleLastEarned = false;
        const int32_t extra = self->_lastEarned;
        self->addRewardToPlayer(extra);
        self->savePlayerData("ClaimQuest x2 reward: +" + std::to_string(extra));
        // The thank-you pop-up for a doubled reward is not in the game yet: the reward screen shows the
        // doubled amount at once.
        self->OnBackFromWatchConfirmView();
        self->trackEarnWatchX2(extra);
        DailyQuestData& data = self->Data();
        // The first-watch step is tracked once per player. The reward was already saved above, so
        // this second save is for the flag alone.
        if (data.firstWatch) return;
        data.firstWatch = true;
        self->trackFirstWatch();
        self->savePlayerData("track first watch dailyquest");
    });
}

void DailyQuest::OnClickNoThank() {
    // Closes the chance to double, so a video that reports after this tap pays nothing. The flying
    // coins are display only: the reward was added at the claim.
    _canDoubleLastEarned = false;
    const DailyQuestRewardView* view = DailyQuestRewardView::Instance();
    if (MoneyInfoView* coins = MoneyInfoView::Instance(); coins && view)
        coins->SpawnUICoinsToMoneyViewInfo(view->SpawnCoinPosition());
    returnToQuestsAfter(2.5f);
}

void DailyQuest::OnBackFromWatchConfirmView() {
    if (DailyQuestRewardView* view = DailyQuestRewardView::Instance()) view->Init(2 * _lastEarned);
    returnToQuestsAfter(1.5f);
}

void DailyQuest::returnToQuestsAfter(float delay) {
    if (IUIManager* manager = BaseUIManager::Instance()) manager->DisableInteract();
    const engine::Ref<DailyQuest> self = this;
    CountdownUtilsExtensions::_Function(this, delay, [self] {
        // Given back before the Ref is tested, so the early return cannot leave input blocked.
        if (IUIManager* manager = BaseUIManager::Instance()) manager->EnableInteract();
        if (!self) return;
        // The reward screen is taken off before the quest pop-up is pushed, so the two do not
        // stack up.
        if (DailyQuestRewardView* view = DailyQuestRewardView::Instance()) view->PopUI();
        self->OnGameDailyQuest();
    });
}

void DailyQuest::OnFTUEDailyQuest() {
    if (Data().firstTimeShown) return;
    LevelCompleteView* complete = LevelCompleteView::Instance();
    DailyQuestButtonController* button = complete ? complete->DailyQuestButton() : nullptr;
    if (!button) return;
    // The button may be hidden by its normal refresh, and the hand must not point at nothing, so
    // it is switched on first.
    button->ForceEnableDailyQuestButton();
    GameController::Instance()->AnimateHandClick(button->transform()->position(), true);
}

bool DailyQuest::IsDailyQuestFTUEAvailable() const {
    const TLFTUEController* ftue = TLFTUEController::Instance();
    return ftue && ftue->IsDailyQuestAvailable();
}

bool DailyQuest::IsDailyQuestFTUETriggered() const {
    TLFTUEController* ftue = TLFTUEController::Instance();
    return ftue && ftue->IsDailyQuestTriggered();
}

bool DailyQuest::IsOneSecondTick() const {
    // Existence is checked before Base is used; with no controller there is no tick.
    return BaseGameController::Exists() && BaseGameController::Base().IsOneSecondTick();
}

// Returns a reference into the live player record, so writes through it change the player's data
// at once, though they still need savePlayerData. The game controller must exist when this is
// called.
DailyQuestData& DailyQuest::Data() const {
    return GameController::Instance()->PlayerData().dailyQuestData;
}

void DailyQuest::savePlayerData(const std::string& savingPurpose) {
    GameController::Instance()->SavePlayerData(savingPurpose);
}

MyDate DailyQuest::Now() const {
    return GameController::Instance()->Now();
}

// Changes the record in memory only; OnClickClaim and OnClickX2Reward save right after it.
void DailyQuest::addRewardToPlayer(int32_t rewardCoin) {
    GameController::Instance()->PlayerData().coin += rewardCoin;
}

// Quest positions run from 0 to 2 inside the game and are reported as 1 to 3.
void DailyQuest::trackStartQuest(const std::string& typeId, int32_t questOrder012) {
    TrackingManager::LogEvent_START_QUEST(QuestIDForTracking(typeId), questOrder012 + 1);
}

void DailyQuest::trackEndQuest(const std::string& typeId, int32_t questOrder012) {
    TrackingManager::LogEvent_END_QUEST(QuestIDForTracking(typeId), questOrder012 + 1);
}

void DailyQuest::trackEarn(int32_t coin) {
    TrackingManager::LogEventEarnVirtualCurrency("coins", coin, "Daily_Quest",
                                                 GameController::Instance()->CurrentMainLevelForTracking());
}

// Reported under its own source name, so coins from doubling can be told apart from coins of plain
// claims.
void DailyQuest::trackEarnWatchX2(int32_t coin) {
    TrackingManager::LogEventEarnVirtualCurrency("coins", coin, "Rewarded_Ads_Daily_Quest",
                                                 GameController::Instance()->CurrentMainLevelForTracking());
}

void DailyQuest::trackFirstTimePopUp() {
    TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_first_open(
        GameController::Instance()->CurrentMainLevelForTracking());
}

void DailyQuest::trackFirstEarnQuest() {
    TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_receive_reward(
        GameController::Instance()->CurrentMainLevelForTracking());
}

void DailyQuest::trackFirstWatch() {
    TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_watch_ads(
        GameController::Instance()->CurrentMainLevelForTracking());
}

// Refreshes the play screen's button alone; the home and level-complete buttons are not touched
// here.
void DailyQuest::refreshDailyQuestButton() {
    if (PlayView* play = PlayView::Instance()) play->ForceRefreshDailyQuestButton();
}

void DailyQuest::trackEndQuestNoClaim(const std::string& typeId, int32_t questOrder012) {
    TrackingManager::LogEvent_END_QUEST_NO_CLAIM(QuestIDForTracking(typeId), questOrder012 + 1);
}

void DailyQuest::trackFirstFinishQuest() {
    TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_complete(
        GameController::Instance()->CurrentMainLevelForTracking());
}

void DailyQuest::detriggerFTUE() {
    if (TLFTUEController* ftue = TLFTUEController::Instance()) ftue->ForceDetriggerDailyQuest();
}
