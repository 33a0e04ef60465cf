#pragma once

#include <string>
#include <vector>

#include "game/core/TagInfo.h"
#include "liveops/events/BaseWeeklyEvent.h"

// The game's weekly event: its title-data key, the player record, the level gate (from level index
// 22), the analytics, and the tokens it puts on the letters of a level's words. Placed in the scene.
class TLWeeklyEvent : public BaseWeeklyEventOf<TLWeeklyEvent> {
    ENGINE_TYPE_NAME(TLWeeklyEvent)

public:
    static constexpr float tagSpawnPercentCollectEvents = 0.25f;
    static constexpr float tagSpawnPercentSpinEvents = 0.125f;
    static constexpr float tagsOnAnswer = 0.45f;  // at most this share of a word's letters, rounded down
    static constexpr float baseGoldTagRate = 0.1f;

    float tagSpawnPercent() const {
        return IsCollectEvent() ? tagSpawnPercentCollectEvents : tagSpawnPercentSpinEvents;
    }
    float goldTagRate() const { return IsCollectEvent() ? 0.0f : baseGoldTagRate; }

    // Tokens for a level's target words: ceil(share x all letters) in all, capped by what the words can
    // take (floor(0.45 x length) each), handed out one per word per pass over a freshly shuffled order;
    // a pass that hands out nothing ends it. Words without tokens are absent from the map.
    DictionaryTagsInWords GenerateWordTags(const std::vector<std::string>& words) const;
    // The saved event is the whack-a-mole kind ("wam") or its summer kind ("wam_summer").
    bool IsWhackAMoleEvent() const;
    bool IsWhackAMoleSummerEvent() const;

protected:
    std::string mainWeeklyEventsPrefabKey() const override;
    WeeklyEventData& Data() const override;
    bool IsWeeklyEventFTUEAvailable() const override;
    void savePlayerData(const std::string& savingPurpose) override;
    void trackingWeeklyEventStart(const std::string& eventKey) override;
};
