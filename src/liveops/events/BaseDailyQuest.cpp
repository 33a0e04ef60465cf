/*
 * Keeps the player's current quest set in step with the local date and moves its quests from
 * scored to claimable to paid. Opening the pop-up or the one-second tick runs the renewal check,
 * play events then raise scores through tryTriggerScoreBaseQuestType, and ProceedClaim pays a
 * finished quest. These steps share the saved record behind Data(), where a quest is known by its
 * position in the set. Init must run first, because scoring looks quest types up in the map it
 * fills and Update does nothing until then.
 */
#include "liveops/events/BaseDailyQuest.h"

#include <algorithm>
#include <tuple>

#include "foundation/ColorUtils.h"
#include "foundation/LogUtils.h"

namespace {

// Whether a's local calendar date comes after b's.
bool isLaterLocalDate(const MyDate& a, const MyDate& b) {
    // Tuples compare year, then month, then day, so 1 January 2025 is later than 31 December 2024.
    // The time of day plays no part: 00:01 is already a later date than 23:59 the evening before.
    const engine::DateTime& x = a.DateLocal();
    const engine::DateTime& y = b.DateLocal();
    return std::tuple(x.Year(), x.Month(), x.Day()) > std::tuple(y.Year(), y.Month(), y.Day());
}

}  // namespace

void BaseDailyQuest::Log(const std::string& text) {
    LogUtils::Log("[DailyQuest] " + text, ColorUtils::FromHex("#d96333"));
}

void BaseDailyQuest::LogError(const std::string& text) {
    LogUtils::LogError("[DailyQuest] " + text);
}

void BaseDailyQuest::Init() {
    _started = true;
    initExtra();
    _questTypes.clear();
    // Saved quests hold only a type id, and this map turns it back into a type object. If two
    // types share an id, the last one wins.
    for (auto& type : initQuestTypes()) _questTypes[type->TypeId] = type;
}

bool BaseDailyQuest::IsDailyQuestAvailable() const {
    return IsDailyQuestFTUEAvailable() && Data().firstTimeShown;
}

// Targets of the zero set depend on the position alone, while rotating sets have a list per type,
// indexed by position. An unknown type or a position outside the list gives no value, which lets
// CanClaim tell a missing target from a configured 0.
std::optional<int32_t> BaseDailyQuest::findCompleteScore(const std::string& typeId, int32_t order,
                                                         bool isZeroSet) const {
    const ScoresJson& scores = getJson().Scores;
    const std::vector<int32_t>* list = &scores.zeroSetScore;
    if (!isZeroSet) {
        const auto found = scores.orderScores.find(typeId);
        list = found == scores.orderScores.end() ? nullptr : &found->second;
    }
    if (!list || order < 0 || order >= static_cast<int32_t>(list->size())) return std::nullopt;
    return (*list)[static_cast<size_t>(order)];
}

int32_t BaseDailyQuest::GetCompleteScore(const std::string& typeId, int32_t order, bool isZeroSet) const {
    if (const std::optional<int32_t> target = findCompleteScore(typeId, order, isZeroSet)) return *target;
    Log("GetCompleteScore failed: " + typeId);
    return 0;
}

const DailyQuestSingleQuestData* BaseDailyQuest::questAt(int32_t order) const {
    const auto& set = currentQuestSet();
    if (order < 0 || order >= static_cast<int32_t>(set.size())) return nullptr;
    return &set[static_cast<size_t>(order)];
}

bool BaseDailyQuest::CanClaim(int32_t order) const {
    const DailyQuestSingleQuestData* quest = questAt(order);
    if (!quest || quest->isRewardReceived) return false;
    // Without a target of its own a quest would count as finished at once.
    const std::optional<int32_t> target = findCompleteScore(quest->typeId, order, isCurrentlyIsZeroSet());
    return target && *target >= 1 && quest->score >= *target;
}

bool BaseDailyQuest::CanClaimAnyQuest() const {
    // Positions that the set does not have simply answer false, so a shorter set is fine here.
    return CanClaim(0) || CanClaim(1) || CanClaim(2);
}

bool BaseDailyQuest::IsNotClaimedYet(int32_t order) const {
    const DailyQuestSingleQuestData* quest = questAt(order);
    return quest && !quest->isRewardReceived;
}

int32_t BaseDailyQuest::GetReward(int32_t order) const {
    const std::vector<int32_t>& rewards = getJson().Rewards;
    if (order < 0 || order >= static_cast<int32_t>(rewards.size())) {
        LogError("No reward for the quest at position " + std::to_string(order));
        return 0;
    }
    return rewards[static_cast<size_t>(order)];
}

int32_t BaseDailyQuest::ProceedClaim(int32_t order) {
    if (!CanClaim(order)) return 0;
    // CanClaim has already checked the position, so indexing the set directly stays in range.
    DailyQuestSingleQuestData& quest = Data().setData.questSet[static_cast<size_t>(order)];
    const int32_t coins = GetReward(order);
    // Marking the quest paid makes a second call for the same position return 0, as CanClaim then
    // refuses it.
    quest.isRewardReceived = true;
    trackEarn(coins);
    trackEndQuest(quest.typeId, order);
    if (!Data().firstEarn) {
        Data().firstEarn = true;
        trackFirstEarnQuest();
        savePlayerData("dailyquest first earn");
    }
    return coins;
}

// When there is no such quest, both output arguments keep the values the caller gave them.
bool BaseDailyQuest::GetQuestData(int32_t order, DailyQuestSingleQuestData& questData,
                                  int32_t& completeScore) const {
    const DailyQuestSingleQuestData* quest = questAt(order);
    if (!quest) return false;
    questData = *quest;
    completeScore = GetCompleteScore(quest->typeId, order, isCurrentlyIsZeroSet());
    return true;
}

