/*
 * Turns a trigger into at most one tutorial step and keeps the save record, the tracking and the
 * remembered trigger in line with it. Init builds the manager; before that the queries answer
 * false, null or an empty string. Run and query checks both report the waiting step names first,
 * then ask the manager for candidates and skip those already in Data(). A run check also fills the
 * _last fields, which the LastType methods use to repeat it.
 */
#include "game/screens/BaseFTUEController.h"

#include <algorithm>
#include <utility>

#include "foundation/LogUtils.h"
#include "services/RemoteConfigUtils.h"

void BaseFTUEController::log(const std::string& message) {
    LogUtils::Log("[FTUE] " + message);
}

void BaseFTUEController::Init() {
    _ftueManager = std::make_unique<FTUEManager>();
    _ftueManager->initDefaultFTUEs(initDefaultFTUEData());
    for (const auto& [name, action] : _boundActions) _ftueManager->SetAction(name, action);
    log("Applied ftue default: " + _ftueManager->GenerateJson());
    if (!usePlayFab()) return;
    const std::string key = playFabKey();
    // The answers may come after the controller is gone, so each callback that needs it tests this
    // Ref first.
    const engine::Ref<BaseFTUEController> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(
        key, true, false,
        [self, key](const std::string& json, bool isCache) {
            if (!self) return;
            log(isCache ? "Applied ftue from cache: " + json
                        : "Applied ftue from playfab \"" + key + "\": " + json);
            self->_ftueManager->ApplyJson(json);
        },
        [self](const std::string& json) { return self && self->verifyJson(json); },
        [](const std::string& json) { log("verify json failed, json: " + json); });
}

void BaseFTUEController::checkTrackingTutorialStepComplete() {
    // The list is emptied before any name is tracked, so a check made from within a tracking call
    // cannot report the same names again.
    std::vector<std::string> pending = std::exchange(Data().pendingTutorialSteps, {});
    std::string last;
    for (const std::string& name : pending) {
        if (name.empty()) continue;
        trackTutorialStepComplete(name);
        last = name;
    }
    // One save covers the batch and carries the last name: "a", "", "b" tracks a and b and saves
    // once as "tutorial_step: b".
    if (!last.empty()) savePlayerData("tutorial_step: " + last);
}

std::string BaseFTUEController::checkBeginAndEnd(const FTUEElement& element) {
    FTUEData& data = Data();
    std::string purpose;
    if (!data.begined && element.name == ftueBegin()) {
        data.begined = true;
        trackTutorialBegin();
        purpose = "Data.begined";
    }
    // A step that is both begin and end tracks both, and the purpose ends as "Data.ended", the
    // value the caller compares to decide on onTutorialEnd.
    if (!data.ended && element.name == ftueEnd()) {
        data.ended = true;
        trackTutorialEnd();
        purpose = "Data.ended";
    }
    return purpose;
}

bool BaseFTUEController::checkAndRunFTUEs(const std::string& type, bool isILevelAdded,
                                          bool alsoCheckPreviousLevels) {
    checkTrackingTutorialStepComplete();
    const int32_t level = levelFor(isILevelAdded);
    // Remembered before the search, so a check that finds nothing to run can be repeated too. The
    // level has the offset already taken off: raw level 8 with isILevelAdded is kept as 7.
    _lastFTUEType = type;
    _lastILevel = level;
    _lastIsILevelAdded = isILevelAdded;
    _lastAlsoCheckPreviousLevels = alsoCheckPreviousLevels;
    if (!_ftueManager) return false;
    for (const FTUEElement* step : _ftueManager->GetFTUE(level, type, alsoCheckPreviousLevels)) {
        if (Data().Contains(*step)) continue;
        // The step may be replaced by a title-data answer during its action: keep a copy.
        const FTUEElement element = *step;
        log("Triggering \"" + element.name + "\"");
        const std::string beginOrEnd = checkBeginAndEnd(element);
        FTUEData& data = Data();
        data.Add(element);
        if (element.tutorial_step_name && !element.tutorial_step_name->empty())
            data.pendingTutorialSteps.push_back(*element.tutorial_step_name);
        // Saved as done before its action runs: an action that ends the session (or throws) never
        // makes the step run a second time.
        savePlayerData(beginOrEnd.empty() ? "ftue: " + element.name : beginOrEnd);
        if (beginOrEnd == "Data.ended") onTutorialEnd();
        // A step without an action still counts as run: it is recorded and saved, and the method
        // returns true.
        if (auto action = _ftueManager->TryGetFtueAction(element)) action();
        return true;
    }
    return false;
}

