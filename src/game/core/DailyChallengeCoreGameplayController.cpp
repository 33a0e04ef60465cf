/*
 * Runs a daily level from setup to win. InitDailyChallengeLevel loads the slot's letters, lengths
 * and target, builds the board and wheel, and replays the saved progress, while a background
 * search lists the words that the letters allow. Typed words enter through TryAnswer and completed
 * hints through ActivateHint; both end in proceedAnswer, which scores the word and calls win once
 * the target is reached. Progress is kept in the ChallengeResumeData inside PlayerData, which the
 * methods edit in place, and save writes it out.
 */
#include "game/core/DailyChallengeCoreGameplayController.h"

#include <algorithm>

#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/MathUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/BoardController.h"
#include "game/core/DailyChallengeCalls.h"
#include "game/core/GameController.h"
#include "game/core/LetterBlocksManager.h"
#include "game/core/PlayView.h"
#include "game/core/PlayerData.h"
#include "game/core/ResumeData.h"
#include "game/core/WordFinder.h"
#include "game/core/WordsManager.h"
#include "game/screens/SFXController.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/TrackingManager.h"
#include "liveops/events/DailyQuest.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/BackgroundWorkers.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

ENGINE_REGISTER_COMPONENT(DailyChallengeCoreGameplayController);
ENGINE_REGISTER_COMPONENT(DailyChallengeLevelController);

namespace {
bool contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}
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
// Whether `word` can be made of `letters`, each letter used at most as often as they hold it.
bool spells(const std::string& letters, const std::string& word) {
    std::map<char, int32_t> left = WordFinder::count_letter(letters);
    for (const char c : word)
        if (--left[c] < 0) return false;
    return true;
}
}  // namespace

// ---- DailyChallengeLevelController ----

void DailyChallengeLevelController::InitDC(int32_t slot, const MyDate& date) {
    // Checked before anything is registered, so a level without its controller leaves
    // GameController's current gameplay as it was.
    DailyChallengeCoreGameplayController* level = _coreGameplay.Get();
    if (!level)
        throw LogUtils::Exception(
            "[DailyChallengeLevelController] The level has no DailyChallengeCoreGameplayController.");
    GameController::Instance()->SetCoreGameplay(level);
    level->InitDailyChallengeLevel(slot, date);
}

// ---- DailyChallengeCoreGameplayController ----

ChallengeResumeData& DailyChallengeCoreGameplayController::ResumeData() {
    // Returns a reference into the player data: changes through it take effect at once but are
    // stored only by a later save.
    return GameController::Instance()->PlayerData().dailyChallenge.challengeResumeData;
}

void DailyChallengeCoreGameplayController::save(const std::string& purpose) {
    GameController::Instance()->SavePlayerData(purpose);
}

std::vector<std::string> DailyChallengeCoreGameplayController::FindAnswers(
    const std::string& letters, const std::vector<std::string>& words, int32_t minLength, int32_t maxLength) {
    // Uses nothing but its arguments, which lets startAnswerTask run it on a worker thread. The
    // stable sort keeps word_finder's order among words the comparer ranks equal.
    std::vector<std::string> answers = WordFinder::word_finder(letters, words, minLength, maxLength);
    std::stable_sort(answers.begin(), answers.end(), shortLengthComparer);
    return answers;
}

