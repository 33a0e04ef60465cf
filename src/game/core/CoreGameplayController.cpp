/*
 * Runs one level of a word game, from building its words to winning it, with its progress kept in
 * the player data. InitLevel restores or creates the level's record, lays out wheel and board and
 * opens input after the start animation. TryAnswer then sends each typed word to proceedAnswer, to
 * proceedHiddenWord or to the feedback for a miss; a word completed by boosters also enters at
 * proceedAnswer. When no unanswered word is left, Win closes the streak, deletes the record and
 * blocks further answers. Records are looked up by _iLevelPlaying, and pointers into them do not
 * outlive Win.
 */
#include "game/core/CoreGameplayController.h"

#include <algorithm>
#include <iterator>

#include "foundation/CustomCalculatingUtils.h"
#include "foundation/MathUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/BoardController.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/core/HiddenWordsController.h"
#include "game/core/HurrayMoment.h"
#include "game/core/LetterBlocksManager.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/LevelController.h"
#include "game/core/ListWordUtils.h"
#include "game/core/MoneyInfoView.h"
#include "game/core/PlayView.h"
#include "game/core/PlayerData.h"
#include "game/core/TyperPanelController.h"
#include "game/core/WordData.h"
#include "game/core/WordsManager.h"
#include "game/screens/SFXController.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/TrackingManager.h"
#include "liveops/events/DailyQuest.h"
#include "liveops/events/TLLeaderboard.h"
#include "liveops/events/TLPiggyBank.h"
#include "liveops/events/TLWeeklyEvent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Shortcuts.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

ENGINE_REGISTER_COMPONENT(CoreGameplayController);

// The last share is the remainder, so the three add up to 1: rates of 0.2 and 0.1 would leave 0.7.
// Each entry belongs to the one at the same position in starStates.
const std::array<float, 3> CoreGameplayController::starPercents = {
    GddData::oneStarRate, GddData::fullStarRate, 1 - GddData::oneStarRate - GddData::fullStarRate};

namespace {
// The accessors return references, so the empty lists they fall back on must outlive every call.
const std::vector<std::string> kNoWords;
const std::vector<WordData> kNoWordData;

IUIManager* ui() {
    return BaseUIManager::Instance();
}
SFXController* sfx() {
    return SFXController::Instance();
}
PlayView* playView() {
    return PlayView::Instance();
}
BoardController* board() {
    PlayView* view = playView();
    return view ? view->BoardController() : nullptr;
}
template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
// The bonus words found in a level so far; null before its first.
const std::vector<std::string>* hiddenWordsIn(const PlayerData& player, int32_t iLevel) {
    const auto& levels = player.hiddenWordData.hiddenWordsInLevels;
    const int32_t index = levels.FindIndex(iLevel);
    return index < 0 ? nullptr : &levels.Pairs[static_cast<size_t>(index)].value;
}
}  // namespace

// ---- The record ----

PlayerData& CoreGameplayController::playerData() {
    // Requires a GameController to exist. Code that may run earlier goes through
    // currentResumeData, which tests for one.
    return GameController::Instance()->PlayerData();
}

void CoreGameplayController::save(const std::string& purpose) {
    GameController::Instance()->SavePlayerData(purpose);
}

// Looks only at the list of levels; a listed level may still lack a record, so GetResumeData can
// return null even when this is true.
bool CoreGameplayController::ExistsResumeData(int32_t iLevel) {
    return contains(playerData().resumeDataLevels, iLevel);
}

// The two lists are parallel: with levels 3 and 7 listed, level 7 has the record at index 1. The
// pointer leads into a vector, so creating or removing any record makes it invalid.
ResumeData* CoreGameplayController::GetResumeData(int32_t iLevel) {
    PlayerData& data = playerData();
    const auto found = std::find(data.resumeDataLevels.begin(), data.resumeDataLevels.end(), iLevel);
    if (found == data.resumeDataLevels.end()) return nullptr;
    const auto index = static_cast<size_t>(found - data.resumeDataLevels.begin());
    return index < data.resumeDatas.size() ? &data.resumeDatas[index] : nullptr;
}

