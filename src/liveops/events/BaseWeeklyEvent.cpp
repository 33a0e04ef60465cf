/*
 * Picks the current weekly event from a downloaded schedule, fetches its record and art, and moves
 * it through its notify and play windows. Each usable schedule goes to reset, which takes the
 * first unfinished entry as the current event and starts art downloads for the unfinished ones.
 * The current event's record and its art arrive independently, and checkCurrentEventReady opens
 * the event once both are there. From then on Update recomputes the state every second from the
 * clock, the schedule and the player's progress. The callbacks share the event fields, so they
 * guard against late and repeated answers.
 */
#include "liveops/events/BaseWeeklyEvent.h"

#include <exception>
#include <memory>

#include "foundation/LogRedaction.h"
#include "foundation/LogUtils.h"
#include "foundation/MathUtils.h"
#include "foundation/StringUtils.h"
#include "game/core/BaseGameController.h"
#include "liveops/events/ArtFolderLink.h"
#include "platform/json/Json.h"
#include "services/CacheFileName.h"
#include "services/DownloadTextureTaskManager.h"
#include "services/RemoteConfigUtils.h"

void BaseWeeklyEvent::log(const std::string& text) {
    LogUtils::Log("[WeeklyEvent] " + text);
}

// Needs the game controller to exist, which is why Update tests for it before asking for the time.
MyDate BaseWeeklyEvent::Now() const {
    return BaseGameController::Base().Now();
}

// Dates are chained from the notify date in hours. With notifyDuration 24 and duration 72, an
// event announced on Monday at 00:00 starts on Tuesday at 00:00 and ends on Friday at 00:00.
// Without a schedule both durations count as 0.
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
    // Starting from today's date keeps the first Update from taking an unset date for a change of
    // day.
    _lastCheckDate = Now();
    const std::string key = mainWeeklyEventsPrefabKey();
    log("Initing weeklyEvents using init playFabKey: " + key);
    _currentEventJsonInited = false;
    setState(WeeklyEventState::NO_EVENT);
    const engine::Ref<BaseWeeklyEvent> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(key, true, false,
                                              [self](const std::string& json, bool isCache) {
                                                  // Runs once for each answer, cached or from the
                                                  // backend, so a later schedule replaces an earlier
                                                  // one and rebuilds the current event.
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
        // The event fields are left as they are, because the state check, the download percentage
        // and the tutorial and tag gates all test _enable themselves.
        setState(WeeklyEventState::NO_EVENT);
        return;
    }
    log(std::string("SCHEDULES RECEIVED...") + (isCache ? "FROM CACHE..." : "FROM PLAYFAB..."));
    reset();
}

// Art for collect events, and for types other than "spin" and "bingo". Textures are looked up by
// these exact names, and icon_AP.png has to stay in all three lists because
// GetTagIconAPTextureInfo asks for it whatever the event type.
const std::vector<std::string>& BaseWeeklyEvent::TexturesToDownload() {
    static const std::vector<std::string> names = {"event_bg.png",
                                                   "event_progress_icon.png",
                                                   "event_progress_title_bg.png",
                                                   "event_progress_typo.png",
                                                   "icon_AP.png",
                                                   "icon_big_1.png",
                                                   "icon_big_2.png",
                                                   "icon_big_3.png",
                                                   "icon_big_4.png",
                                                   "icon_small_1.png",
                                                   "icon_small_2.png",
                                                   "icon_small_3.png",
                                                   "icon_small_4.png",
                                                   "main_menu_holder.png",
                                                   "main_menu_icon.png",
                                                   "tutorial_1.png",
                                                   "tutorial_2.png",
                                                   "tutorial_3.png",
                                                   "tutorial_title_bg.png",
                                                   "tutorial_typo.png"};
    return names;
}

// Only this list has icon_AP2.png, so the gold tag icon is requested for spin events alone.
const std::vector<std::string>& BaseWeeklyEvent::TexturesSpinToDownload() {
    static const std::vector<std::string> names = {"event_bg.png",
                                                   "icon_AP.png",
                                                   "icon_AP2.png",
                                                   "main_menu_holder.png",
                                                   "main_menu_icon.png",
                                                   "tutorial_1.png",
                                                   "tutorial_2.png",
                                                   "tutorial_3.png",
                                                   "tutorial_title_bg.png",
                                                   "tutorial_typo.png",
                                                   "wheel_token.png",
                                                   "wheel.png",
                                                   "token_icon_progress.png",
                                                   "token_icon_button.png",
                                                   "big_token.png",
                                                   "watch_token.png",
                                                   "wheel_piece_1.png",
                                                   "wheel_piece_2.png",
                                                   "wheel_piece_gold.png",
                                                   "wheel_end.png",
                                                   "wheel_more.png"};
    return names;
}

