/*
 * Runs backend requests behind a lazy login and a single fetch of the title data. The request
 * calls wrap their work in a closure for tryMethodWithLogin, which runs it at once or leaves it in
 * _loginWaiters until loginSuccess or loginFailed empties that queue. Key lookups can then wait a
 * second time, in _waitingActions, until titleDataReceived or titleDataFailed empties it. The
 * flags loggingIn and _gettingTitleData keep one request of each kind under way at a time.
 * Callbacks hold the client weakly, so a request still on its way does not keep a dropped client
 * alive.
 */
#include "services/MyPlayFab.h"

#include <utility>

#include "foundation/CustomTransforms.h"
#include "foundation/Format.h"
#include "foundation/LogRedaction.h"
#include "foundation/LogUtils.h"
#include "services/GuardedCall.h"
#include "services/MyAndroidPlayFab.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

namespace {

// The wait does not grow with repeated failures.
constexpr float kLoginRetrySeconds = 2.0f;

// The object the login retry waits on: the root of the game's own objects, which outlives every
// screen.
engine::SceneObject* retryHost() {
    return CustomTransforms::GameTransform()->sceneObject();
}

}  // namespace

MyPlayFab& MyPlayFab::Instance() {
    if (!instance) {
        // Must be owned by a shared_ptr: the callbacks get their weak pointers from
        // weak_from_this, which would be empty otherwise.
        instance = std::make_shared<MyAndroidPlayFab>();
        // Read after construction because getDeviceId is pure virtual here, and the base
        // constructor could not reach the override.
        instance->_deviceId = instance->getDeviceId();
    }
    return *instance;
}

void MyPlayFab::ResetInstance() {
    // The timer is set up on an object that outlives the client, so it is destroyed here rather
    // than left to run on.
    if (instance) CountdownUtilsExtensions::TryDestroy(instance->_loginRetry);
    instance.reset();
}

MyPlayFab::~MyPlayFab() = default;

void MyPlayFab::Log(std::string_view text, int32_t depth) {
    LogUtils::Log("[Playfab] " + std::string(text), depth + 1);
}

bool MyPlayFab::IsPlayer(std::string_view playFabId) const {
    // The empty check comes first: it guards the dereference, and it makes IsPlayer("") false
    // after a failed login, when the stored id is itself an empty string.
    return !IsPlayerEmpty() && *_playFabId == playFabId;
}

bool MyPlayFab::IsPlayerEmpty() const {
    // The id is none before the first login and an empty string after a failed one; both count as
    // no player.
    return !_playFabId || _playFabId->empty();
}

// Calls that need the login.

void MyPlayFab::tryMethodWithLogin(std::string description, Action loginSuccessAction,
                                   Action loginFailedAction) {
    if (_isLoggedIn) {
        Log("Invoking logined_action " + description + "..");
        // Runs inside the caller's own call and without GuardedCall, so an exception from the
        // action reaches the caller, unlike one thrown by a queued action.
        if (loginSuccessAction) loginSuccessAction();
        return;
    }
    login(std::move(description), std::move(loginSuccessAction), std::move(loginFailedAction));
}

void MyPlayFab::login(std::string description, Action successAction, Action failed) {
    // The retry passes no actions and so leaves no entry; it only starts an attempt or joins the
    // current one.
    if (successAction || failed) {
        _loginWaiters.push_back({std::move(description), std::move(successAction), std::move(failed)});
    }
    // Checked after queueing, so a call made during an attempt is served by that attempt's answer.
    // Three calls before the first answer give three entries but one login request.
    if (loggingIn) return;
    // Set before apiLogin: an answer arriving inside that call clears the flag, and setting it
    // afterwards would leave it stuck at true and block every later login.
    loggingIn = true;
    Log("Login using " + deviceString() + " ID: " + LogRedaction::ShortHash(_deviceId));
    std::weak_ptr<MyPlayFab> self = weak_from_this();
    apiLogin(
        [self](const std::string& playFabId) {
            // The locked pointer keeps the client alive until loginSuccess returns, even if a
            // waiting action calls ResetInstance.
            if (auto client = self.lock()) client->loginSuccess(playFabId);
        },
        [self](const std::string& errorReport) {
            if (auto client = self.lock()) client->loginFailed(errorReport);
        });
}

