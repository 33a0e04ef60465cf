#include "liveops/events/BaseWeeklyEvent.h"

#include <exception>
#include <memory>

#include "foundation/LogUtils.h"
#include "game/core/BaseGameController.h"
#include "platform/json/Json.h"
#include "services/RemoteConfigUtils.h"

void BaseWeeklyEvent::log(const std::string& text) {
    LogUtils::Log("[WeeklyEvent] " + text);
}

MyDate BaseWeeklyEvent::Now() const {
    return BaseGameController::Base().Now();
}

MyDate BaseWeeklyEvent::ToEventDate(const MyDate& notifyDate) const {
    return notifyDate.AddHours(_weeklyEventsJson ? _weeklyEventsJson->notifyDuration : 0);
}

MyDate BaseWeeklyEvent::ToEndDate(const MyDate& notifyDate) const {
    return ToEventDate(notifyDate).AddHours(_weeklyEventsJson ? _weeklyEventsJson->duration : 0);
}

bool BaseWeeklyEvent::inNotifyWindow(const MyDate& notifyDate, const MyDate& now) const {
    return notifyDate.IsValid() && now.IsBetween(notifyDate, ToEventDate(notifyDate));
}

bool BaseWeeklyEvent::inPlayWindow(const MyDate& notifyDate, const MyDate& now) const {
    return notifyDate.IsValid() && now.IsBetween(ToEventDate(notifyDate), ToEndDate(notifyDate));
}

void BaseWeeklyEvent::Init() {
    _firstBootstrapInit = true;
    _lastCheckDate = Now();
    const std::string key = mainWeeklyEventsPrefabKey();
    log("Initing weeklyEvents using init playFabKey: " + key);
    _currentEventJsonInited = false;
    setState(WeeklyEventState::NO_EVENT);
    const engine::Ref<BaseWeeklyEvent> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(key, true, false,
                                              [self](const std::string& json, bool isCache) {
                                                  if (self) self->applyPlayfabWeeklyEventsJson(json, isCache);
                                              });
}

void BaseWeeklyEvent::applyPlayfabWeeklyEventsJson(const std::string& json, bool isCache) {
    WeeklyEventsJson schedule;
    try {
        schedule = engine::json::FromText<WeeklyEventsJson>(json);
    } catch (const engine::json::ParseError&) {
        return;  // an unreadable schedule changes nothing
    }
    _weeklyEventsJson = std::move(schedule);
    _enable = _weeklyEventsJson->enable;
    if (!_enable) {
        log("Weekly events is Disabled on playfab.");
        setState(WeeklyEventState::NO_EVENT);
        return;
    }
    log(std::string("SCHEDULES RECEIVED...") + (isCache ? "FROM CACHE..." : "FROM PLAYFAB..."));
    reset();
}

void BaseWeeklyEvent::reset() {
    _currentEventFound = _currentEventJsonInited = _currentEventAssetDownloaded =
        _currentEventReadyForChecking = false;
    _currentEventJson = WeeklyEventJson();
    _currentEventKey.clear();
    _isCollectEvent = _isSpinEvent = _isBingoEvent = false;
    setState(WeeklyEventState::NO_EVENT);
    if (!_weeklyEventsJson) return;
    const MyDate now = Now();
    for (const EventScheduleJson& entry : _weeklyEventsJson->schedules) {
        MyDate notify;
        try {
            notify = entry.StartNotifyDate();
        } catch (const std::exception&) {
            continue;  // an entry without a readable date cannot be scheduled
        }
        if (!_currentEventFound) {
            log("Checking event: " + entry.eventKey + ", noti-event-end: " + notify.ToString() + " - " +
                ToEventDate(notify).ToString() + " - " + ToEndDate(notify).ToString());
        }
        if (!now.IsSoonerThan(ToEndDate(notify))) continue;
        if (_currentEventFound) continue;
        _currentEventFound = true;
        tryApplyCurrentEventToSession(entry.eventKey, notify);
    }
    if (!_currentEventFound) log("No Event");
}

void BaseWeeklyEvent::tryApplyCurrentEventToSession(const std::string& key, const MyDate& notifyDate) {
    WeeklyEventData& data = Data();
    if (data.playingEventKey.empty() || data.playingEventNotifyDate.IsInvalid() ||
        data.playingEventKey != key || !data.playingEventNotifyDate.IsSameDate(notifyDate)) {
        data.playingEventKey = key;
        data.playingEventNotifyDate = notifyDate;
        data.eventGameData = WeeklyEventGameData();
    }
    _currentEventKey = key;
    log("Getting current event: we_" + key + "...");
    const int32_t request = ++_eventRequest;
    auto applied = std::make_shared<bool>(false);
    const engine::Ref<BaseWeeklyEvent> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(
        "we_" + key, true, false, [self, key, request, applied](const std::string& json, bool isCache) {
            if (!self) return;
            const bool apply = !*applied && request == self->_eventRequest;
            log("Try apply event to session: " + key + ", isCache:" + (isCache ? "True" : "False") +
                ", applied: " + (*applied ? "True" : "False") + " => " +
                (apply ? "Apply" : "Take no action"));
            if (!apply) return;
            *applied = true;
            self->applyCurrentEventJson(key, json);
        });
}

