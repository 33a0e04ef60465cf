#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// One tutorial step as the step list holds it and the backend sends it.
class FTUEElement {
public:
    int32_t iLevel = 0;  // level index (0-based) the step belongs to
    std::string name;    // unique step name: the key of its action and of its done-record
    std::optional<std::string> tutorial_step_name;  // tracked when the step completes; none or "" for none
    std::vector<std::string> types;                 // trigger types that can run the step

    TILUNA_JSON_RECORD(FTUEElement, iLevel, name, tutorial_step_name, types)
};

// A step list: {"elements": [...]}.
class FTUEElements {
public:
    std::vector<FTUEElement> elements;

    TILUNA_JSON_RECORD(FTUEElements, elements)
};
