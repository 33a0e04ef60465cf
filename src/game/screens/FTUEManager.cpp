/*
 * Keeps the tutorial's step list apart from the actions the steps run, joined only by step name.
 * Defaults fill both first; a JSON text can then replace the current list while the actions and
 * the default copy stay. A trigger looks up steps by level and type, then fetches each one's
 * action by name. VerifyJson changes nothing and is not called by ApplyJson, so callers run it
 * beforehand.
 */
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
    // Empty pieces are kept: "a|b" gives "a" and "b", "a|" gives "a" and "", and an empty text
    // gives one empty type.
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
        // A repeated name overwrites the action here, yet both elements stay in the list, so both
        // then run the later action.
        _ftueActions[d.name] = d.action;
        FTUEElement element;
        element.iLevel = d.iLevel;
        element.name = d.name;
        element.tutorial_step_name = d.tutorial_step_name;
        element.types = d.types;
        _ftueElements.elements.push_back(std::move(element));
    }
    _defaultElements = _ftueElements;
}

void FTUEManager::ApplyJson(const std::string& json) {
    // The text is parsed before the assignment, so a parse error leaves the current list in place.
    // A successful call destroys the old elements, and pointers handed out by GetFTUE must not be
    // used after it.
    _ftueElements = engine::json::FromText<FTUEElements>(json);
}

bool FTUEManager::VerifyJson(const std::string& json, const std::vector<std::string>& triggerTypes) {
    engine::json::Json root;
    try {
        root = engine::json::Parse(json);
    } catch (const engine::json::ParseError&) {
        return false;
    }
    if (!root.is_object()) return false;
    const auto elements = root.find("elements");
    if (elements == root.end() || !elements->is_array() || elements->empty()) return false;
    for (const auto& element : *elements) {
        if (!element.is_object()) return false;
        const auto name = element.find("name");
        if (name == element.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            return false;
        const auto types = element.find("types");
        // An empty types list passes; such a step is never found by trigger type, only by name.
        if (types == element.end() || !types->is_array()) return false;
        for (const auto& type : *types) {
            if (!type.is_string()) return false;
            if (std::find(triggerTypes.begin(), triggerTypes.end(), type.get_ref<const std::string&>()) ==
                triggerTypes.end())
                return false;
        }
    }
    return true;
}

std::string FTUEManager::GenerateJson() const {
    return engine::json::ToText(_ftueElements);
}

std::vector<const FTUEElement*> FTUEManager::GetFTUE(int32_t iLevel, const std::string& type,
                                                     bool alsoCheckPreviousLevels) const {
    std::vector<const FTUEElement*> found;
    for (const FTUEElement& e : _ftueElements.elements) {
        // For iLevel 3, a step of level 1 matches only when previous levels are included; a step
        // of level 4 matches in neither case.
        const bool level = alsoCheckPreviousLevels ? e.iLevel <= iLevel : e.iLevel == iLevel;
        if (level && std::find(e.types.begin(), e.types.end(), type) != e.types.end()) found.push_back(&e);
    }
    return found;
}

namespace {
const FTUEElement* byName(const FTUEElements& list, const std::string& name) {
    for (const FTUEElement& e : list.elements)
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

const FTUEElement* FTUEManager::GetFTUE(const std::string& name) const {
    return byName(_ftueElements, name);
}

const FTUEElement* FTUEManager::GetDefaultFTUE(const std::string& name) const {
    return byName(_defaultElements, name);
}

std::function<void()> FTUEManager::TryGetFtueAction(const FTUEElement& element) const {
    const auto found = _ftueActions.find(element.name);
    // A step known only from replaced JSON gives an empty function, as does a default declared
    // without an action, so test the result before calling it.
    return found == _ftueActions.end() ? nullptr : found->second;
}

bool FTUEManager::IsLastFTUE(const std::string& name) const {
    return !_ftueElements.elements.empty() && _ftueElements.elements.back().name == name;
}