void DailyChallengeCoreGameplayController::InitDailyChallengeLevel(int32_t slot, const MyDate& date) {
    GameController* game = GameController::Instance();
    _iDailyLevelPlaying = slot;
    _playingDay = date.DayOfYear();
    _dailyLevelPlaying = game->GetDailyLevel(slot, date);
    // The separators are dropped and the rest upper-cased, so "c-a-t" becomes "CAT". Words are
    // compared exactly, so the letters must be in the same case as the words.
    _letters.clear();
    for (const char c : _dailyLevelPlaying.letter)
        if (c != '-') _letters.push_back(c);
    _letters = StringUtils::ToUpper(_letters);

    // Set before the board is built and the answer search starts, since both take these lengths.
    _minWordLength = game->MinWordLength(slot);
    _maxWordLength = game->MaxWordLength(slot);
    _targetScore = game->GetTargetScore(slot);

    PlayView* view = playView();
    if (view) {
        if (BaseUIManager* manager = BaseUIManager::Base(); manager && manager->TopView() != view)
            view->SwitchUI();
        view->InitDailyGameplay();
        view->SetLevelText(slot);
    }
    if (BoardController* b = board()) {
        b->InitDailyChallenge(_minWordLength, _maxWordLength);
        b->AnimateStartLevel();
    }
    if (LetterBlocksManager* wheel = _letterBlocksManager.Get()) {
        wheel->Init(this);
        wheel->InitBlockLetters(_letters);
        wheel->InitTouching();
        engine::Transform* t = wheel->transform();
        // Only the height changes; x and z keep the values from the template.
        const engine::Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, game->CenterOfBlocks(), p.z});
    }
    if (view) {
        const PlayerData& player = game->PlayerData();
        // Without a tutorial controller, both the hint and the shuffle flags are passed as false.
        const TLFTUEController* ftue = TLFTUEController::Instance();
        view->InitBoosters(ftue && ftue->IsHintAvailable(), ftue && ftue->IsShuffleAvailable(), false, false,
                           player.nHint, player.nMagic, player.nMega, false);
    }
    save("InitDailyChallengeLevel");
    startAnswerTask();

    ChallengeResumeData& record = ResumeData();
    // An edited record may put the hint anywhere: it is held within its word.
    if (!record.hintingWord.empty()) {
        // hintIndex is the position of the last revealed letter, -1 for none. In a five-letter
        // word, a stored 9 becomes 4 and a stored -7 becomes -1.
        record.hintIndex =
            MathUtils::MinMax(record.hintIndex, -1, static_cast<int32_t>(record.hintingWord.size()) - 1);
    }
    if (BoardController* b = board())
        for (const std::string& word : record.answereds) b->ApplyDaillyChallengeWord(word);
    if (view) {
        view->SetDailyChallengeScore(record.currentScore, _targetScore);
        // The view takes a count of letters rather than a position: index 1 means two letters are
        // shown.
        if (!record.hintingWord.empty())
            view->ForceHintLetterDCInit(record.hintingWord, record.hintIndex + 1);
    }
    // Input stays off while the wheel's start animation plays. The callback captures nothing of
    // the level, so input comes back even if the level object is gone by then.
    if (IUIManager* manager = ui()) manager->DisableInteract();
    const float wait = _letterBlocksManager ? _letterBlocksManager->PlayStartAnim() : 0;
    TweenUtils::DOAction(wait, [] {
        if (IUIManager* manager = ui()) manager->EnableInteract();
    });
}

void DailyChallengeCoreGameplayController::startAnswerTask() {
    const WordsManager* manager = WordsManager::Exists() ? WordsManager::Instance() : nullptr;
    std::shared_ptr<const Words> words = manager ? manager->GetWords() : nullptr;
    if (!words) {
        // The list is still being parsed: try again shortly (the retry goes with the level object).
        const engine::Ref<DailyChallengeCoreGameplayController> self = this;
        CountdownUtilsExtensions::_Function(this, kWordsRetryTime, [self] {
            if (self) self->startAnswerTask();
        });
        return;
    }
    // The worker gets its own copies of the letters and lengths, and the shared pointer keeps the
    // word list alive. The reference to the level is resolved only back on the main thread, and
    // the result is dropped if the level no longer exists.
    const engine::Ref<DailyChallengeCoreGameplayController> self = this;
    engine::sdk::BackgroundWorkers::Post(
        [self, words, letters = _letters, min = _minWordLength, max = _maxWordLength] {
            std::vector<std::string> answers = FindAnswers(letters, words->words, min, max);
            engine::MainThread::Post([self, answers = std::move(answers)]() mutable {
                if (DailyChallengeCoreGameplayController* level = self.Get())
                    level->installAnswers(std::move(answers));
            });
        });
}

void DailyChallengeCoreGameplayController::installAnswers(std::vector<std::string> answers) {
    // Words found while the search was running are taken out, so a word is not listed as both open
    // and answered. From here on isAnswer relies on this list alone and stops asking the word
    // list.
    ChallengeResumeData& record = ResumeData();
    std::erase_if(answers, [&](const std::string& word) { return contains(record.answereds, word); });
    record.answers = std::move(answers);
    _answersInstalled = true;
}

bool DailyChallengeCoreGameplayController::isAnswer(const std::string& word) const {
    const ChallengeResumeData& record = ResumeData();
    // The cheap exclusions come first, and they also bind the fallback below: an answered word or
    // one of the wrong length is refused even if the word list knows it.
    if (contains(record.answereds, word)) return false;
    const auto length = static_cast<int32_t>(word.size());
    if (length < _minWordLength || length > _maxWordLength) return false;
    if (contains(record.answers, word)) return true;
    if (_answersInstalled) return false;
    // The list is still being made: the word list itself decides.
    const WordsManager* words = WordsManager::Exists() ? WordsManager::Instance() : nullptr;
    return words && spells(_letters, word) && words->ContainsInWordsList(word);
}

