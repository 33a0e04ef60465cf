/*
 * Connects the shared weekly-event logic to the player record, the configuration keys and the
 * analytics, and spreads event tokens over a level's words. GenerateWordTags only reads the
 * event's kind and returns a new map, so handing out tokens leaves the saved progress untouched.
 */
#include "liveops/events/TLWeeklyEvent.h"

#include <algorithm>

#include "foundation/CalculatingUtils.h"
#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/PlatformUtils.h"
#include "game/core/GameController.h"
#include "game/screens/TrackingManager.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TLWeeklyEvent);

DictionaryTagsInWords TLWeeklyEvent::GenerateWordTags(const std::vector<std::string>& words) const {
    DictionaryTagsInWords tags;
    int32_t total = 0;
    int32_t capacity = 0;
    for (const std::string& word : words) {
        total += static_cast<int32_t>(word.size());
        // Rounding down happens per word: 5 letters give 2.25 and so 2 tokens, while a 2-letter
        // word gives 0.9 and can carry none.
        capacity += CalculatingUtils::Rounddown(tagsOnAnswer * static_cast<float>(word.size()));
    }
    // Never more than the words can carry, so the passes always end.
    const int32_t target =
        std::min(CalculatingUtils::Roundup(tagSpawnPercent() * static_cast<float>(total)), capacity);
    int32_t placed = 0;
    // For words of 5, 4 and 3 letters in a collect event, the target is 0.25 x 12 = 3 and the
    // capacity 2 + 1 + 1 = 4, so one pass gives each word a token. A word listed twice counts
    // twice in the capacity but has one entry and one cap; a pass without additions then ends the
    // loop below the target.
    for (bool added = true; added && placed < target;) {
        added = false;
        std::vector<std::string> order = ListUtils::Copy(words);
        ListUtils::Shuffle(order);
        for (const std::string& word : order) {
            const int32_t cap = CalculatingUtils::Rounddown(tagsOnAnswer * static_cast<float>(word.size()));
            if (placed >= target || tags.GetTagInfo(word).TotalTags() >= cap) continue;
            const bool gold = CalculatingUtils::Rate(goldTagRate());
            if (gold) LogUtils::Log("[WeeklyEvent] isGoldTag!!!!, word: " + word);
            ++placed;
            tags[word].AddTag(gold);
            added = true;
        }
    }
    return tags;
}

bool TLWeeklyEvent::IsWhackAMoleEvent() const {
    return Data().playingEventKey == "wam";
}

bool TLWeeklyEvent::IsWhackAMoleSummerEvent() const {
    return Data().playingEventKey == "wam_summer";
}

std::string TLWeeklyEvent::mainWeeklyEventsPrefabKey() const {
    // The editor key wins whatever REMOTE_PROD says.
    if (PlatformUtils::IS_EDITOR) return "weekly_events_editor";
    return PlatformUtils::REMOTE_PROD ? "weekly_events" : "weekly_events_test";
}

WeeklyEventData& TLWeeklyEvent::Data() const {
    return GameController::Instance()->PlayerData().weeklyEventData;
}

bool TLWeeklyEvent::IsWeeklyEventFTUEAvailable() const {
    return GameController::Instance()->PlayerData().iLevel > 21;
}

void TLWeeklyEvent::savePlayerData(const std::string& savingPurpose) {
    GameController::Instance()->SavePlayerData(savingPurpose);
}

void TLWeeklyEvent::trackingWeeklyEventStart(const std::string& eventKey) {
    TrackingManager::LogEvent_WEEKLY_EVENT_START("we_" + eventKey);
}