ResumeData& CoreGameplayController::CreateResumeData(int32_t iLevel) {
    PlayerData& data = playerData();
    // A damaged file may list the level already, or hold lists of different lengths: the level's old
    // entries go, and so do levels without a record (an empty record would read as a level already
    // won), so the two lists stay parallel.
    while (ExistsResumeData(iLevel)) RemoveResumeData(iLevel);
    // Cuts both lists to the shorter length: levels 4, 9 and 12 with two records keep 4 and 9.
    // Only then do the two additions below land at the same index.
    const size_t kept = std::min(data.resumeDataLevels.size(), data.resumeDatas.size());
    data.resumeDataLevels.resize(kept);
    data.resumeDatas.resize(kept);
    data.resumeDataLevels.push_back(iLevel);
    return data.resumeDatas.emplace_back();
}

void CoreGameplayController::RemoveResumeData(int32_t iLevel) {
    PlayerData& data = playerData();
    const auto found = std::find(data.resumeDataLevels.begin(), data.resumeDataLevels.end(), iLevel);
    if (found == data.resumeDataLevels.end()) return;
    // The position is worked out before the erase, which invalidates the iterator. It is checked
    // against the second list as well, since a listed level may have no record.
    const auto index = found - data.resumeDataLevels.begin();
    data.resumeDataLevels.erase(found);
    if (static_cast<size_t>(index) < data.resumeDatas.size())
        data.resumeDatas.erase(data.resumeDatas.begin() + index);
}

// Null before a level has been set, without player data, and once Win has deleted the record. The
// accessors below turn that into an empty list or a null pointer.
ResumeData* CoreGameplayController::currentResumeData() const {
    const GameController* game = GameController::Instance();
    return game && game->HasPlayerData() && _iLevelPlaying >= 0 ? GetResumeData(_iLevelPlaying) : nullptr;
}

// A live reference, not a snapshot: it shrinks as words are credited and ends with the record.
// Code that answers words while walking the list needs a copy.
const std::vector<std::string>& CoreGameplayController::NotAnswerWords() const {
    const ResumeData* record = currentResumeData();
    return record ? record->NotAnswerWords : kNoWords;
}

const std::vector<WordData>& CoreGameplayController::FullAnswerWords() const {
    const ResumeData* record = currentResumeData();
    return record ? record->FullAnswerWords : kNoWordData;
}

WordData* CoreGameplayController::GetWordData(const std::string& word) {
    ResumeData* record = currentResumeData();
    return record ? ListWordUtils::GetWordData(record->FullAnswerWords, word) : nullptr;
}

// A replay of another level fails this test and so gets no new tokens or stars, no leaderboard
// points and no daily quest progress from this class.
bool CoreGameplayController::IsThisIsNewLevel() const {
    return _iLevelPlaying == playerData().iLevel;
}

int32_t CoreGameplayController::nHint() const {
    return playerData().nHint;
}
int32_t CoreGameplayController::nMagic() const {
    return playerData().nMagic;
}
int32_t CoreGameplayController::nMega() const {
    return playerData().nMega;
}

// ---- Building the words ----