void DailyChallengeCoreGameplayController::TryAnswer(const std::string& word) {
    // Such input is dropped without a sound or message, and does not reach ProceedIncorrect.
    if (word.size() < 2 || _gameWon) return;
    if (isAnswer(word)) {
        proceedAnswer(word, 0);
        return;
    }
    // Covers words that are too short as well as words already found. A word that is too long or
    // unknown leaves it false and gets no message here.
    bool repeated = false;
    if (static_cast<int32_t>(word.size()) < _minWordLength) {
        if (PlayView* view = playView())
            view->TriggerBlackStatusText("Word must be at least " + std::to_string(_minWordLength) +
                                         " letters!");
        repeated = true;
    } else if (contains(ResumeData().answereds, word)) {
        if (PlayView* view = playView()) view->TriggerWordFound(word);
        repeated = true;
    }
    _hurrayAndSoundManager.ProceedIncorrect(repeated);
}

bool DailyChallengeCoreGameplayController::canApplyNewWordToHintingWord(const std::string& word) const {
    const ChallengeResumeData& record = ResumeData();
    const std::string& hint = record.hintingWord;
    if (hint.empty() || record.hintIndex < 0 || word.size() != hint.size()) return false;
    // The letters revealed so far number hintIndex + 1. With hint "PLANE" and hintIndex 1, "PLATE"
    // fits because both begin with "PL", while "PEARL" does not.
    const auto n = static_cast<size_t>(record.hintIndex + 1);
    const std::string hinting = hint.substr(0, std::min(n, hint.size()));
    const std::string answer = word.substr(0, std::min(n, word.size()));
    LogUtils::Log("hinting: " + hinting);
    LogUtils::Log("answer: " + answer);
    return hinting == answer;
}

// Returns true only when this word wins the level; false covers both a word already answered and a
// level still running. ActivateHint depends on this to decide whether input may be given back.
bool DailyChallengeCoreGameplayController::proceedAnswer(const std::string& word, float delay) {
    ChallengeResumeData& record = ResumeData();
    if (contains(record.answereds, word)) return false;
    // Names the row to fill, which differs from the word when another word fits the hinted
    // letters. With "PLANE" hinted up to "PL", answering "PLATE" uses the row of "PLANE" and ends
    // that hint, while "PLANE" itself stays an open answer.
    std::string rowWord = word;
    if (record.hintingWord == word) {
        record.hintIndex = -1;
        record.hintingWord.clear();
    } else if (canApplyNewWordToHintingWord(word)) {
        // Copied before the record's hinting word is cleared below.
        rowWord = record.hintingWord;
        record.hintIndex = -1;
        record.hintingWord.clear();
    }
    std::erase(record.answers, word);
    record.answereds.push_back(word);

    GameController* game = GameController::Instance();
    // The score is capped at the target: 95 plus 10 with a target of 100 gives 100. The inner max
    // keeps the cap from going below 0, and the saturating sum cannot wrap around.
    record.currentScore =
        std::min(MathUtils::SaturatingAdd(record.currentScore,
                                          game->GetScoreOfWord(static_cast<int32_t>(word.size()))),
                 std::max(_targetScore, 0));
    ListUtils::PrintLine(record.answereds, "ResumeData.answereds");
    if (PlayView* view = playView()) view->SetDailyChallengeScore(record.currentScore, _targetScore);

    // The combo is taken now and carried into the delayed animation, so a word typed during the
    // delay does not change the one shown for this word.
    const int32_t combo = _hurrayAndSoundManager.ProceedCorrectAnswer();
    const engine::Ref<LetterBlocksManager> wheel = _letterBlocksManager;
    TweenUtils::DOAction(delay, [rowWord, word, combo, wheel] {
        if (BoardController* b = board()) b->ApplyDaillyChallengeWord(rowWord, word);
        HurrayAndSoundManager::ProceedCorrectAnswerAnimate(combo);
        if (LetterBlocksManager* w = wheel.Get()) w->PlayCorrectWordAnim(word);
    });
    if (DailyQuest* quests = DailyQuest::Instance())
        quests->PlayerFoundAWord(word, false, true, false, 0, combo);

    // The cap above still lets the score equal the target, so reaching it ends the level. A level
    // still running is saved here; a won one is passed on by win.
    if (record.currentScore < _targetScore) {
        save("answer dc word");
        return false;
    }
    win(delay);
    return true;
}

