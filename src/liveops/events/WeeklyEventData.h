#pragma once

#include <cstdint>
#include <string>

#include "foundation/MyDate.h"
#include "platform/json/JsonRecord.h"

// Progress in the current weekly event.
class WeeklyEventGameData {
public:
    bool tutorialShown = false;  // the event's tutorial pop-up was shown ("WEEKLY_EVENT_START" sent)
    int32_t tag = 0;             // token balance
    int32_t animatedTag = 0;     // token count the progress bar last showed
    int32_t iNextMilestone = 0;  // collect kind: milestones earned in the current cycle, 0 to 4
    int32_t nWatch = 4;          // rewarded videos left that double a reward
    int32_t nReplayed = 0;       // replays bought so far
    int32_t iSpin = 0;           // spin kind: spins done in the current cycle
    int32_t nSpin = 0;           // spin kind: spins done over the whole event
    int32_t nWatchedToken = 0;   // spin kind: tokens bought with rewarded videos in the current cycle

    TILUNA_JSON_RECORD(WeeklyEventGameData, tutorialShown, tag, animatedTag, iNextMilestone, nWatch,
                       nReplayed, iSpin, nSpin, nWatchedToken)
};

// The weekly event's saved state in the player record. The ten dynamic flags belong to the install, not
// to one event, and are never cleared.
class WeeklyEventData {
public:
    std::string playingEventKey;    // the event the progress belongs to; "" when none
    MyDate playingEventNotifyDate;  // that event's notify date
    bool dynamicTutorialView = false;
    bool dynamicProgressView = false;
    bool dynamicRewardReceive = false;
    bool dynamicComplete = false;
    bool dynamicWinMore = false;
    bool dynamicSpinTutorialView = false;
    bool dynamicSpinOpen = false;
    bool dynamicSpinSpin = false;
    bool dynamicSpinComplete = false;
    bool dynamicSpinSpinMore = false;
    WeeklyEventGameData eventGameData;

    TILUNA_JSON_RECORD(WeeklyEventData, playingEventKey, playingEventNotifyDate, dynamicTutorialView,
                       dynamicProgressView, dynamicRewardReceive, dynamicComplete, dynamicWinMore,
                       dynamicSpinTutorialView, dynamicSpinOpen, dynamicSpinSpin, dynamicSpinComplete,
                       dynamicSpinSpinMore, eventGameData)
};