std::vector<std::string> CoreGameplayController::SplitLevelWords(const std::string& words) {
    std::vector<std::string> result;
    // Upper case comes first, so that words differing only in case count as duplicates.
    // "cat-at--CAT-dog" splits into CAT, AT, an empty part, CAT and DOG, and ends as AT, CAT, DOG;
    // words of equal length keep their order.
    const std::string upper = StringUtils::ToUpper(words);
    for (size_t start = 0; start <= upper.size();) {
        // Without another dash, find returns npos and min turns it into the end of the text. start
        // then becomes size + 1, which ends the loop.
        const size_t end = std::min(upper.find('-', start), upper.size());
        std::string part = upper.substr(start, end - start);
        if (!part.empty() && !contains(result, part)) result.push_back(std::move(part));
        start = end + 1;
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    return result;
}

// Leaves a usable record for _iLevelPlaying, either the repaired saved one or a new one, and sets
// _isResume to tell which. The start pop-ups read that flag.
void CoreGameplayController::prepareNormalWords(const std::string& words) {
    const std::vector<std::string> targets = SplitLevelWords(words);
    BaseWeeklyEvent* weekly = BaseWeeklyEvent::Instance();
    const bool tagsNow = weekly && weekly->CanSpawnTagInGamePlay();
    const bool newest = IsThisIsNewLevel();
    ResumeData* saved = GetResumeData(_iLevelPlaying);
    // A record without a single word is damage, not progress: the level starts afresh.
    if (saved && saved->FullAnswerWords.empty()) saved = nullptr;
    if (ResumeData* record = saved) {
        // A record saved by an older build may hold a word twice; it counts once.
        std::vector<std::string> unique;
        // A word without letter data is dropped too: proceedAnswer could never credit it, so the
        // list would never become empty and the level could not be won.
        for (const std::string& word : record->NotAnswerWords)
            if (!contains(unique, word) && ListWordUtils::GetWordData(record->FullAnswerWords, word))
                unique.push_back(word);
        record->NotAnswerWords = std::move(unique);
        // Tokens left from an earlier session are taken off when the event is not handing any out
        // or the level is a replay; otherwise proceedAnswer would still collect them.
        if (!newest || !tagsNow) {
            for (WordData& word : record->FullAnswerWords)
                for (LetterData& letter : word.letters) letter.haveTag = letter.haveGoldTag = false;
        } else {
            // True only if no word carries a token and no letter has been revealed. A record that
            // already has its tokens thus does not receive a second set on each resume.
            const bool untouched =
                std::all_of(record->FullAnswerWords.begin(), record->FullAnswerWords.end(),
                            [](const WordData& w) { return w.GetNTag() == 0 && !w.IsRevealedAnyLetter(); });
            TLWeeklyEvent* event = TLWeeklyEvent::Instance();
            if (untouched && event) {
                // Tokens are drawn for all the level's words but placed only on unanswered ones
                // with no revealed letter. What was drawn for the others is dropped, not moved
                // elsewhere.
                const DictionaryTagsInWords tags = event->GenerateWordTags(targets);
                for (WordData& word : record->FullAnswerWords) {
                    const bool answered = !contains(record->NotAnswerWords, word.word);
                    const auto entry = tags.find(word.word);
                    if (answered || word.IsRevealedAnyLetter() || entry == tags.end()) continue;
                    word.TryAddMoreTag(entry->second.TotalTags(), entry->second.NGoldTags);
                }
            }
        }
        _isResume = true;
        return;
    }
    ResumeData& record = CreateResumeData(_iLevelPlaying);
    DictionaryTagsInWords tags;
    if (tagsNow && newest)
        if (TLWeeklyEvent* event = TLWeeklyEvent::Instance()) tags = event->GenerateWordTags(targets);
    const TLFTUEController* ftue = TLFTUEController::Instance();
    const bool starsAllowed = newest && ftue && ftue->IsBonusCoinAvailable();
    // Each word goes into both lists, so a new record starts with everything unanswered.
    for (const std::string& word : targets) {
        const TagInfo tag = tags.GetTagInfo(word);
        int32_t state = 0;
        // PercentlyGenerate returns a position in starStates, not the state itself, hence the
        // second lookup. States 1 and 2 set one star flag each, so a word never gets both; 0 sets
        // neither.
        if (starsAllowed)
            state = starStates[static_cast<size_t>(
                CustomCalculatingUtils::PercentlyGenerate(starPercents, starStates))];
        record.FullAnswerWords.emplace_back(word, state == 1, state == 2, tag.NTags, tag.NGoldTags);
        record.NotAnswerWords.push_back(word);
    }
    _isResume = false;
}

// ---- Starting ----

void CoreGameplayController::InitLevel(int32_t iLevel) {
    GameController* game = GameController::Instance();
    // Set before anything else, because the record accessors used by all the steps below look the
    // level up by this index.
    _iLevelPlaying = iLevel;
    prepareNormalWords(game->GetLevel(iLevel).words);
    PlayView* view = playView();
    if (view) view->InitNormalGameplay();
    // The wheel is placed first: the board and the typed-word panel make room above it.
    if (LetterBlocksManager* wheel = _letterBlockManager.Get()) {
        engine::Transform* t = wheel->transform();
        const engine::Vector3 p = t->localPosition();
        // Only the height changes. It has to be set before RingTopWorldY is read, or the board
        // would be fitted to the wheel's old place.
        t->SetLocalPosition({p.x, game->CenterOfBlocks(), p.z});
        if (view) FitAboveWheel(*view, wheel->RingTopWorldY());
    }
    if (BoardController* b = board()) {
        b->InitNormalGameWords(NotAnswerWords(), FullAnswerWords());
        b->AnimateStartLevel();
    }
    if (LetterBlocksManager* wheel = _letterBlockManager.Get()) {
        wheel->Init(this);
        wheel->InitBlockLetters(FullAnswerWords());
        wheel->InitTouching();
    }
    if (view) {
        const TLFTUEController* ftue = TLFTUEController::Instance();
        // Without the tutorial controller every booster and the bonus words count as not yet
        // available.
        view->InitBoosters(ftue && ftue->IsHintAvailable(), ftue && ftue->IsShuffleAvailable(),
                           ftue && ftue->IsMagicTouchAvailable(), ftue && ftue->IsMegaHintAvailable(),
                           nHint(), nMagic(), nMega(), ftue && ftue->IsHiddenWordAvailable());
    }
    CheckHiddenWordNoti();
    // Input is closed for the length of the wheel's start animation; without a wheel the wait is
    // 0.
    if (IUIManager* manager = ui()) manager->DisableInteract();
    const float wait = _letterBlockManager ? _letterBlockManager->PlayStartAnim() : 0;
    const engine::Ref<CoreGameplayController> self = this;
    TweenUtils::DOAction(wait, [self] {
        // Input opens even when the level was left meanwhile; only the pop-ups need the level.
        if (IUIManager* manager = ui()) manager->EnableInteract();
        // The level may already be won here, by the Win(0) at the end of this method, and then no
        // start pop-up may open over the completion.
        if (CoreGameplayController* level = self.Get(); level && !level->_gameWon)
            level->checkForPopUpsAtStart();
    });
    startCountRemindBooster();
    save("Start Level");
    // A record saved with every word answered (the win was never reached) is won now.
    if (NotAnswerWords().empty()) Win(0);
}

namespace {

// Moves a rectangle so that its centre sits at the world height y.
void centreAt(engine::RectTransform* rect, float worldY) {
    const auto* parent = rect ? rect->parent() : nullptr;
    if (!parent) return;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 1 are taken as the two ends of one vertical side, so their mean is the centre
    // whatever the pivot is.
    const float centre = (corners[0].y + corners[1].y) / 2;
    // The anchored position counts in the parent's units, so both heights are converted and
    // subtracted, which cancels the parent's own offset. In an unrotated parent with scale 0.5, a
    // move of 2 world units becomes 4 local ones.
    const float localShift =
        parent->InverseTransformPoint({0, worldY, 0}).y - parent->InverseTransformPoint({0, centre, 0}).y;
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{0, localShift});
}

}  // namespace