void DailyChallengeCoreGameplayController::win(float delay) {
    if (_gameWon) return;
    // Set before the completion call, so the level is reported once and later words and hints are
    // ignored.
    _gameWon = true;
    // Input is not enabled again here. The reveal's delay is added to the completion delay, so the
    // last word can appear before the flow moves on.
    if (IUIManager* manager = ui()) manager->DisableInteract();
    const ChallengeResumeData& record = ResumeData();
    DailyChallengeCalls::OnDailyLevelComplete(record.normalHintUsed, record.shuffleUsed,
                                              delay + kCompleteDelay);
}

// A word already being hinted comes first, so its letters are finished before another is begun.
// Next come the level's own hints that are still open, then the first open answer; without any of
// these the result is empty.
std::optional<std::string> DailyChallengeCoreGameplayController::NextHintWord() const {
    const ChallengeResumeData& record = ResumeData();
    if (!record.hintingWord.empty()) return record.hintingWord;
    for (const std::string& hint : _dailyLevelPlaying.hint) {
        std::string word = StringUtils::ToUpper(hint);
        if (!word.empty() && !contains(record.answereds, word)) return word;
    }
    for (const std::string& word : record.answers)
        if (!contains(record.answereds, word)) return word;
    return std::nullopt;
}

void DailyChallengeCoreGameplayController::ActivateHint() {
    ChallengeResumeData& record = ResumeData();
    if (_gameWon) return;
    const std::optional<std::string> next = NextHintWord();
    // Leaves before the use is counted or tracked when there is no word left to hint.
    if (!next) return;
    record.normalHintUsed = MathUtils::SaturatingAdd(record.normalHintUsed, 1);
    if (record.hintingWord.empty()) {
        record.hintingWord = *next;
        // Starts one before the first letter, so the increment below reveals position 0.
        record.hintIndex = -1;
    }
    ++record.hintIndex;
    // A copy is needed, because proceedAnswer clears the record's hinting word while still using
    // the word it was given.
    const std::string hint = record.hintingWord;
    const int32_t index = record.hintIndex;
    LogUtils::Log("hintingWord: " + hint + ", hintIndex: " + std::to_string(index));
    PlayView* view = playView();
    const float d = view ? view->HintRevealLetterDC(true, hint, index) : 0;
    if (SFXController* sfx = SFXController::Instance()) sfx->PlayHint();

    const auto trackSpend = [this] {
        TrackingManager::LogEventSpendVirtualCurrency(TrackingManager::virtual_currency_name_hint, 1,
                                                      CurrentLevelForTracking(),
                                                      TrackingManager::spend_goal_triggerBooster);
    };
    // For a five-letter word, positions 0 to 3 just save the hint. Position 4 completes it, and
    // the word is then credited like a typed one, with its board animation held back until the
    // reveal ends.
    if (index + 1 < static_cast<int32_t>(hint.size())) {
        save("dc hint");
    } else if (proceedAnswer(hint, d)) {
        trackSpend();
        // After a win the code below must not run: it would turn input back on while the
        // completion flow is pending.
        return;
    }
    if (IUIManager* manager = ui()) {
        manager->DisableInteract();
        manager->DisablePlayGameInteract();
    }
    // Both kinds of input return together once the letter's reveal has ended; with no play view
    // the delay is 0.
    TweenUtils::DOAction(d, [] {
        if (IUIManager* manager = ui()) {
            manager->EnableInteract();
            manager->EnablePlayGameInteract();
        }
    });
    trackSpend();
}

void DailyChallengeCoreGameplayController::JustShuffleLetters() {
    ChallengeResumeData& record = ResumeData();
    // Only the count changes here; it is written out with the next save and handed over when the
    // level is won.
    record.shuffleUsed = MathUtils::SaturatingAdd(record.shuffleUsed, 1);
}

bool DailyChallengeCoreGameplayController::IsWordAnswered(const std::string& word) {
    return contains(ResumeData().answereds, word);
}

std::vector<std::string> DailyChallengeCoreGameplayController::GetListOfWordsForDictionary() {
    // Returns a copy in the order the words were found, so the caller cannot alter the record
    // through it.
    return ResumeData().answereds;
}

float DailyChallengeCoreGameplayController::PlaySwitchLevelAnim() {
    // Daily levels share the gameplay interface with normal ones, so callers must rule out a daily
    // level before asking for this or for GetCoreGameplay.
    throw LogUtils::Exception(
        "[DailyChallengeCoreGameplayController] PlaySwitchLevelAnim: a daily level does not switch levels.");
}

CoreGameplayController* DailyChallengeCoreGameplayController::GetCoreGameplay() {
    throw LogUtils::Exception(
        "[DailyChallengeCoreGameplayController] GetCoreGameplay: this is a daily level.");
}