void BaseWeeklyEvent::applyCurrentEventJson(const std::string& key, const std::string& json) {
    try {
        WeeklyEventJson record = engine::json::FromText<WeeklyEventJson>(json);
        _isSpinEvent = record.eventType == "spin";
        _isCollectEvent = record.eventType.empty() || record.eventType == "collect";
        _isBingoEvent = record.eventType == "bingo";
        _currentEventJson = std::move(record);
    } catch (const std::exception& error) {
        LogUtils::LogError("[WeeklyEvent] Apply event failed: " + key + ": " + error.what());
        _currentEventJsonInited = false;
        return;
    }
    log("Event playfab applied: " + key);
    _currentEventJsonInited = true;
    checkCurrentEventReady();
}

void BaseWeeklyEvent::OnCurrentEventAssetDownloaded() {
    _currentEventAssetDownloaded = true;
    checkCurrentEventReady();
}

void BaseWeeklyEvent::checkCurrentEventReady() {
    if (_currentEventReadyForChecking || !_currentEventAssetDownloaded || !_currentEventJsonInited) return;
    _currentEventReadyForChecking = true;
    log("Current event " + _currentEventKey + " ready for checking");
    CheckCurrentEventStates();
}

void BaseWeeklyEvent::setState(WeeklyEventState state) {
    _currentState = state;
}

bool BaseWeeklyEvent::IsEventStillCanReset() const {
    const WeeklyEventGameData& game = Data().eventGameData;
    const bool replayLeft = game.nReplayed < _currentEventJson.maxResetTimes;
    if (_isCollectEvent) return game.iNextMilestone != 4 || replayLeft;
    if (_isSpinEvent)
        return game.iSpin < static_cast<int32_t>(_currentEventJson.spinCosts.size()) || replayLeft;
    return true;
}

void BaseWeeklyEvent::CheckCurrentEventStates() {
    const MyDate now = Now();
    const MyDate notify = Data().playingEventNotifyDate;
    const bool n = inNotifyWindow(notify, now);
    const bool p = inPlayWindow(notify, now);
    if (!_enable || !_currentEventReadyForChecking || !IsWeeklyEventFTUEAvailable()) {
        setState(WeeklyEventState::NO_EVENT);
    } else if (_currentState != WeeklyEventState::NOTIFY && n) {
        setState(WeeklyEventState::NOTIFY);
    } else if (p && IsEventStillCanReset()) {
        setState(WeeklyEventState::PLAYING);
    } else if (p) {
        setState(WeeklyEventState::OUT_OF_REPLAY);
    } else if (!(_currentState == WeeklyEventState::NO_EVENT || n)) {
        setState(WeeklyEventState::NO_EVENT);
    }
}

void BaseWeeklyEvent::Update() {
    if (!_firstBootstrapInit || !_weeklyEventsJson || !BaseGameController::Exists() ||
        !BaseGameController::Base().IsOneSecondTick())
        return;
    const MyDate now = Now();
    if (_lastCheckDate.IsValid() && !_lastCheckDate.IsSameDate(now) &&
        _currentState == WeeklyEventState::NO_EVENT) {
        log("Checking for new events...");
        reset();
    }
    _lastCheckDate = now;
    CheckCurrentEventStates();
}

float BaseWeeklyEvent::GetCurrentEventDownloadPercent() const {
    if (!_enable || !IsWeeklyEventFTUEAvailable() || !_currentEventFound || _currentEventAssetDownloaded ||
        _currentEventReadyForChecking)
        return 1;
    const MyDate now = Now();
    const MyDate notify = Data().playingEventNotifyDate;
    if (!inNotifyWindow(notify, now) && !inPlayWindow(notify, now)) return 1;
    // The art downloads report their share once they run; until then nothing is waited for.
    return 1;
}

bool BaseWeeklyEvent::CanPopUpShowTutorial() const {
    return _enable && _currentEventReadyForChecking && IsWeeklyEventFTUEAvailable() && !IsTutorialShown() &&
           inPlayWindow(Data().playingEventNotifyDate, Now());
}

void BaseWeeklyEvent::PopUpShowTutorial(bool fromMainMenu) {
    _justForcePopUpFromMainMenu = fromMainMenu;
    WeeklyEventGameData& game = Data().eventGameData;
    if (!game.tutorialShown) {
        trackingWeeklyEventStart(Data().playingEventKey);
        game.tutorialShown = true;
        savePlayerData("weekly event tutorialShown & tracking");
    }
    showTutorialPopUp();
}

bool BaseWeeklyEvent::CanSpawnTagInGamePlay() const {
    return _enable && _currentEventReadyForChecking && IsWeeklyEventFTUEAvailable() && IsTutorialShown() &&
           inPlayWindow(Data().playingEventNotifyDate, Now()) && IsEventStillCanReset();
}

void BaseWeeklyEvent::AddTagToPlayerData(int32_t nTags) {
    Data().eventGameData.tag += nTags;
}

std::optional<TextureInfo> BaseWeeklyEvent::GetTagIconAPTextureInfo(bool isGoldTag) const {
    return currentEventTexture(isGoldTag && _isSpinEvent ? "icon_AP2.png" : "icon_AP.png");
}
