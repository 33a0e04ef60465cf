#include "game/screens/BaseFTUEController.h"

#include <algorithm>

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
    const engine::Ref<BaseFTUEController> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(
        key, true, false,
        [self, key](const std::string& json, bool isCache) {
            if (!self) return;
            log(isCache ? "Applied ftue from cache: " + json
                        : "Applied ftue from playfab \"" + key + "\": " + json);
            self->_ftueManager->ApplyJson(json);
        },
        [](const std::string& json) { return FTUEManager::VerifyJson(json); },
        [](const std::string& json) { log("verify json failed, json: " + json); });
}

void BaseFTUEController::checkTrackingTutorialStepComplete() {
    std::string last;
    for (const FTUEElement& element : std::exchange(_ftueJustActivated, {})) {
        if (!element.tutorial_step_name || element.tutorial_step_name->empty()) continue;
        trackTutorialStepComplete(*element.tutorial_step_name);
        last = *element.tutorial_step_name;
    }
    if (!last.empty()) savePlayerData("tutorial_step: " + last);
}

void BaseFTUEController::checkBeginAndEnd(const FTUEElement& element) {
    FTUEData& data = Data();
    if (!data.begined && element.name == ftueBegin()) {
        data.begined = true;
        trackTutorialBegin();
        savePlayerData("Data.begined");
    }
    if (!data.ended && element.name == ftueEnd()) {
        data.ended = true;
        trackTutorialEnd();
        savePlayerData("Data.ended");
        onTutorialEnd();
    }
}

bool BaseFTUEController::checkAndRunFTUEs(const std::string& type, bool isILevelAdded,
                                          bool alsoCheckPreviousLevels) {
    checkTrackingTutorialStepComplete();
    const int32_t level = levelFor(isILevelAdded);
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
        checkBeginAndEnd(element);
        _ftueJustActivated.push_back(element);
        Data().Add(element);
        if (auto action = _ftueManager->TryGetFtueAction(element)) action();
        return true;
    }
    return false;
}

bool BaseFTUEController::canRunFTUE(const std::string& type, bool isILevelAdded,
                                    bool alsoCheckPreviousLevels) {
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
    _lastIsILevelAdded = isILevelAdded;
    return canRunFTUE(COMPLETE_TYPE(), isILevelAdded, alsoCheckPreviousLevels);
}

bool BaseFTUEController::CanRunFTUELastType() {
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

bool BaseFTUEController::isItemAvailable(const std::string& ftueName) const {
    const FTUEElement* step = getFTUE(ftueName);
    if (!step) return false;
    const bool won = std::find(step->types.begin(), step->types.end(), COMPLETE_TYPE()) != step->types.end();
    return playerILevelRaw() >= step->iLevel + (won ? 1 : 0);
}

bool BaseFTUEController::isFTUETriggered(const std::string& ftueName) {
    const FTUEElement* step = getFTUE(ftueName);
    return step && Data().Contains(*step);
}

void BaseFTUEController::forceDetriggerFTUE(const std::string& ftueName) {
    const FTUEElement* step = getFTUE(ftueName);
    if (step && Data().Contains(*step)) Data().RemoveFTUE(*step);
}

const FTUEElement* BaseFTUEController::getFTUE(const std::string& ftueName) const {
    return _ftueManager ? _ftueManager->GetFTUE(ftueName) : nullptr;
}

std::string BaseFTUEController::generateJson() const {
    return _ftueManager ? _ftueManager->GenerateJson() : std::string();
}

bool BaseFTUEController::verifyJson(const std::string& json) const {
    return FTUEManager::VerifyJson(json);
}

void BaseFTUEController::applyJson(const std::string& json) {
    if (_ftueManager) _ftueManager->ApplyJson(json);
}

void BaseFTUEController::SetFTUEAction(const std::string& ftueName, std::function<void()> action) {
    _boundActions[ftueName] = action;
    if (_ftueManager) _ftueManager->SetAction(ftueName, std::move(action));
}