bool BaseFTUEController::canRunFTUE(const std::string& type, bool isILevelAdded,
                                    bool alsoCheckPreviousLevels) {
    // Even this query can change the record: it reports the names still waiting and saves.
    checkTrackingTutorialStepComplete();
    if (!_ftueManager) return false;
    for (const FTUEElement* step :
         _ftueManager->GetFTUE(levelFor(isILevelAdded), type, alsoCheckPreviousLevels))
        if (!Data().Contains(*step)) return true;
    return false;
}

bool BaseFTUEController::CheckAndRunsFTUEsWhenCompleteLevel(bool isILevelAdded,
                                                            bool alsoCheckPreviousLevels) {
    _lastIsILevelAdded = isILevelAdded;
    return checkAndRunFTUEs(COMPLETE_TYPE(), isILevelAdded, alsoCheckPreviousLevels);
}

bool BaseFTUEController::CanRunFTUEWhenCompleteLevel(bool isILevelAdded, bool alsoCheckPreviousLevels) {
    // Only the offset is remembered here; type and level stay those of the last run check, so a
    // changed offset can make the LastType methods answer false.
    _lastIsILevelAdded = isILevelAdded;
    return canRunFTUE(COMPLETE_TYPE(), isILevelAdded, alsoCheckPreviousLevels);
}

bool BaseFTUEController::CanRunFTUELastType() {
    // An empty type means there is no run check to repeat. Raw level 8 with the offset was kept as
    // 7; at raw level 9 the comparison is 7 against 8 and the answer is false.
    if (_lastFTUEType.empty() || _lastILevel != levelFor(_lastIsILevelAdded)) return false;
    return canRunFTUE(_lastFTUEType, _lastIsILevelAdded, _lastAlsoCheckPreviousLevels);
}

bool BaseFTUEController::CanRunFTUELastType(bool isILevelAdded) {
    _lastIsILevelAdded = isILevelAdded;
    return CanRunFTUELastType();
}

bool BaseFTUEController::CheckAndRunFTUEsWithLastType() {
    if (_lastFTUEType.empty() || _lastILevel != levelFor(_lastIsILevelAdded)) return false;
    return checkAndRunFTUEs(_lastFTUEType, _lastIsILevelAdded, _lastAlsoCheckPreviousLevels);
}

bool BaseFTUEController::CheckAndRunFTUEsWithLastType(bool isILevelAdded) {
    _lastIsILevelAdded = isILevelAdded;
    return CheckAndRunFTUEsWithLastType();
}

const FTUEElement* BaseFTUEController::stepOrDefault(const std::string& ftueName) const {
    if (!_ftueManager) return nullptr;
    const FTUEElement* step = _ftueManager->GetFTUE(ftueName);
    return step ? step : _ftueManager->GetDefaultFTUE(ftueName);
}

bool BaseFTUEController::isItemAvailable(const std::string& ftueName) const {
    const FTUEElement* step = stepOrDefault(ftueName);
    if (!step) return false;
    const bool won = std::find(step->types.begin(), step->types.end(), COMPLETE_TYPE()) != step->types.end();
    // A level-won step at level 5 needs raw level 6, because winning level 5 is what triggers it;
    // a step at level 5 without that type needs only 5.
    return playerILevelRaw() >= step->iLevel + (won ? 1 : 0);
}

bool BaseFTUEController::isFTUETriggered(const std::string& ftueName) {
    const FTUEElement* step = stepOrDefault(ftueName);
    return step && Data().Contains(*step);
}

void BaseFTUEController::forceDetriggerFTUE(const std::string& ftueName) {
    const FTUEElement* step = stepOrDefault(ftueName);
    if (step && Data().Contains(*step)) Data().RemoveFTUE(*step);
}

const FTUEElement* BaseFTUEController::getFTUE(const std::string& ftueName) const {
    return _ftueManager ? _ftueManager->GetFTUE(ftueName) : nullptr;
}

std::string BaseFTUEController::generateJson() const {
    return _ftueManager ? _ftueManager->GenerateJson() : std::string();
}

bool BaseFTUEController::verifyJson(const std::string& json) const {
    return FTUEManager::VerifyJson(json, triggerTypes());
}

void BaseFTUEController::applyJson(const std::string& json) {
    if (!verifyJson(json)) {
        log("verify json failed, json: " + json);
        return;
    }
    if (_ftueManager) _ftueManager->ApplyJson(json);
}

void BaseFTUEController::SetFTUEAction(const std::string& ftueName, std::function<void()> action) {
    // Copied first, because the next line moves the action away; Init replays this copy.
    _boundActions[ftueName] = action;
    if (_ftueManager) _ftueManager->SetAction(ftueName, std::move(action));
}
