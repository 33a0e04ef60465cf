#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"

// A saveable record holding one list of texts, saved as {"listString":[...]}.
class ListString {
public:
    std::vector<std::string> listString;

    TILUNA_JSON_RECORD(ListString, listString)
};
