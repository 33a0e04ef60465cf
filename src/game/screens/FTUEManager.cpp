#include "game/screens/FTUEManager.h"

#include <algorithm>

#include "foundation/StringUtils.h"
#include "platform/json/Json.h"

FTUEDefaultInit::FTUEDefaultInit(std::string name_, int32_t iLevel_, std::function<void()> action_,
                                 std::optional<std::string> tutorialStepName, const std::string& types_)
    : name(std::move(name_)),
      iLevel(iLevel_),
      action(std::move(action_)),
      tutorial_step_name(std::move(tutorialStepName)) {
    size_t start = 0;
    for (;;) {
        const size_t bar = types_.find('|', start);
        types.push_back(types_.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}

void FTUEManager::initDefaultFTUEs(const std::vector<FTUEDefaultInit>& defaults) {
    _ftueActions.clear();
    _ftueElements = FTUEElements();
    for (const FTUEDefaultInit& d : defaults) {
        _ftueActions[d.name] = d.action;
        FTUEElement element;
        element.iLevel = d.iLevel;
        element.name = d.name;
        element.tutorial_step_name = d.tutorial_step_name;
        element.types = d.types;
        _ftueElements.elements.push_back(std::move(element));
    }
}

void FTUEManager::ApplyJson(const std::string& json) {
    _ftueElements = engine::json::FromText<FTUEElements>(json);
}

bool FTUEManager::VerifyJson(const std::string& json) {
    try {
        engine::json::FromText<FTUEElements>(json);
        return true;
    } catch (const engine::json::ParseError&) {
        return false;
    }
}

std::string FTUEManager::GenerateJson() const {
    return engine::json::ToText(_ftueElements);
}

std::vector<const FTUEElement*> FTUEManager::GetFTUE(int32_t iLevel, const std::string& type,
                                                     bool alsoCheckPreviousLevels) const {
    std::vector<const FTUEElement*> found;
    for (const FTUEElement& e : _ftueElements.elements) {
        const bool level = alsoCheckPreviousLevels ? e.iLevel <= iLevel : e.iLevel == iLevel;
        if (level && std::find(e.types.begin(), e.types.end(), type) != e.types.end()) found.push_back(&e);
    }
    return found;
}

const FTUEElement* FTUEManager::GetFTUE(const std::string& name) const {
    for (const FTUEElement& e : _ftueElements.elements)
        if (e.name == name) return &e;
    return nullptr;
}

std::function<void()> FTUEManager::TryGetFtueAction(const FTUEElement& element) const {
    const auto found = _ftueActions.find(element.name);
    return found == _ftueActions.end() ? nullptr : found->second;
}

bool FTUEManager::IsLastFTUE(const std::string& name) const {
    return !_ftueElements.elements.empty() && _ftueElements.elements.back().name == name;
}