void CoreGameplayController::FitAboveWheel(PlayView& view, float wheelTop) {
    ::BoardController* b = view.BoardController();
    ::TyperPanelController* typer = view.TyperPanelController();
    engine::RectTransform* typerRect = typer ? typer->sceneObject()->rectTransform() : nullptr;
    // Nothing is moved unless both the board and the panel exist, since each is placed in relation
    // to the other.
    if (!b || !typerRect) return;
    // World units per design unit, and the panel's height with a margin on either side.
    const float unit = typerRect->lossyScale().y;
    // Design units become world units here: a height of 100 with a margin of 20 at a scale of 0.01
    // would need 1.4.
    const float panel = (typerRect->rect().height + 2 * kPanelMargin) * unit;
    // The board reports where its bottom really is, and the panel is centred in that gap: between
    // a wheel top at -2 and a board bottom at 0 it sits at -1.
    const float boardBottom = b->KeepBottomAbove(wheelTop + panel);
    const float middle = (wheelTop + boardBottom) / 2;
    centreAt(typerRect, middle);
    // The hurray banners sit a little higher than the panel, clear of the ring.
    for (const auto& moment : view.HurrayMoments())
        if (moment) centreAt(moment->sceneObject()->rectTransform(), middle + kHurrayAbovePanel * unit);
}

engine::SceneObject* CoreGameplayController::GetGameplayObject() {
    return _levelController ? _levelController.Get() : sceneObject();
}

// Returns the same time with or without a wheel, so the caller's wait does not depend on it.
float CoreGameplayController::PlaySwitchLevelAnim() {
    if (LetterBlocksManager* wheel = _letterBlockManager.Get()) {
        engine::Transform* t = wheel->transform();
        const engine::Vector3 p = t->localPosition();
        tween::LocalMove(t, {p.x, kSwitchWheelY, p.z}, kSwitchTime).SetEase(tween::Ease::OutQuad);
    }
    return kSwitchTime;
}

