#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "services/MyPlayFabLeaderboardEntry.h"

class Countdown;

// The game's one client of the backend service, reached as Instance. It logs the device in lazily: a
// call that needs the login runs at once when logged in, else waits in a queue until the login
// answers. A failed login is retried every 2 s (of game time) for as long as it fails, by one timer at
// a time. The whole title data is fetched once per run and answers every key lookup afterwards.
//
// Every call gets exactly one outcome: its success action, or one of its failure actions, once. A
// failed login calls the login-failure action of every waiting call and drops those calls; a failed
// title-data request calls the request-failure action of every lookup waiting for it and drops them
// (the next lookup sends a new request). Any action may be empty, and is then skipped. An action that
// throws while the queue runs is logged, and the actions after it still run.
//
// Log lines are info lines "[Playfab] " + text; the device id and the backend id appear in them only
// as short hashes (LogRedaction::ShortHash), and the SDK's error texts with their secrets hidden. Main
// thread only.
class MyPlayFab : public std::enable_shared_from_this<MyPlayFab> {
public:
    using Action = std::function<void()>;
    using TextAction = std::function<void(const std::string&)>;
    using TitleData = std::map<std::string, std::string>;
    using EntriesAction = std::function<void(const std::vector<MyPlayFabLeaderboardEntry>&)>;

    // The client, built (as a MyAndroidPlayFab) on first use; no login happens then.
    static MyPlayFab& Instance();
    // Drops the client with its queues, its title data and its retry timer; answers still on their way
    // to it are ignored, and the next Instance builds a fresh one. For a fresh start (tests).
    static void ResetInstance();

    MyPlayFab(const MyPlayFab&) = delete;
    MyPlayFab& operator=(const MyPlayFab&) = delete;
    virtual ~MyPlayFab();

    // The id the device logs in with, read once when the client is built.
    const std::string& DeviceId() const { return _deviceId; }
    // The player's backend id after a successful login; empty after a failed one; none before the first.
    const std::optional<std::string>& PlayFabId() const { return _playFabId; }
    bool IsLoggedIn() const { return _isLoggedIn; }

    // The title-data value of `key`: to titleDataKeyCallback, or keyNotFoundCallback when the title
    // data lacks the key. Answered inside the call once the title data is here, else later.
    void GetTitleData(const std::string& key, TextAction titleDataKeyCallback, Action keyNotFoundCallback,
                      Action getDataFailedCallback, Action loginFailedCallback);
    void UpdateDisplayName(const std::string& newDisplayName, Action successAction, Action failedAction,
                           Action loginFailedCallback);
    // Sets one statistic of the player; `failed` serves for the login and for the request.
    void UpdateScore(const std::string& leaderboardKey, int32_t score, Action success, Action failed);
    // Up to `max` rows of the statistic from the top.
    void GetLeaderboard(const std::string& leaderboardKey, int32_t max, EntriesAction successAction,
                        Action failed);
    // The player's own row of the statistic: one row, whatever `max` says.
    void GetLeaderboardAroundPlayer(const std::string& leaderboardKey, int32_t max,
                                    EntriesAction successAction, Action failed);
    // The player's display name (empty when none is set).
    void GetDisplayName(TextAction displayNameAciton, Action failed);

    // Whether the backend id is set (not empty) and equal to `playFabId`.
    bool IsPlayer(std::string_view playFabId) const;
    // Whether the backend id is none or empty.
    bool IsPlayerEmpty() const;
    bool IsPlayerExist() const { return !IsPlayerEmpty(); }

    // The info line "[Playfab] " + text.
    static void Log(std::string_view text, int32_t depth = 0);

protected:
    MyPlayFab() = default;

    // The device's kind, for the login line.
    virtual std::string deviceString() const = 0;
    virtual std::string getDeviceId() = 0;
    // One login attempt: the player's backend id, or the error report.
    virtual void apiLogin(TextAction playFabIdCallback, TextAction errorReportCallback) = 0;
    virtual void apiGetTitleData(std::function<void(const TitleData&)> titleDataCallback,
                                 Action getDataFailedAction) = 0;
    virtual void apiChangeDisplayName(const std::string& newDisplayName, Action successAction,
                                      Action failedAction) = 0;
    virtual void apiGetDisplayName(TextAction successAction, Action failedAction) = 0;
    // The hooks below do nothing in this base.
    virtual void apiUpdateUserData(const TitleData& data, Action successAction, Action failedAction);
    virtual void apiGetUserData(const std::string& key, TextAction successAction, Action failedAction);
    virtual void apiUpdateScore(const std::string& leaderboardKey, int32_t score, Action success,
                                Action failed);
    virtual void apiGetLeaderboard(const std::string& leaderboardKey, int32_t max,
                                   EntriesAction successAction, Action failed);
    virtual void apiGetLeaderboardAroundPlayer(const std::string& leaderboardKey, int32_t max,
                                               EntriesAction successAction, Action failed);

private:
    // A call waiting for the login.
    struct LoginWaiter {
        std::string description;
        Action success;
        Action failed;
    };
    // A lookup waiting for the title data.
    struct TitleDataWaiter {
        std::string key;
        TextAction found;
        Action notFound;
        Action failed;
    };

    void tryMethodWithLogin(std::string description, Action loginSuccessAction, Action loginFailedAction);
    void login(std::string description, Action successAction, Action failed);
    void loginSuccess(const std::string& playFabId);
    void loginFailed(const std::string& errorReport);
    void scheduleLoginRetry();
    void getTitleData(const std::string& key, TextAction titleDataKeyCallback, Action keyNotFoundCallback,
                      Action getDataFailedAction);
    void titleDataReceived(const TitleData& titleData);
    void titleDataFailed();
    void answer(const TitleDataWaiter& lookup) const;

    static inline std::shared_ptr<MyPlayFab> instance;

    std::string _deviceId;
    std::optional<std::string> _playFabId;
    bool _isLoggedIn = false;
    bool loggingIn = false;
    std::vector<LoginWaiter> _loginWaiters;  // in call order
    engine::Ref<Countdown> _loginRetry;      // the pending 2 s retry; null when none
    std::optional<TitleData> _titleData;     // none until the first successful fetch
    bool _gettingTitleData = false;
    std::vector<TitleDataWaiter> _waitingActions;  // in call order
};
