/*
 * Records finished tutorial steps by name alone in a plain list, so a step added twice still
 * counts as contained after one removal.
 */
#include "game/screens/FTUEData.h"

#include <algorithm>

bool FTUEData::Contains(const FTUEElement& element) const {
    return std::find(proceeded.begin(), proceeded.end(), element.name) != proceeded.end();
}

void FTUEData::Add(const FTUEElement& element) {
    proceeded.push_back(element.name);
}

void FTUEData::RemoveFTUE(const FTUEElement& element) {
    const auto found = std::find(proceeded.begin(), proceeded.end(), element.name);
    if (found != proceeded.end()) proceeded.erase(found);
}