// ---- Judging a typed word ----

void CoreGameplayController::TryAnswer(const std::string& word) {
    // A single letter, or anything typed after the win, is ignored without feedback and does not
    // touch the combo or the streak.
    if (word.size() < 2 || _gameWon) return;
    const std::vector<std::string>& unanswered = NotAnswerWords();
    // Target words are tried before bonus words. Both successful paths return at once;
    // proceedAnswer may have deleted the record that unanswered refers to.
    if (contains(unanswered, word)) {
        proceedAnswer(word, 0);
        return;
    }
    if (canProceedHiddenWord(word)) {
        proceedHiddenWord(word);
        return;
    }
    const TLFTUEController* ftue = TLFTUEController::Instance();
    const bool hiddenWordsOn = ftue && ftue->IsHiddenWordAvailable();
    const std::vector<std::string>* found = hiddenWordsIn(playerData(), _iLevelPlaying);
    bool repeated = false;
    // Unanswered target words have returned above, so a word found here has been answered before.
    // It counts as a repeat, not as a wrong guess.
    if (GetWordData(word)) {
        if (PlayView* view = playView()) view->TriggerWordFound(word);
        repeated = true;
    } else if (hiddenWordsOn && found && contains(*found, word)) {
        if (PlayView* view = playView()) view->TriggerHiddenWordFound(word);
        repeated = true;
    } else if (!unanswered.empty() &&
               word.size() <
                   std::min_element(unanswered.begin(), unanswered.end(), [](const auto& a, const auto& b) {
                       return a.size() < b.size();
                   })->size()) {
        // Only the words still open are measured, so the limit can rise during a level: with words
        // of 4 and 6 letters left, a try of 3 letters shows the text with 4 and leaves the
        // leaderboard streak alone.
        const size_t shortest =
            std::min_element(unanswered.begin(), unanswered.end(), [](const auto& a, const auto& b) {
                return a.size() < b.size();
            })->size();
        if (PlayView* view = playView())
            view->TriggerBlackStatusText("Word must be at least " + std::to_string(shortest) + " letters!");
    } else if (IsThisIsNewLevel()) {
        // Reached only by a wrong guess that is neither a repeat nor too short. Closing the streak
        // works on the data in the record, so it is saved straight away.
        closeLeaderboardStreak();
        save("Reset leaderboard streak");
    }
    _hurrayAndSoundManager.ProceedIncorrect(repeated);
}

void CoreGameplayController::closeLeaderboardStreak() {
    TLLeaderboard* leaderboard = TLLeaderboard::Instance();
    ResumeData* record = currentResumeData();
    if (!leaderboard || !record) return;
    // Worked out before ApplyStreak is handed the same data, so that the daily quest gets the
    // score of the streak being closed.
    const int32_t points = leaderboard->CalculateCropsScore(record->leaderboardResumeData);
    leaderboard->ApplyStreak(record->leaderboardResumeData, playerData().iLevel);
    if (DailyQuest* quests = DailyQuest::Instance()) quests->TriggerEarnNCropScore(points);
}

bool CoreGameplayController::canProceedHiddenWord(const std::string& word) const {
    const TLFTUEController* ftue = TLFTUEController::Instance();
    if (!ftue || !ftue->IsHiddenWordAvailable()) return false;
    // A bonus word needs at least 3 letters, although TryAnswer lets 2 through for the sake of
    // short target words.
    if (word.size() <= 2) return false;
    // Refuses every target word, answered or not, so that typing one again cannot earn it a second
    // time as a bonus word. The dictionary is asked last, after these cheaper tests.
    if (ListWordUtils::GetWordData(FullAnswerWords(), word)) return false;
    const std::vector<std::string>* found = hiddenWordsIn(playerData(), _iLevelPlaying);
    if (found && contains(*found, word)) return false;
    const WordsManager* words = WordsManager::Instance();
    return words && words->ContainsInWordsList(word);
}

// ---- Crediting ----