void MyPlayFab::loginSuccess(const std::string& playFabId) {
    // The login state is complete before any waiting action runs, since an action may call back
    // into the client and tryMethodWithLogin reads _isLoggedIn.
    _isLoggedIn = true;
    loggingIn = false;
    _playFabId = playFabId;
    // A retry still pending would log in a second time.
    CountdownUtilsExtensions::TryDestroy(_loginRetry);
    // scheduleLoginRetry takes a set reference as a pending timer, so it is cleared along with the
    // timer.
    _loginRetry.Reset();
    Log("Logged in, PlayfabID: " + LogRedaction::ShortHash(playFabId));
    // Swapped out first: an action may make calls of its own, which now run at once.
    std::vector<LoginWaiter> waiting = std::exchange(_loginWaiters, {});
    for (const LoginWaiter& call : waiting) {
        if (!call.success) continue;
        Log("Invoking waiting_login_action \"" + call.description + "\"..");
        GuardedCall::Run("[Playfab] waiting_login_action \"" + call.description + "\"", call.success);
    }
}

void MyPlayFab::loginFailed(const std::string& errorReport) {
    _isLoggedIn = false;
    loggingIn = false;
    _playFabId = std::string();
    // The SDK's report may quote what was sent.
    Log("Login's failed:" + LogRedaction::Redact(errorReport));
    // Set up before the failure actions run. If one of them starts a login that succeeds,
    // loginSuccess finds this timer and cancels it.
    scheduleLoginRetry();
    // A failure action may make a new call. With loggingIn already false, that call starts a fresh
    // attempt and waits in the new queue, so this loop does not fail it too.
    std::vector<LoginWaiter> waiting = std::exchange(_loginWaiters, {});
    for (const LoginWaiter& call : waiting) {
        GuardedCall::Run("[Playfab] login-failure action of \"" + call.description + "\"", call.failed);
    }
}

void MyPlayFab::scheduleLoginRetry() {
    // A further failure keeps the running timer instead of restarting the wait. If a login fails
    // at 0 s and one started by a call fails at 1.5 s, the retry still comes at 2 s.
    if (_loginRetry) return;
    std::weak_ptr<MyPlayFab> self = weak_from_this();
    _loginRetry = CountdownUtilsExtensions::_Function(retryHost(), kLoginRetrySeconds, [self] {
        auto client = self.lock();
        if (!client) return;
        // Cleared before the login, so that scheduleLoginRetry can set the next timer if this
        // attempt fails too; a reference left here would end the retries.
        client->_loginRetry.Reset();
        // Joins an attempt that a call of the game started meanwhile.
        client->login({}, {}, {});
    });
}

// Title data.

void MyPlayFab::GetTitleData(const std::string& key, TextAction titleDataKeyCallback,
                             Action keyNotFoundCallback, Action getDataFailedCallback,
                             Action loginFailedCallback) {
    std::weak_ptr<MyPlayFab> self = weak_from_this();
    // The two failure actions cover different waits: loginFailedCallback the one for the login,
    // getDataFailedCallback the later one for the title data.
    tryMethodWithLogin(
        "get_title_data_" + key,
        [self, key, found = std::move(titleDataKeyCallback), notFound = std::move(keyNotFoundCallback),
         failed = std::move(getDataFailedCallback)] {
            if (auto client = self.lock()) client->getTitleData(key, found, notFound, failed);
        },
        std::move(loginFailedCallback));
}

void MyPlayFab::getTitleData(const std::string& key, TextAction titleDataKeyCallback,
                             Action keyNotFoundCallback, Action getDataFailedAction) {
    // Tests for a finished fetch, not for content: title data without entries is still kept, and
    // every lookup then ends in the not-found action.
    if (_titleData) {
        Log("Invoking downloaded_titleData key \"" + key + "\"..");
        // The failure action stays empty, as no request is made that could fail.
        answer({key, std::move(titleDataKeyCallback), std::move(keyNotFoundCallback), {}});
        return;
    }
    _waitingActions.push_back({key, std::move(titleDataKeyCallback), std::move(keyNotFoundCallback),
                               std::move(getDataFailedAction)});
    // As with the login, the lookup is queued before this check, so lookups for different keys
    // share one request. The flag is set before the request goes out, in case the answer comes
    // inside the call.
    if (_gettingTitleData) return;
    _gettingTitleData = true;
    std::weak_ptr<MyPlayFab> self = weak_from_this();
    apiGetTitleData(
        [self](const TitleData& titleData) {
            if (auto client = self.lock()) client->titleDataReceived(titleData);
        },
        [self] {
            if (auto client = self.lock()) client->titleDataFailed();
        });
}

void MyPlayFab::titleDataReceived(const TitleData& titleData) {
    // Stored before the queue runs, because answer reads it and a lookup made by one of the
    // actions can then be answered at once.
    _titleData = titleData;
    _gettingTitleData = false;
    std::vector<TitleDataWaiter> waiting = std::exchange(_waitingActions, {});
    for (const TitleDataWaiter& lookup : waiting) {
        Log("Invoking waiting_titleData key \"" + lookup.key + "\"..");
        GuardedCall::Run("[Playfab] title-data answer of \"" + lookup.key + "\"", [&] { answer(lookup); });
    }
}

