#pragma once

#include <string>
#include <vector>

#include "game/screens/FTUEElement.h"
#include "platform/json/JsonRecord.h"

// The player's tutorial progress, saved in the player record.
class FTUEData {
public:
    std::vector<std::string> proceeded;  // names of the steps already run, in run order
    bool begined = false;                // the first step ran and "tutorial_begin" was tracked
    bool ended = false;                  // the last step ran and "tutorial_complete" was tracked
    // Tracked step names of steps that ran and whose "TUTORIAL_STEP" is not sent yet, in run order.
    // Kept in the record so that a step whose run ended the session is still reported at the next
    // run's first trigger check; a record without the key reads as empty.
    std::vector<std::string> pendingTutorialSteps;

    // Whether the step's name is in `proceeded`.
    bool Contains(const FTUEElement& element) const;
    // Appends the step's name, without looking for it first.
    void Add(const FTUEElement& element);
    // Removes the first occurrence of the step's name.
    void RemoveFTUE(const FTUEElement& element);

    TILUNA_JSON_RECORD(FTUEData, proceeded, begined, ended, pendingTutorialSteps)
};