const std::vector<std::string>& BaseWeeklyEvent::TexturesBingoToDownload() {
    static const std::vector<std::string> names = {
        "event_bg.png",   "icon_AP.png",    "main_menu_holder.png",  "main_menu_icon.png", "tutorial_1.png",
        "tutorial_2.png", "tutorial_3.png", "tutorial_title_bg.png", "tutorial_typo.png"};
    return names;
}

BaseWeeklyEvent::BaseWeeklyEvent() = default;
// Defined here, where DownloadTextureTaskManager is a complete type, as deleting the managers held
// by unique_ptr requires.
BaseWeeklyEvent::~BaseWeeklyEvent() = default;

void BaseWeeklyEvent::OnDestroy() {
    // The managers were built with a pointer to this component, so they are released before it
    // goes away.
    _allEventDownloadManagers.clear();
}

void BaseWeeklyEvent::reset() {
    // The flags are cleared before the schedule is walked, because the walk uses
    // _currentEventFound to tell the current event from later ones.
    _currentEventFound = _currentEventJsonInited = _currentEventAssetDownloaded =
        _currentEventReadyForChecking = false;
    _currentEventJson = WeeklyEventJson();
    _currentEventKey.clear();
    _isCollectEvent = _isSpinEvent = _isBingoEvent = false;
    setState(WeeklyEventState::NO_EVENT);
    StopAllRoutines();  // every art download of every event
    if (!_weeklyEventsJson) return;
    // One reading of the clock serves the whole walk, so all entries are judged against the same
    // moment.
    const MyDate now = Now();
    std::set<std::string> handled;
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
        // Ended entries are skipped, and the first one left becomes the current event even if its
        // notify window has not opened yet. The order of the list decides here, not the earliest
        // date.
        if (!now.IsSoonerThan(ToEndDate(notify))) continue;
        // Must come before _currentEventFound is set, since its value tells the download whether
        // it serves the current event.
        downloadEventData(handled, entry.eventKey, !_currentEventFound);
        if (_currentEventFound) continue;
        _currentEventFound = true;
        tryApplyCurrentEventToSession(entry.eventKey, notify);
    }
    if (!_currentEventFound) log("No Event");
}