void CoreGameplayController::proceedAnswer(const std::string& word, float delay) {
    ResumeData* record = currentResumeData();
    WordData* data = record ? ListWordUtils::GetWordData(record->FullAnswerWords, word) : nullptr;
    // Each word is credited once: after the first time it is off the unanswered list, and a second
    // call for it pays and counts nothing.
    if (!data || !contains(record->NotAnswerWords, word)) return;
    PlayerData& player = playerData();
    GameController* game = GameController::Instance();

    bool starSound = false;
    // One bonus at most is paid, the full-star one before the single star. The test for letters
    // keeps a word without any from earning it.
    if (data->IsFullStar() && !data->letters.empty()) {
        player.EarnCoins(GddData::bonusCoin_Full_Star);
        TrackingManager::LogEventEarnVirtualCurrency(
            TrackingManager::virtual_currency_name_coins, GddData::bonusCoin_Full_Star,
            TrackingManager::item_source_bonus_letters, game->CurrentMainLevelForTracking());
        save("bonus letter coin + " + std::to_string(GddData::bonusCoin_Full_Star));
        starSound = true;
    } else if (data->IsHaveStar()) {
        player.EarnCoins(GddData::bonusCoin_1_Star);
        TrackingManager::LogEventEarnVirtualCurrency(
            TrackingManager::virtual_currency_name_coins, GddData::bonusCoin_1_Star,
            TrackingManager::item_source_bonus_letters, game->CurrentMainLevelForTracking());
        save("bonus letter coin + " + std::to_string(GddData::bonusCoin_1_Star));
        // A star that a booster uncovered has had its sound in boosterRevealLetter, so the coins
        // are paid without another one.
        const LetterData* star = data->GetHaveStarLetter();
        starSound = !(star && star->boosterRevealed);
    }
    if (starSound) {
        TweenUtils::DOAction(delay, [] {
            if (SFXController* s = sfx()) s->PlaySpecialWordsReceiveCoin();
        });
    }
    const int32_t nStar = data->GetNStar();

    // Tokens still on the letters; those a booster collected were taken off them then.
    const int32_t nTag = data->GetNTag();
    if (nTag > 0) {
        if (BaseWeeklyEvent* weekly = BaseWeeklyEvent::Instance()) weekly->AddTagToPlayerData(nTag);
        record->TagsCollected = MathUtils::SaturatingAdd(record->TagsCollected, nTag);
    }
    for (LetterData& letter : data->letters) letter.answered = true;

    // Read after the bonus was paid and copied into the callback, so the counter runs to the
    // balance of this moment even if more coins arrive during the delay.
    const int32_t balance = player.coin;
    // The combo is counted at once and only its display waits, so a word typed during the delay
    // builds on the right number.
    const int32_t combo = _hurrayAndSoundManager.ProceedCorrectAnswer();
    const engine::Ref<LetterBlocksManager> wheel = _letterBlockManager;
    TweenUtils::DOAction(delay, [combo, balance, word, wheel] {
        HurrayAndSoundManager::ProceedCorrectAnswerAnimate(combo);
        if (MoneyInfoView* coins = MoneyInfoView::Instance()) coins->CoinTextSetter().Animate(balance);
        if (BoardController* b = board()) b->RevealAnswer(word);
        if (LetterBlocksManager* w = wheel.Get()) w->PlayCorrectWordAnim(word);
    });

    // word must not refer to an element of this list: the erase shifts the elements, and the word
    // is still used further down.
    std::erase(record->NotAnswerWords, word);

    // The flag is stored with the player data, so this step is logged once per player and not once
    // per level.
    if (!player.swiped1stWordLogged) {
        player.swiped1stWordLogged = true;
        save("init var swiped1stWordLogged");
        TrackingManager::LogEventTutorialStep(TrackingManager::step_name_swipe1stWord);
    }
    if (IsThisIsNewLevel()) {
        if (TLPiggyBank* piggy = TLPiggyBank::Instance())
            piggy->CheckAddPiggyWhenPlayerFormWord(_iLevelPlaying);
        if (TLLeaderboard* leaderboard = TLLeaderboard::Instance()) {
            // Points are added to the record, which must therefore still exist; this is one reason
            // why Win waits until the end.
            const int32_t points = leaderboard->AddWord(record->leaderboardResumeData, word);
            if (PlayView* view = playView()) view->AnimateEarnPoints(points, delay, word);
        }
        if (DailyQuest* quests = DailyQuest::Instance())
            quests->PlayerFoundAWord(word, true, false, false, nStar, combo);
    }
    // Saved before Win. If the game closes in between, the record is left with no open words, and
    // InitLevel wins the level at its next start.
    save("ApplyWord: " + word);
    restartRemindBoosterCountdown();
    // Has to stay last: Win deletes the record, after which record and data point to nothing
    // valid.
    if (record->NotAnswerWords.empty()) Win(delay);
}