void MyPlayFab::titleDataFailed() {
    // Cleared before the actions run, so a lookup made by one of them sends a new request instead
    // of joining the one that has ended.
    _gettingTitleData = false;
    std::vector<TitleDataWaiter> waiting = std::exchange(_waitingActions, {});
    for (const TitleDataWaiter& lookup : waiting) {
        GuardedCall::Run("[Playfab] title-data failure action of \"" + lookup.key + "\"", lookup.failed);
    }
}

void MyPlayFab::answer(const TitleDataWaiter& lookup) const {
    // Requires _titleData to be set; getTitleData checks it and titleDataReceived has just stored
    // it.
    const auto value = _titleData->find(lookup.key);
    if (value != _titleData->end()) {
        // A key with an empty value still counts as found.
        if (lookup.found) lookup.found(value->second);
    } else if (lookup.notFound) {
        lookup.notFound();
    }
}

// Names, statistics and leaderboards.

void MyPlayFab::UpdateDisplayName(const std::string& newDisplayName, Action successAction,
                                  Action failedAction, Action loginFailedCallback) {
    std::weak_ptr<MyPlayFab> self = weak_from_this();
    tryMethodWithLogin(
        "change display name to " + newDisplayName,
        [self, newDisplayName, success = std::move(successAction), failed = std::move(failedAction)] {
            if (auto client = self.lock()) client->apiChangeDisplayName(newDisplayName, success, failed);
        },
        std::move(loginFailedCallback));
}

void MyPlayFab::UpdateScore(const std::string& leaderboardKey, int32_t score, Action success, Action failed) {
    std::weak_ptr<MyPlayFab> self = weak_from_this();
    // `failed` is copied into the closure and passed again as the login-failure action. It must
    // not be moved into either, as the order in which arguments are evaluated is not fixed. A
    // score of 50 for key "wins" is described as "update 50 score to wins".
    tryMethodWithLogin(
        Format::Apply("update {0} score to {1}", score, leaderboardKey),
        [self, leaderboardKey, score, success = std::move(success), failed] {
            if (auto client = self.lock()) client->apiUpdateScore(leaderboardKey, score, success, failed);
        },
        failed);
}

void MyPlayFab::GetLeaderboard(const std::string& leaderboardKey, int32_t max, EntriesAction successAction,
                               Action failed) {
    std::weak_ptr<MyPlayFab> self = weak_from_this();
    tryMethodWithLogin(
        "GettingLeaderboard.." + LogUtils::LogKey(leaderboardKey),
        [self, leaderboardKey, max, success = std::move(successAction), failed] {
            if (auto client = self.lock()) client->apiGetLeaderboard(leaderboardKey, max, success, failed);
        },
        failed);
}

void MyPlayFab::GetLeaderboardAroundPlayer(const std::string& leaderboardKey, int32_t max,
                                           EntriesAction successAction, Action failed) {
    std::weak_ptr<MyPlayFab> self = weak_from_this();
    tryMethodWithLogin(
        "GettingLeaderboard.." + LogUtils::LogKey(leaderboardKey),
        [self, leaderboardKey, max, success = std::move(successAction), failed] {
            if (auto client = self.lock())
                client->apiGetLeaderboardAroundPlayer(leaderboardKey, max, success, failed);
        },
        failed);
}

// Nothing is kept here: unlike a title-data lookup, each call sends its own request once logged
// in.
void MyPlayFab::GetDisplayName(TextAction displayNameAciton, Action failed) {
    std::weak_ptr<MyPlayFab> self = weak_from_this();
    tryMethodWithLogin(
        "GettingDisplayname...",
        [self, success = std::move(displayNameAciton), failed] {
            if (auto client = self.lock()) client->apiGetDisplayName(success, failed);
        },
        failed);
}

// Hooks without a backend in this base.

void MyPlayFab::apiUpdateUserData(const TitleData&, Action, Action) {}
void MyPlayFab::apiGetUserData(const std::string&, TextAction, Action) {}
// With this body neither action is called, so a subclass has to override the hook for UpdateScore
// to report an outcome.
void MyPlayFab::apiUpdateScore(const std::string&, int32_t, Action, Action) {}
void MyPlayFab::apiGetLeaderboard(const std::string&, int32_t, EntriesAction, Action) {}
void MyPlayFab::apiGetLeaderboardAroundPlayer(const std::string&, int32_t, EntriesAction, Action) {}
