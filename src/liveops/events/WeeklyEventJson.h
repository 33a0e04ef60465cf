#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "platform/json/JsonRecord.h"

// One scheduled event: its key and the local date its announcement starts ("2024/6/1").
class EventScheduleJson {
public:
    std::string eventKey;
    std::string startNotifyDate;

    // Local midnight of startNotifyDate; throws when the text is not year/month/day.
    MyDate StartNotifyDate() const { return MyDate::From_y_m_d(startNotifyDate, "/"); }

    TILUNA_JSON_RECORD(EventScheduleJson, eventKey, startNotifyDate)
};

// The weekly-event schedule (title data): events in chronological order, each announced for
// notifyDuration hours and then played for duration hours.
class WeeklyEventsJson {
public:
    int32_t version = 0;
    bool enable = true;
    int32_t duration = 0;        // hours of play
    int32_t notifyDuration = 0;  // hours of announcement before the play
    std::string devNote;
    std::vector<EventScheduleJson> schedules;

    TILUNA_JSON_RECORD(WeeklyEventsJson, version, enable, duration, notifyDuration, devNote, schedules)
};

// Layout data of an event's art.
class WeeklyEventDevJson {
public:
    std::vector<std::string> anchoredPositions;  // "name|x|y"
    float yIndicators = 0;

    TILUNA_JSON_RECORD(WeeklyEventDevJson, anchoredPositions, yIndicators)
};

// One event's rules, texts and art folder (title data "we_" + key).
class WeeklyEventJson {
public:
    std::string tutorialStepName1, tutorialStepDescription1, tutorialStepName2, tutorialStepDescription2,
        tutorialStepName3, tutorialStepDescription3;
    std::string progressDescription;
    std::string winMoreDescription1, winMoreDescription2;
    std::vector<int32_t> giftAmounts;   // coins of milestones 0 to 3 (collect kind)
    std::vector<int32_t> tagsRequired;  // tokens of milestones 0 to 3 (collect kind)
    int32_t maxResetTimes = 0;          // replays allowed after the goal
    std::string assetFolder;            // URL of the folder of the event's PNG files
    WeeklyEventDevJson devJson;
    std::string eventType;  // "collect" (also empty), "spin" or "bingo"
    std::string eventTitle;
    std::vector<int32_t> spinCosts;          // token cost of each spin of a cycle (spin kind)
    std::vector<std::string> rewardChances;  // "name,amount,rate" (spin kind)

    TILUNA_JSON_RECORD(WeeklyEventJson, tutorialStepName1, tutorialStepDescription1, tutorialStepName2,
                       tutorialStepDescription2, tutorialStepName3, tutorialStepDescription3,
                       progressDescription, winMoreDescription1, winMoreDescription2, giftAmounts,
                       tagsRequired, maxResetTimes, assetFolder, devJson, eventType, eventTitle, spinCosts,
                       rewardChances)
};