// Credits a bonus word that canProceedHiddenWord has accepted; it does not check again for
// duplicates. NotAnswerWords is not touched, so a bonus word cannot win the level.
void CoreGameplayController::proceedHiddenWord(const std::string& word) {
    const int32_t combo = _hurrayAndSoundManager.ProceedCorrectAnswer();
    if (TLPiggyBank* piggy = TLPiggyBank::Instance()) piggy->CheckAddPiggyWhenPlayerFormWord(_iLevelPlaying);
    HiddenWordData& hidden = playerData().hiddenWordData;
    hidden.hiddenWordsTotal.push_back(word);
    hidden.hiddenWordsUncounted.push_back(word);
    // The first bonus word of a level creates its empty list, so that GetValue below finds the
    // key.
    if (!hidden.hiddenWordsInLevels.ContainsKey(_iLevelPlaying))
        hidden.hiddenWordsInLevels.Put(_iLevelPlaying, {});
    hidden.hiddenWordsInLevels.GetValue(_iLevelPlaying).push_back(word);
    if (PlayView* view = playView()) view->HiddenWordFoundVFX(word, combo);
    if (SFXController* s = sfx()) s->PlayHiddenWordFound();
    // Comes after the word was added to the lists, so that the button is refreshed with this word
    // included.
    CheckHiddenWordNoti();
    if (IsThisIsNewLevel()) {
        ResumeData* record = currentResumeData();
        if (TLLeaderboard* leaderboard = TLLeaderboard::Instance(); leaderboard && record) {
            const int32_t points = leaderboard->AddHiddenWord(record->leaderboardResumeData, word);
            if (PlayView* view = playView())
                view->AnimateEarnPoints(points, PlayView::kHiddenWordFlyTime, std::nullopt);
        }
        if (DailyQuest* quests = DailyQuest::Instance())
            quests->PlayerFoundAWord(word, false, false, true, 0, combo);
    }
    save("hiddenWord " + word);
}

void CoreGameplayController::Win(float delay) {
    // A second call does nothing, so the completion is started once.
    if (_gameWon) return;
    CountdownUtilsExtensions::TryDestroy(_remindBooster);
    // The streak lives in the record, so it must be closed before the next line deletes that
    // record; afterwards closeLeaderboardStreak would find none and return.
    if (IsThisIsNewLevel()) closeLeaderboardStreak();
    RemoveResumeData(_iLevelPlaying);
    // The delay of the last word's reveal is passed on and kCompleteDelay added, so that the
    // completion does not start before that word has been shown.
    if (LevelCompleteController* complete = LevelCompleteController::Instance())
        complete->OnGameComplete(_iLevelPlaying, delay + kCompleteDelay);
    _gameWon = true;
    if (IUIManager* manager = ui()) manager->DisableInteract();
}

// Also true for a word the level does not have, and for every word when there is no record.
// Callers that need a real word must check GetWordData as well, as the pick booster does.
bool CoreGameplayController::IsWordAnswered(const std::string& word) {
    return !contains(NotAnswerWords(), word);
}

// Lists the answered target words in the order of the record, without bonus words. After Win has
// deleted the record the list is empty.
std::vector<std::string> CoreGameplayController::GetListOfWordsForDictionary() {
    std::vector<std::string> words;
    const std::vector<std::string>& unanswered = NotAnswerWords();
    for (const WordData& data : FullAnswerWords())
        if (!contains(unanswered, data.word)) words.push_back(data.word);
    return words;
}

// Called at the start of a level and after each bonus word, so the button shows whether a reward
// can be claimed.
void CoreGameplayController::CheckHiddenWordNoti() {
    if (PlayView* view = playView())
        view->SetHiddenWordButtonCanReceiveReward(HiddenWordsController::CanReceiveReward());
}
