#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "foundation/SingletonMono.h"
#include "liveops/events/WeeklyEventData.h"
#include "liveops/events/WeeklyEventJson.h"
#include "platform/engine/Math.h"
#include "ui/widgets/TextureInfo.h"

class DownloadTextureTaskManager;

// The weekly-event engine: a schedule from title data names which event runs when; each event's own
// record (title data "we_" + key) gives its rules and art. The engine chooses the current event (the
// first of the schedule whose play window has not ended), keeps the saved progress for it, and runs
// the state machine NONE -> NO_EVENT -> NOTIFY -> PLAYING -> OUT_OF_REPLAY on the one-second tick.
// An event is ready once its record is applied and its art is loaded (the files are downloaded into,
// or read from, "WeeklyEventCache/" + the art folder's cache name + "/" in the data folder; see
// ArtFolderLink). Placed in the scene (the game's concrete TLWeeklyEvent fills the hooks); main thread
// only. Log lines start with "[WeeklyEvent] ".
class BaseWeeklyEvent : public SingletonMonoBase<BaseWeeklyEvent> {
    ENGINE_TYPE_NAME(BaseWeeklyEvent)

public:
    enum class WeeklyEventState : int32_t {
        NONE = 0,
        NO_EVENT = 1,
        NOTIFY = 2,
        PLAYING = 3,
        OUT_OF_REPLAY = 4
    };

    BaseWeeklyEvent();
    ~BaseWeeklyEvent() override;

    // Starts with no event and asks the title data for the schedule (the answer may come twice: the
    // cached copy at once, then the backend's).
    void Init();

    // 0..1 share of the current event's art already loaded; 1 when there is nothing to wait for.
    float GetCurrentEventDownloadPercent() const;
    // Events enabled, the current event ready, the level gate open, its tutorial not yet shown, and now
    // in its play window.
    bool CanPopUpShowTutorial() const;
    // Records the tutorial as shown (tracking "WEEKLY_EVENT_START" the first time, saved) and opens it.
    void PopUpShowTutorial(bool fromMainMenu);
    // Whether tokens go on the letters of the newest level now: the tutorial shown, in the play window,
    // and the event can still be played.
    bool CanSpawnTagInGamePlay() const;
    // Adds collected tokens to the running event's balance; no save.
    void AddTagToPlayerData(int32_t nTags);
    // The token icon to draw on a letter: "icon_AP2.png" for a gold token of a spin event, else
    // "icon_AP.png"; none while the art is not loaded.
    std::optional<TextureInfo> GetTagIconAPTextureInfo(bool isGoldTag) const;

    // Collect: milestones left or replays left; spin: spins left or replays left; other kinds: true.
    bool IsEventStillCanReset() const;
    bool IsWeeklyEventsEnabled() const { return _enable; }
    bool IsCurrentEventReadyForChecking() const { return _currentEventReadyForChecking; }
    bool IsTutorialShown() const { return Data().eventGameData.tutorialShown; }
    bool IsCollectEvent() const { return _isCollectEvent; }
    bool IsSpinEvent() const { return _isSpinEvent; }
    bool IsBingoEvent() const { return _isBingoEvent; }
    WeeklyEventState CurrentState() const { return _currentState; }
    const WeeklyEventJson& GetCurrentEventJson() const { return _currentEventJson; }
    WeeklyEventGameData& EventGameData() { return Data().eventGameData; }
    // The play window of a notify date under the current schedule, and of the saved event.
    MyDate ToEventDate(const MyDate& notifyDate) const;
    MyDate ToEndDate(const MyDate& notifyDate) const;
    MyDate GetEventStartDate() const { return ToEventDate(Data().playingEventNotifyDate); }
    MyDate GetEventEndDate() const { return ToEndDate(Data().playingEventNotifyDate); }

    // Applies one answer of the schedule's title data (also the backend's second answer).
    void applyPlayfabWeeklyEventsJson(const std::string& json, bool isCache);
    // Applies one answer of the current event's record.
    void applyCurrentEventJson(const std::string& key, const std::string& json);
    // The current event's art is loaded: readiness is checked.
    void OnCurrentEventAssetDownloaded();
    // One run of the state machine.
    void CheckCurrentEventStates();

    virtual MyDate Now() const;

    // The art files of each kind of event (collect and the others, spin, bingo).
    static const std::vector<std::string>& TexturesToDownload();
    static const std::vector<std::string>& TexturesSpinToDownload();
    static const std::vector<std::string>& TexturesBingoToDownload();

protected:
    // Hooks the game fills.
    virtual std::string mainWeeklyEventsPrefabKey() const = 0;
    virtual WeeklyEventData& Data() const = 0;
    virtual bool IsWeeklyEventFTUEAvailable() const = 0;
    virtual void savePlayerData(const std::string& savingPurpose) = 0;
    virtual void trackingWeeklyEventStart(const std::string& eventKey) = 0;
    // Opens the tutorial pop-up in its play state; nothing while no such pop-up exists.
    virtual void showTutorialPopUp() {}
    // The current event's texture of that art file with its anchored position when the event's layout
    // has one; none while the art is not loaded or the name is not one of the event's files.
    std::optional<TextureInfo> currentEventTexture(const std::string& png) const;

    void Update() override;
    void OnDestroy() override;
    static void log(const std::string& text);

private:
    void setState(WeeklyEventState state);
    void reset();
    void tryApplyCurrentEventToSession(const std::string& key, const MyDate& notifyDate);
    void checkCurrentEventReady();
    // Registers the event's art downloads (the first answer of its record starts them).
    void downloadEventData(std::set<std::string>& handledKeys, const std::string& key, bool isCurrentEvent);
    void startDownloads(const std::string& key, const std::string& json, bool isCurrentEvent);
    bool inNotifyWindow(const MyDate& notifyDate, const MyDate& now) const;
    bool inPlayWindow(const MyDate& notifyDate, const MyDate& now) const;

    std::optional<WeeklyEventsJson> _weeklyEventsJson;
    bool _enable = false;
    bool _currentEventFound = false;
    bool _currentEventJsonInited = false;
    bool _currentEventAssetDownloaded = false;
    bool _currentEventReadyForChecking = false;
    WeeklyEventState _currentState = WeeklyEventState::NONE;
    bool _firstBootstrapInit = false;
    WeeklyEventJson _currentEventJson;
    std::string _currentEventKey;
    int32_t _eventRequest =
        0;  // counts the event-record requests, so that only an answer to the latest counts
    bool _isCollectEvent = false, _isSpinEvent = false, _isBingoEvent = false;
    MyDate _lastCheckDate;
    bool _justForcePopUpFromMainMenu = false;
    std::map<std::string, std::unique_ptr<DownloadTextureTaskManager>> _allEventDownloadManagers;
    std::map<std::string, std::map<std::string, engine::Vector2>> _texturePositions;
};

// The engine as the concrete class T.
template <class T>
class BaseWeeklyEventOf : public BaseWeeklyEvent {
public:
    static T* Instance() { return Exists() ? dynamic_cast<T*>(BaseWeeklyEvent::Instance()) : nullptr; }
};
