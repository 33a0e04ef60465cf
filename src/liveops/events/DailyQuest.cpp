#include "liveops/events/DailyQuest.h"

#include <algorithm>

#include "foundation/PlatformUtils.h"
#include "foundation/StringUtils.h"
#include "game/core/GameController.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/TrackingManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "services/RemoteConfigUtils.h"

ENGINE_REGISTER_COMPONENT(DailyQuest);

namespace {

template <class T>
T at(const std::vector<T>& list, int32_t position) {
    return position >= 0 && position < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(position)]
                                                                         : T{};
}

int32_t vowels(const std::string& upper) {
    return static_cast<int32_t>(std::count_if(upper.begin(), upper.end(), [](char c) {
        return c == 'A' || c == 'I' || c == 'U' || c == 'E' || c == 'O';
    }));
}

}  // namespace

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
    return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin()) + 1;
}

std::vector<std::shared_ptr<BaseDailyQuestType>> DailyQuest::initQuestTypes() {
    std::vector<std::shared_ptr<BaseDailyQuestType>> types;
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

void DailyQuest::initExtra() {
    _config = TLDailyQuestJson::Default();
    const std::string key = PlatformUtils::EDITOR_CHEAT_REMOTE_DEV ? "daily_quest_cheat" : "daily_quest";
    const engine::Ref<DailyQuest> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(
        key, true, false,
        [self](const std::string& json, bool isCache) {
            if (!self) return;
            auto parsed = TLDailyQuestJson::Parse(json);
            if (!parsed) return;
            Log(std::string("Get config from ") + (isCache ? "CACHE" : "PLAYFAB") + "...");
            self->_config = std::move(*parsed);
        },
        [](const std::string& json) { return TLDailyQuestJson::Parse(json).has_value(); });
}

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

void DailyQuest::scoreEach(
    const std::string& description,
    const std::function<int32_t(const DailyQuestType&, int32_t, bool, int32_t)>& calculate) {
    tryTriggerScoreBaseQuestType(
        description, [&](const BaseDailyQuestType& type, int32_t position, bool zero, int32_t oldScore) {
            return calculate(static_cast<const DailyQuestType&>(type), position, zero, oldScore);
        });
}

void DailyQuest::PlayerFoundAWord(const std::string& word, bool, bool, bool isHiddenWord, int32_t bonusLetter,
                                  int32_t combo) {
    const std::string upper = StringUtils::ToUpper(word);
    scoreEach("find_word", [&](const DailyQuestType& t, int32_t position, bool zero, int32_t) {
        int32_t earned = t.FoundAWordScore;
        if (isHiddenWord) earned += t.FoundAHiddenWordScore;
        if (vowels(upper) >= 2) earned += t.FoundAWordMoreThan1VowelsScore;
        if (t.IsFindingAWordWithLengthXLetters &&
            static_cast<int32_t>(word.size()) == lengthX(position, zero))
            ++earned;
        if (t.IsFindingAWordContainingX &&
            upper.find_first_of(containingX(position, zero)) != std::string::npos)
            ++earned;
        if (t.IsPerformingComboX && combo == comboX(position, zero)) ++earned;
        if (t.IsEarningBonusLetters) earned += bonusLetter;
        return earned;
    });
}

void DailyQuest::TriggerEarnNCropScore(int32_t nCropsScore) {
    scoreEach(n_crops_score, [&](const DailyQuestType& t, int32_t, bool, int32_t) {
        return t.IsEarningNCropScore ? nCropsScore : 0;
    });
}

void DailyQuest::TriggerCompleteDailyPuzzleLevel() {
    const int32_t wonToday = GameController::Instance()->PlayerData().dailyChallenge.iLevel;
    scoreEach(n_daily_puzzles, [&](const DailyQuestType& t, int32_t, bool, int32_t oldScore) {
        return t.CompleteDailyPuzzleScore ? std::max(0, wonToday - oldScore) : 0;
    });
}

void DailyQuest::TriggerWatchFreeCoins() {
    scoreEach(n_watch_free_coins_ad,
              [](const DailyQuestType& t, int32_t, bool, int32_t) { return t.WatchFreeCoinsScore; });
}

void DailyQuest::CorrectDailyQuestButtonsOfViews() {
    // The home view's, the level-complete pop-up's and the play view's quest buttons come with those
    // screens; with any of them missing there is nothing to align.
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
    return BaseGameController::Exists() && BaseGameController::Base().IsOneSecondTick();
}

DailyQuestData& DailyQuest::Data() const {
    return GameController::Instance()->PlayerData().dailyQuestData;
}

void DailyQuest::savePlayerData(const std::string& savingPurpose) {
    GameController::Instance()->SavePlayerData(savingPurpose);
}

MyDate DailyQuest::Now() const {
    return GameController::Instance()->Now();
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