bool BaseDailyQuest::IsCompletedAll3Quest() const {
    const auto& set = currentQuestSet();
    // The size test matters because all_of is true for an empty set, which would otherwise count
    // as completed.
    return set.size() == 3 && std::all_of(set.begin(), set.end(), [](const DailyQuestSingleQuestData& q) {
               return q.isRewardReceived;
           });
}

void BaseDailyQuest::checkRenewANewSetOfQuests() {
    DailyQuestSetData& current = Data().setData;
    const QuestSetsJson& sets = getJson().QuestSets;
    int32_t id = -1;
    const std::vector<std::string>* types = &sets.zeroSet;
    if (current.date.IsValid()) {
        // The stored date is that of the set's creation, so the set is replaced at most once per
        // local date.
        if (!isLaterLocalDate(Now(), current.date)) return;
        if (sets.rotatingSets.empty()) return;
        // The zero set has id -1, so the first rotating set is 0. With three rotating sets the ids
        // run -1, 0, 1, 2, 0. An id past the end, for instance after the configuration shrank,
        // also starts again at 0.
        id = current.questSetId + 1;
        if (id >= static_cast<int32_t>(sets.rotatingSets.size()) || id < 0) id = 0;
        types = &sets.rotatingSets[static_cast<size_t>(id)];
    }
    std::vector<DailyQuestSingleQuestData> quests;
    for (const std::string& typeId : *types) {
        DailyQuestSingleQuestData quest;
        quest.typeId = typeId;
        quests.push_back(std::move(quest));
    }
    // Taken before the set is replaced, because the old quests must be measured against the
    // targets of the set they belonged to.
    const bool wasZero = isCurrentlyIsZeroSet();
    for (size_t i = 0; i < current.questSet.size(); ++i) {
        const DailyQuestSingleQuestData& quest = current.questSet[i];
        const std::optional<int32_t> target =
            findCompleteScore(quest.typeId, static_cast<int32_t>(i), wasZero);
        // Finished but unclaimed quests are reported now, since their scores are gone once the new
        // set is stored.
        if (!quest.isRewardReceived && target && *target >= 1 && quest.score >= *target)
            trackEndQuestNoClaim(quest.typeId, static_cast<int32_t>(i));
    }
    DailyQuestSetData fresh;
    fresh.date = Now();
    fresh.questSet = std::move(quests);
    fresh.questSetId = id;
    // `current` refers to the player's record, so this drops the old scores, paid marks and
    // start-tracking flag together.
    current = std::move(fresh);
    savePlayerData("generating new quest set");
    Log("Just generated a new quest set, id: " + std::to_string(id));
}

void BaseDailyQuest::tryTriggerScoreBaseQuestType(const std::string& description,
                                                  const Calculator& calculate) {
    if (!IsDailyQuestAvailable()) return;
    Log("----- checking quests: " + description + " -----");
    const bool zero = isCurrentlyIsZeroSet();
    auto& set = Data().setData.questSet;
    for (size_t i = 0; i < set.size(); ++i) {
        DailyQuestSingleQuestData& quest = set[i];
        const auto position = static_cast<int32_t>(i);
        if (quest.isRewardReceived) {
            Log(quest.typeId + ": item Received!");
            continue;
        }
        const auto type = _questTypes.find(quest.typeId);
        if (type == _questTypes.end()) {
            LogError(quest.typeId + ": Not contains key (Type not implemented) !");
            continue;
        }
        // A missing target comes back as 0, so the quest is skipped below as already having enough
        // score.
        const int32_t target = GetCompleteScore(quest.typeId, position, zero);
        if (quest.score >= target) {
            Log(quest.typeId + ": enough " + std::to_string(target) + " score!");
            continue;
        }
        const int32_t earned = calculate(*type->second, position, zero, quest.score);
        if (earned < 1) {
            Log(quest.typeId + ": no score earned!");
            continue;
        }
        const int32_t old = quest.score;
        // The score stops at the target: 18 of 20 with 5 earned becomes 20, not 23.
        quest.score = std::min(old + earned, target);
        if (old + earned >= target && !Data().firstFinish) {
            Data().firstFinish = true;
            trackFirstFinishQuest();
            // Only the very first finish is saved here; other progress stays in the player's data
            // until something else saves it.
            savePlayerData("first finish quest");
        }
        Log(quest.typeId + ": " + std::to_string(old) + " + " + std::to_string(earned) + " = " +
            std::to_string(quest.score) + " / " + std::to_string(target));
    }
    refreshDailyQuestButton();
}

void BaseDailyQuest::onGameDailyQuest() {
    DailyQuestData& data = Data();
    if (!data.firstTimeShown) {
        data.firstTimeShown = true;
        trackFirstTimePopUp();
    }
    // Renewal comes before the start tracking, so that the tracked quests are those of the set the
    // player is about to see.
    checkRenewANewSetOfQuests();
    // This reference stays valid after a renewal because the new set is assigned into the same
    // object.
    DailyQuestSetData& set = data.setData;
    if (set.trackedStartQuest) return;
    set.trackedStartQuest = true;
    for (size_t i = 0; i < set.questSet.size(); ++i)
        trackStartQuest(set.questSet[i].typeId, static_cast<int32_t>(i));
    savePlayerData("Track start quest");
}

void BaseDailyQuest::Update() {
    if (!_started || !IsOneSecondTick()) return;
    if (IsDailyQuestFTUETriggered() && !Data().firstTimeShown) detriggerFTUE();
    // With this check a set also rolls over while the game keeps running past midnight, without
    // the pop-up being opened.
    if (IsDailyQuestAvailable()) checkRenewANewSetOfQuests();
}
