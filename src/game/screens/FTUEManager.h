#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/screens/FTUEElement.h"

// One default step as a tutorial controller declares it. The types are given as one text split at "|".
struct FTUEDefaultInit {
    std::string name;
    int32_t iLevel = 0;
    std::function<void()> action;  // may be empty
    std::optional<std::string> tutorial_step_name;
    std::vector<std::string> types;

    FTUEDefaultInit(std::string name, int32_t iLevel, std::function<void()> action,
                    std::optional<std::string> tutorialStepName, const std::string& types);
};

// The tutorial's step list and the steps' actions by name. The list can be replaced (from title data);
// the actions never are, so a step finds its action by name among the defaults. The default list is
// kept beside the current one, for the steps a replacement leaves out.
class FTUEManager {
public:
    // A new action map and list from the defaults, in order (a later default of a name replaces the
    // earlier action).
    void initDefaultFTUEs(const std::vector<FTUEDefaultInit>& defaults);
    // Replaces the list with the text's; throws engine::json::ParseError when it does not parse.
    void ApplyJson(const std::string& json);
    // Whether the text is a step list the engine can run: an object whose "elements" is a non-empty
    // list of objects, each with a non-empty text "name" and a list "types" of texts, every one of them
    // among `triggerTypes`.
    static bool VerifyJson(const std::string& json, const std::vector<std::string>& triggerTypes);
    std::string GenerateJson() const;
    std::string ToJson() const { return GenerateJson(); }

    // The steps, in list order, of that type at that level (or, with alsoCheckPreviousLevels, at that
    // level or before).
    std::vector<const FTUEElement*> GetFTUE(int32_t iLevel, const std::string& type,
                                            bool alsoCheckPreviousLevels) const;
    // The first step of that name; null when none.
    const FTUEElement* GetFTUE(const std::string& name) const;
    // The first step of that name in the default list; null when none.
    const FTUEElement* GetDefaultFTUE(const std::string& name) const;
    // The step's action; empty when it has none.
    std::function<void()> TryGetFtueAction(const FTUEElement& element) const;
    // Whether the list's last step has that name.
    bool IsLastFTUE(const std::string& name) const;
    // Binds (or replaces) the action of a step name.
    void SetAction(const std::string& name, std::function<void()> action) {
        _ftueActions[name] = std::move(action);
    }

    const FTUEElements& Elements() const { return _ftueElements; }

private:
    std::map<std::string, std::function<void()>> _ftueActions;
    FTUEElements _ftueElements;
    FTUEElements _defaultElements;
};
