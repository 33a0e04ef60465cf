/*
 * Stands in for the online backend by holding calls until a test settles them. A call notes a text
 * in sent and waits in a queue: logins and title-data requests have queues of their own, and the
 * other calls share requests through add. The Succeed and Fail methods take the oldest entry of
 * their queue and run its callback on the spot. Answers come from the arguments or from the public
 * fields a test fills in, and failures carry the code ServiceUnavailable.
 */
#include "services/ScriptedBackend.h"

#include <stdexcept>
#include <utility>

namespace {

// Removes the entry before its callback runs, so a callback may send a new request without
// disturbing the one being answered. Settling a call that was not made throws, which shows up as a
// failing test and not as a silent no-op.
template <class List>
auto takeOldest(List& list, const char* what) {
    if (list.empty()) throw std::logic_error(std::string("no waiting ") + what);
    auto oldest = std::move(list.front());
    list.erase(list.begin());
    return oldest;
}

// Joins with commas and none at the ends: "a" and "b" give "a,b", and an empty list gives an empty
// text.
std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const auto& key : keys) text += (text.empty() ? "" : ",") + key;
    return text;
}

}  // namespace

void ScriptedBackend::SucceedLogin(const std::string& playerId) {
    Login login = takeOldest(logins, "login");
    // Set before the callback, so code that runs on success already finds the backend logged in.
    loggedIn_ = true;
    if (login.succeeded) login.succeeded(playerId);
}

// Leaves loggedIn_ as it was, so a failure after an earlier success does not log the player out.
void ScriptedBackend::FailLogin(const std::string& message) {
    Login login = takeOldest(logins, "login");
    if (login.failed) login.failed({Error::Code::ServiceUnavailable, message});
}

void ScriptedBackend::SucceedTitleData(const TitleData& titleData) {
    TitleDataRequest request = takeOldest(titleDataRequests, "title-data request");
    if (request.succeeded) request.succeeded(titleData);
}

void ScriptedBackend::FailTitleData(const std::string& message) {
    TitleDataRequest request = takeOldest(titleDataRequests, "title-data request");
    if (request.failed) request.failed({Error::Code::ServiceUnavailable, message});
}

void ScriptedBackend::SucceedRequest() {
    Request request = takeOldest(requests, "request");
    // Called without a check because the methods below pass add a lambda that tests the caller's
    // callback itself.
    request.succeed();
}

void ScriptedBackend::FailRequest(const std::string& message) {
    Request request = takeOldest(requests, "request");
    if (request.failed) request.failed({Error::Code::ServiceUnavailable, message});
}

// The text is recorded before the throw, so a test sees the attempt in sent although nothing is
// queued and neither callback will run. throwOn has to equal the whole text, such as "name:Bob".
void ScriptedBackend::add(std::string what, std::function<void()> succeed, Failed failed) {
    sent.push_back(what);
    if (what == throwOn) throw std::runtime_error("bang");
    requests.push_back({std::move(what), std::move(succeed), std::move(failed)});
}

// Does not go through add, so throwOn has no effect on logins or title data. The device id and the
// createAccount flag are kept in the queued entry, not in the sent text.
void ScriptedBackend::LoginWithDeviceId(const std::string& deviceId, bool createAccount,
                                        std::function<void(const std::string&)> succeeded, Failed failed) {
    sent.push_back("login");
    logins.push_back({deviceId, createAccount, std::move(succeeded), std::move(failed)});
}

void ScriptedBackend::GetTitleData(std::function<void(const TitleData&)> succeeded, Failed failed) {
    sent.push_back("titledata");
    titleDataRequests.push_back({std::move(succeeded), std::move(failed)});
}

// Echoes the requested name on success and leaves displayName alone, so a later profile still
// shows what the test set.
void ScriptedBackend::UpdateDisplayName(const std::string& name,
                                        std::function<void(const std::string&)> succeeded, Failed failed) {
    add(
        "name:" + name,
        [name, succeeded] {
            if (succeeded) succeeded(name);
        },
        std::move(failed));
}

// displayName is read when the request is settled, so a test can still change it while the request
// waits.
void ScriptedBackend::GetPlayerProfile(std::function<void(const engine::sdk::PlayerProfile&)> succeeded,
                                       Failed failed) {
    add(
        "profile",
        [this, succeeded] {
            if (succeeded) succeeded({"player", displayName});
        },
        std::move(failed));
}

// Records pairs as key=value, for example "userdata:coins=5". The data is not stored, so
// GetUserData will not return it.
void ScriptedBackend::UpdateUserData(const TitleData& data, Done succeeded, Failed failed) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : data) keys.push_back(key + "=" + value);
    add(
        "userdata:" + joined(keys),
        [succeeded] {
            if (succeeded) succeeded();
        },
        std::move(failed));
}

// Hands back the whole of userData whatever keys were asked for; the keys show up just in the sent
// text.
void ScriptedBackend::GetUserData(const std::vector<std::string>& keys,
                                  std::function<void(const TitleData&)> succeeded, Failed failed) {
    add(
        "getuserdata:" + joined(keys),
        [this, succeeded] {
            if (succeeded) succeeded(userData);
        },
        std::move(failed));
}

// Builds texts such as "stats:score=120", with commas between several updates.
void ScriptedBackend::UpdateStatistics(const std::vector<engine::sdk::StatisticUpdate>& updates,
                                       Done succeeded, Failed failed) {
    std::vector<std::string> texts;
    for (const auto& update : updates) texts.push_back(update.name + "=" + std::to_string(update.value));
    add(
        "stats:" + joined(texts),
        [succeeded] {
            if (succeeded) succeeded();
        },
        std::move(failed));
}

// The text holds the start position and the count: "top:score@0x10" asks for 10 rows from position
// 0. The answer is rows unchanged, with neither number applied.
void ScriptedBackend::GetLeaderboard(const std::string& statistic, int32_t startPosition, int32_t maxCount,
                                     std::function<void(const Rows&)> succeeded, Failed failed) {
    add(
        "top:" + statistic + "@" + std::to_string(startPosition) + "x" + std::to_string(maxCount),
        [this, succeeded] {
            if (succeeded) succeeded(rows);
        },
        std::move(failed));
}

// With no position to give, the count follows the name directly, as in "around:scorex10". Shares
// rows with GetLeaderboard, so a test that needs different answers must change rows between
// settling the two.
void ScriptedBackend::GetLeaderboardAroundPlayer(const std::string& statistic, int32_t maxCount,
                                                 std::function<void(const Rows&)> succeeded, Failed failed) {
    add(
        "around:" + statistic + "x" + std::to_string(maxCount),
        [this, succeeded] {
            if (succeeded) succeeded(rows);
        },
        std::move(failed));
}