void BaseWeeklyEvent::tryApplyCurrentEventToSession(const std::string& key, const MyDate& notifyDate) {
    WeeklyEventData& data = Data();
    // Progress belongs to one run of an event, known by its key and notify date. The same key
    // announced on 8 May instead of 1 May therefore starts with empty progress, while a reset
    // within the same run keeps it.
    if (data.playingEventKey.empty() || data.playingEventNotifyDate.IsInvalid() ||
        data.playingEventKey != key || !data.playingEventNotifyDate.IsSameDate(notifyDate)) {
        data.playingEventKey = key;
        data.playingEventNotifyDate = notifyDate;
        data.eventGameData = WeeklyEventGameData();
    }
    _currentEventKey = key;
    log("Getting current event: we_" + key + "...");
    // Each call gets a new number, so an answer still on its way from before a later reset no
    // longer matches and is dropped.
    const int32_t request = ++_eventRequest;
    // Shared by all copies of the callback, so the cached and the backend answer see the same
    // flag.
    auto applied = std::make_shared<bool>(false);
    const engine::Ref<BaseWeeklyEvent> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(
        "we_" + key, true, false, [self, key, request, applied](const std::string& json, bool isCache) {
            if (!self) return;
            // Only the first answer of the latest request is applied, which keeps the event's
            // rules from changing under the player when the backend answers after the cache.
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
        // An empty type counts as collect. An unknown type leaves all three flags false, and
        // IsEventStillCanReset then answers true.
        _isCollectEvent = record.eventType.empty() || record.eventType == "collect";
        _isBingoEvent = record.eventType == "bingo";
        // The record is moved only after its type has been read for the flags above.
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
    // Called from both the record and the art path, so whichever finishes last gets through. The
    // ready flag lets that happen once per reset.
    if (_currentEventReadyForChecking || !_currentEventAssetDownloaded || !_currentEventJsonInited) return;
    _currentEventReadyForChecking = true;
    log("Current event " + _currentEventKey + " ready for checking");
    CheckCurrentEventStates();
}

void BaseWeeklyEvent::setState(WeeklyEventState state) {
    _currentState = state;
}

// Tells whether the player still has something to do in the event. A spin event with five costs is
// used up at iSpin 5, unless nReplayed is still below maxResetTimes; with maxResetTimes 1, one
// replay is left at nReplayed 0 and none at 1. Bingo events never run out here.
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
    // Both windows are worked out from the notify date saved with the player's data, which
    // tryApplyCurrentEventToSession set for this run.
    const bool n = inNotifyWindow(notify, now);
    const bool p = inPlayWindow(notify, now);
    // This test comes first so that a disabled, unready or locked event shows as NO_EVENT whatever
    // the clock says.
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
    // A new search needs both a change of date and no event showing, so midnight does not reset an
    // event that is being announced or played.
    if (_lastCheckDate.IsValid() && !_lastCheckDate.IsSameDate(now) &&
        _currentState == WeeklyEventState::NO_EVENT) {
        log("Checking for new events...");
        reset();
    }
    _lastCheckDate = now;
    CheckCurrentEventStates();
}

void BaseWeeklyEvent::downloadEventData(std::set<std::string>& handledKeys, const std::string& key,
                                        bool isCurrentEvent) {
    // Only the first unfinished entry with a key counts. A later entry with the current event's
    // key would otherwise replace its completion action with the one that merely logs.
    if (!handledKeys.insert(key).second) return;
    std::unique_ptr<DownloadTextureTaskManager>& manager = _allEventDownloadManagers[key];
    // A manager is kept per key across resets, but its completion action is set anew each time,
    // since an event downloaded ahead may have become the current one.
    if (!manager) manager = std::make_unique<DownloadTextureTaskManager>(this);
    const engine::Ref<BaseWeeklyEvent> self = this;
    if (isCurrentEvent) {
        manager->InitCompleteAction([self] {
            if (self) self->OnCurrentEventAssetDownloaded();
        });
    } else {
        manager->InitCompleteAction([key] { log("Other event " + key + " asset downloaded!"); });
    }
    log("Getting event for download: " + key + "...");
    // Keeps the backend answer from starting the downloads a second time after the cached one did.
    auto started = std::make_shared<bool>(false);
    RemoteConfigUtils::GetRemoteConfigPlayFab(
        "we_" + key, true, false,
        [self, key, isCurrentEvent, started](const std::string& json, bool isCache) {
            if (!self) return;
            log("Get playfab for download: we_" + key + ", isCache:" + (isCache ? "True" : "False") +
                ", started: " + (*started ? "True" : "False"));
            // Every answer replaces the anchored positions; only the first starts the downloads.
            std::map<std::string, engine::Vector2> positions;
            try {
                for (const std::string& entry :
                     engine::json::FromText<WeeklyEventJson>(json).devJson.anchoredPositions) {
                    // An entry reads name|x|y. In "wheel.png|12.5|-40" the separators are at 9 and
                    // 14, so x is the four characters between them and y is the rest. Without a
                    // first separator the second search finds nothing either.
                    const size_t a = entry.find('|'), b = entry.find('|', a == std::string::npos ? a : a + 1);
                    if (a == std::string::npos || b == std::string::npos) break;
                    float x = 0, y = 0;
                    // A malformed entry ends the reading, and the positions read before it are
                    // kept.
                    if (!StringUtils::TryParseFloat(entry.substr(a + 1, b - a - 1), x) ||
                        !StringUtils::TryParseFloat(entry.substr(b + 1), y))
                        break;
                    positions[entry.substr(0, a)] = {x, y};
                }
            } catch (const std::exception&) {
            }
            // Stored even when the record could not be read, in which case the key ends up with no
            // positions.
            self->_texturePositions[key] = std::move(positions);
            if (*started) return;
            *started = true;
            self->startDownloads(key, json, isCurrentEvent);
        });
}

void BaseWeeklyEvent::startDownloads(const std::string& key, const std::string& json, bool isCurrentEvent) {
    try {
        const WeeklyEventJson record = engine::json::FromText<WeeklyEventJson>(json);
        // The link comes from title data: it must not steer a cache path or read outside the resources.
        std::string refusal;
        const std::optional<ArtFolderLink> link = ArtFolderLink::Parse(record.assetFolder, &refusal);
        // A refused link is thrown so that it takes the same way out as an unreadable record: one
        // log line and no downloads.
        if (!link) throw std::invalid_argument(refusal);
        log("Event asset folder received: " + CacheFileName::Printable(key) + ": " +
            LogRedaction::Link(record.assetFolder));
        log("The subfolder name: " + link->cacheName);
        // Types other than "spin" and "bingo" fall back to the collect list, so an unknown type
        // still gets art.
        const auto& names = record.eventType == "spin"    ? TexturesSpinToDownload()
                            : record.eventType == "bingo" ? TexturesBingoToDownload()
                                                          : TexturesToDownload();
        // at() does not create an entry: if the managers have been cleared, it throws and the
        // failure is logged below. The last argument makes only the current event load textures
        // that are already in the cache; art for later events is just fetched ahead.
        link->RegisterDownloads(*_allEventDownloadManagers.at(key), "WeeklyEventCache", names,
                                isCurrentEvent);
    } catch (const std::exception& error) {
        log("Event asset folder failed: " + key + ": " + CacheFileName::Printable(error.what()));
    }
}

std::optional<TextureInfo> BaseWeeklyEvent::currentEventTexture(const std::string& png) const {
    const auto manager = _allEventDownloadManagers.find(_currentEventKey);
    // Until the current event's art is complete there is no texture to hand out, so callers must
    // cope with an empty result.
    if (manager == _allEventDownloadManagers.end() || !_currentEventAssetDownloaded) return std::nullopt;
    try {
        TextureInfo info(manager->second->GetTexture(png));
        const auto positions = _texturePositions.find(_currentEventKey);
        if (positions != _texturePositions.end()) {
            // Positions may be keyed with or without the extension, so "wheel.png" is tried first
            // and then "wheel". The size test keeps a bare ".png" from turning into an empty name.
            std::string bare = png.size() > 4 && png.ends_with(".png") ? png.substr(0, png.size() - 4) : png;
            for (const std::string& name : {png, bare}) {
                const auto at = positions->second.find(name);
                if (at != positions->second.end()) return TextureInfo(info.Texture, at->second);
            }
        }
        // Without a configured position the texture is still returned, just with none given.
        return info;
    } catch (const std::exception&) {
        log("GetCurrentEventTextureData failed: " + png);
        return std::nullopt;
    }
}

float BaseWeeklyEvent::GetCurrentEventDownloadPercent() const {
    // Returns 1 whenever there is no download to wait for: the event is disabled, locked, not
    // found or already downloaded. The same holds below outside the event's windows, so art
    // fetched ahead shows no progress.
    if (!_enable || !IsWeeklyEventFTUEAvailable() || !_currentEventFound || _currentEventAssetDownloaded ||
        _currentEventReadyForChecking)
        return 1;
    const MyDate now = Now();
    const MyDate notify = Data().playingEventNotifyDate;
    if (!inNotifyWindow(notify, now) && !inPlayWindow(notify, now)) return 1;
    const auto manager = _allEventDownloadManagers.find(_currentEventKey);
    return manager == _allEventDownloadManagers.end() ? 1.0f : manager->second->GetPercent();
}

bool BaseWeeklyEvent::CanPopUpShowTutorial() const {
    // The counterpart of CanSpawnTagInGamePlay: this gate needs the tutorial not to have been
    // shown, the other needs it shown, so tags appear only after the tutorial.
    return _enable && _currentEventReadyForChecking && IsWeeklyEventFTUEAvailable() && !IsTutorialShown() &&
           inPlayWindow(Data().playingEventNotifyDate, Now());
}

void BaseWeeklyEvent::PopUpShowTutorial(bool fromMainMenu) {
    _justForcePopUpFromMainMenu = fromMainMenu;
    WeeklyEventGameData& game = Data().eventGameData;
    // The flag lives in the event's progress, which is replaced for a new run, so the start is
    // tracked and saved once per run. Opening the tutorial again only shows it.
    if (!game.tutorialShown) {
        trackingWeeklyEventStart(Data().playingEventKey);
        game.tutorialShown = true;
        savePlayerData("weekly event tutorialShown & tracking");
    }
    showTutorialPopUp();
}

bool BaseWeeklyEvent::CanSpawnTagInGamePlay() const {
    // Beyond the play window this also needs something left to do, so no tags appear once the
    // event is out of replays.
    return _enable && _currentEventReadyForChecking && IsWeeklyEventFTUEAvailable() && IsTutorialShown() &&
           inPlayWindow(Data().playingEventNotifyDate, Now()) && IsEventStillCanReset();
}

void BaseWeeklyEvent::AddTagToPlayerData(int32_t nTags) {
    // The saturating sum keeps a very large count from wrapping to a negative one. Nothing is
    // saved here; that is left to the caller.
    Data().eventGameData.tag = MathUtils::SaturatingAdd(Data().eventGameData.tag, nTags);
}

std::optional<TextureInfo> BaseWeeklyEvent::GetTagIconAPTextureInfo(bool isGoldTag) const {
    // Outside spin events a gold tag gets the ordinary icon, because the other lists do not
    // download icon_AP2.png.
    return currentEventTexture(isGoldTag && _isSpinEvent ? "icon_AP2.png" : "icon_AP.png");
}
