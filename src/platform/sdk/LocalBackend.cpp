/*
 * Answers the backend calls from local data: players live in one JSON object that is saved on
 * change, while title data and rivals are read from files. A call goes through respond, which
 * either fails it or runs its body at once. Bodies that need a login ask player for the current
 * record; those that change data check the arguments first and undo the change if the save fails.
 * Results and errors are posted to the main thread instead of being handed over inside the call.
 * Everything but title data needs a login, which counts only once its answer is delivered.
 */
#include "platform/sdk/LocalBackend.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "platform/sdk/Sha256.h"
#include "platform/sdk/StateFile.h"

namespace engine::sdk {

namespace {

constexpr int32_t kMaxRows = 100;

std::string statePath() {
    return Files::Combine(Files::persistentDataPath(), LocalBackend::kStateFileName);
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. The two bytes
// C3 A9 of "é" count as 1, since only C3 is counted.
size_t characterCount(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Runs `answer` on a later frame on the main thread.
void later(std::function<void()> answer) {
    MainThread::Post(std::move(answer));
}

// Runs `callback`, when there is one, with `values` on a later frame.
template <class Callback, class... Values>
void reply(Callback callback, Values... values) {
    // The task owns the callback and the values, because it runs after the locals and parameters
    // of the call are gone.
    later([callback = std::move(callback), ... values = std::move(values)] {
        if (callback) callback(values...);
    });
}

void fail(const IBackend::Failed& failed, BackendError::Code code, std::string message) {
    reply(failed, BackendError{code, std::move(message)});
}

bool validCount(int32_t maxCount) {
    return maxCount >= 1 && maxCount <= kMaxRows;
}

using Json = nlohmann::json;

// Iterating a JSON object this way visits its values, not its keys. An empty object passes, while
// a missing member arrives here as null and fails.
bool isObjectOf(const Json& json, bool (*entry)(const Json&)) {
    return json.is_object() && std::all_of(json.begin(), json.end(), entry);
}

bool isText(const Json& json) {
    return json.is_string();
}

bool usableStatistic(const Json& statistic) {
    if (!statistic.is_object()) return false;
    const Json value = statistic.value("value", Json());
    // The type test has to come first, as get would throw on text. The range test keeps out
    // numbers that the later get<int32_t> could not hold, such as 3000000000.
    return StateFile::IsInt64(value) && std::in_range<int32_t>(value.get<int64_t>()) &&
           StateFile::IsInt64(statistic.value("sequence", Json()));
}

// The device and display name may be missing but not of another type. The user data and statistics
// must be there, because the calls look them up without a default.
bool usablePlayer(const Json& player) {
    return player.is_object() && player.value("device", Json("")).is_string() &&
           player.value("displayName", Json("")).is_string() &&
           isObjectOf(player.value("userData", Json()), &isText) &&
           isObjectOf(player.value("statistics", Json()), &usableStatistic);
}

// The calls read these members without checking them again.
bool usableState(const Json& state) {
    return state.is_object() && StateFile::IsInt64(state.value("sequence", Json())) &&
           isObjectOf(state.value("players", Json()), &usablePlayer);
}

}  // namespace

const char* BackendErrorCodeName(BackendError::Code code) {
    switch (code) {
        case BackendError::Code::NotLoggedIn:
            return "NotLoggedIn";
        case BackendError::Code::AccountNotFound:
            return "AccountNotFound";
        case BackendError::Code::InvalidArgument:
            return "InvalidArgument";
        case BackendError::Code::ServiceUnavailable:
            return "ServiceUnavailable";
    }
    return "Unknown";
}

std::string BackendError::Report() const {
    return std::string(BackendErrorCodeName(code)) + ": " + message;
}

LocalBackend::LocalBackend()
    : titleDataFolder_(Resources::FullPath("titledata")), ids_(std::random_device{}()) {
    SetRivalsFile(Resources::FullPath("backend/rivals.json"));
    load();
}

void LocalBackend::SetRivalsFile(std::string file) {
    // Cleared first, so a file that is absent, unreadable or without a players array leaves no
    // rivals rather than the former ones.
    rivals_ = Json::array();
    if (!Files::Exists(file)) return;
    try {
        const Json rivals = json::ParseAs<Json>(Files::ReadAllText(file));
        if (rivals.contains("players") && rivals["players"].is_array()) rivals_ = rivals["players"];
    } catch (const std::exception& e) {
        Log::Error("[Backend] Ignoring the rivals in " + file + ": " + e.what());
    }
}

void LocalBackend::load() {
    // The empty state is complete in itself, so later code can rely on both members whether or not
    // a stored file replaces it.
    state_ = Json{{"sequence", 0}, {"players", Json::object()}};
    auto stored = StateFile::Read(statePath(), "[Backend]", &usableState);
    if (stored) state_ = std::move(*stored);
}

bool LocalBackend::save() {
    return StateFile::Write(statePath(), state_, "[Backend] Cannot store the players");
}

// Runs `answer` before returning, which is what lets the callers' lambdas capture their parameters
// by reference; holding it back would leave those references dangling. Only the callbacks wait for
// a later frame.
void LocalBackend::respond(Failed failed, std::function<void()> answer) {
    if (unavailable_) {
        fail(failed, BackendError::Code::ServiceUnavailable, "The backend cannot be reached");
        return;
    }
    answer();
}

LocalBackend::Json* LocalBackend::player(const Failed& failed) {
    if (playerId_.empty()) {
        fail(failed, BackendError::Code::NotLoggedIn, "No player is logged in");
        return nullptr;
    }
    // The id was set by a login that found or stored the record, so the lookup does not insert an
    // empty one. The pointer leads straight into state_: writes through it change the state that
    // the next save stores.
    return &state_["players"][playerId_];
}

std::string LocalBackend::newPlayerId() {
    for (;;) {
        char text[17];
        // 16 hexadecimal digits padded with zeros, plus the terminator, fill the 17 bytes: 255
        // gives 00000000000000FF. An id already taken is drawn again.
        std::snprintf(text, sizeof(text), "%016llX", static_cast<unsigned long long>(ids_()));
        if (!state_["players"].contains(text)) return text;
    }
}

void LocalBackend::LoginWithDeviceId(const std::string& deviceId, bool createAccount,
                                     std::function<void(const std::string& playerId)> succeeded,
                                     Failed failed) {
    respond(failed, [&] {
        if (deviceId.empty()) {
            fail(failed, BackendError::Code::InvalidArgument, "The device id is empty");
            return;
        }
        const std::string device = Sha256::Hex(deviceId);
        std::string id;
        for (const auto& [playerId, record] : state_["players"].items()) {
            if (record.value("device", "") == device) id = playerId;
        }
        if (id.empty()) {
            if (!createAccount) {
                fail(failed, BackendError::Code::AccountNotFound, "No player for this device");
                return;
            }
            id = newPlayerId();
            state_["players"][id] = Json{{"device", device},
                                         {"created", static_cast<int64_t>(Clock::NowUnixSeconds())},
                                         {"displayName", ""},
                                         {"userData", Json::object()},
                                         {"statistics", Json::object()}};
            // The account is reported only once it is stored; otherwise it is taken out again, so
            // that a retry starts from the same players.
            if (!save()) {
                state_["players"].erase(id);
                fail(failed, BackendError::Code::ServiceUnavailable, "The new player could not be stored");
                return;
            }
        }
        // The player is switched in the same task that reports success, so calls made before then
        // still see the former player or none. The shared pointer keeps the backend alive until
        // the task runs; it needs the object to be owned by a std::shared_ptr, or shared_from_this
        // throws.
        later([self = shared_from_this(), succeeded, id] {
            self->playerId_ = id;
            if (succeeded) succeeded(id);
        });
    });
}

void LocalBackend::GetTitleData(std::function<void(const std::map<std::string, std::string>&)> succeeded,
                                Failed failed) {
    respond(failed, [&] {
        std::map<std::string, std::string> data;
        if (Files::DirectoryExists(titleDataFolder_)) {
            for (const std::string& file : Files::ListFiles(titleDataFolder_)) {
                // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole path is
                // the name.
                const std::string name = file.substr(file.find_last_of('/') + 1);
                // More than 5 characters are needed for a key to remain: "a.json" gives "a", while
                // ".json" alone would give an empty key.
                if (name.size() <= 5 || !name.ends_with(".json")) continue;
                try {
                    data[name.substr(0, name.size() - 5)] = Files::ReadAllText(file);
                } catch (const std::exception& e) {
                    Log::Error(std::string("[Backend] Skipping title data: ") + e.what());
                }
            }
        }
        reply(succeeded, std::move(data));
    });
}

void LocalBackend::UpdateDisplayName(const std::string& displayName,
                                     std::function<void(const std::string& displayName)> succeeded,
                                     Failed failed) {
    respond(failed, [&] {
        Json* record = player(failed);
        if (record == nullptr) return;
        // The limit is on characters, not bytes: 25 two-byte letters take 50 bytes and still pass.
        const size_t length = characterCount(displayName);
        if (length < 3 || length > 25) {
            fail(failed, BackendError::Code::InvalidArgument, "A display name has 3 to 25 characters");
            return;
        }
        // Kept so that a failed save leaves the name in memory as it was before the call.
        const Json previous = (*record)["displayName"];
        (*record)["displayName"] = displayName;
        if (!save()) {
            (*record)["displayName"] = previous;
            fail(failed, BackendError::Code::ServiceUnavailable, "The display name could not be stored");
            return;
        }
        reply(succeeded, displayName);
    });
}

void LocalBackend::GetPlayerProfile(std::function<void(const PlayerProfile&)> succeeded, Failed failed) {
    respond(failed, [&] {
        const Json* record = player(failed);
        if (record == nullptr) return;
        reply(succeeded, PlayerProfile{playerId_, record->value("displayName", "")});
    });
}

void LocalBackend::UpdateUserData(const std::map<std::string, std::string>& data, Done succeeded,
                                  Failed failed) {
    respond(failed, [&] {
        Json* record = player(failed);
        if (record == nullptr) return;
        // All keys are checked before the first change, so a refused call leaves the data
        // untouched.
        for (const auto& [key, value] : data) {
            if (key.empty()) {
                fail(failed, BackendError::Code::InvalidArgument, "A user data key is empty");
                return;
            }
        }
        const Json previous = (*record)["userData"];
        for (const auto& [key, value] : data) {
            // An empty value removes the key: {"a": "1", "b": ""} sets a and drops b. Dropping a
            // key that is not there does nothing.
            if (value.empty()) {
                (*record)["userData"].erase(key);
            } else {
                (*record)["userData"][key] = value;
            }
        }
        if (!save()) {
            (*record)["userData"] = previous;
            fail(failed, BackendError::Code::ServiceUnavailable, "The user data could not be stored");
            return;
        }
        reply(succeeded);
    });
}

void LocalBackend::GetUserData(const std::vector<std::string>& keys,
                               std::function<void(const std::map<std::string, std::string>&)> succeeded,
                               Failed failed) {
    respond(failed, [&] {
        const Json* record = player(failed);
        if (record == nullptr) return;
        std::map<std::string, std::string> data;
        for (const auto& [key, value] : (*record)["userData"].items()) {
            // An empty list asks for all the data. A key that is asked for but not stored is left
            // out of the answer and is no error.
            if (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) data[key] = value;
        }
        reply(succeeded, std::move(data));
    });
}

void LocalBackend::UpdateStatistics(const std::vector<StatisticUpdate>& updates, Done succeeded,
                                    Failed failed) {
    respond(failed, [&] {
        Json* record = player(failed);
        if (record == nullptr) return;
        for (const auto& update : updates) {
            if (update.name.empty()) {
                fail(failed, BackendError::Code::InvalidArgument, "A statistic name is empty");
                return;
            }
        }
        // The whole record is copied, since one call can touch several statistics; the sequence is
        // put back along with it.
        const Json previous = *record;
        const int64_t sequence = state_["sequence"].get<int64_t>();
        // At the top of its range the count stands still: later values then tie and go by player id.
        const int64_t next = sequence < std::numeric_limits<int64_t>::max() ? sequence + 1 : sequence;
        // All changes of one call share one sequence. With the state at 7, a statistic going from
        // 10 to 12 is stored with 8 and the state moves to 8; if no value differs, it stays at 7.
        for (const auto& update : updates) {
            // For a new name this lookup adds a null entry, which fails the is_object test and is
            // then filled in.
            Json& statistic = (*record)["statistics"][update.name];
            // A value reached again keeps the place it was reached at first.
            if (statistic.is_object() && statistic["value"] == update.value) continue;
            // Only the current value is compared, so going from 10 to 12 and back to 10 takes a
            // new sequence, behind others who already stand at 10.
            statistic = Json{{"value", update.value}, {"sequence", next}};
            state_["sequence"] = next;
        }
        if (!save()) {
            *record = previous;
            state_["sequence"] = sequence;
            fail(failed, BackendError::Code::ServiceUnavailable, "The statistics could not be stored");
            return;
        }
        reply(succeeded);
    });
}

// Builds the full board anew on each call: rivals and players that have a value, sorted, then
// numbered from 0. With `withPlayer` the logged-in player gets a row even without a value, which
// GetLeaderboardAroundPlayer relies on.
std::vector<LeaderboardRow> LocalBackend::ranking(const std::string& statistic, bool withPlayer) const {
    struct Entry {
        std::string id;
        std::string name;
        int32_t value;
        int64_t sequence;  // rivals stood there before anyone
    };
    std::vector<Entry> entries;
    for (const auto& rival : rivals_) {
        const Json statistics = rival.value("statistics", Json::object());
        const auto found = statistics.find(statistic);
        // A rival's statistic is a bare integer, unlike a player's, which is an object with a
        // value and a sequence. Rivals without one are left off this board.
        if (found == statistics.end() || !found->is_number_integer()) continue;
        entries.push_back(
            {rival.value("playerId", ""), rival.value("displayName", ""), found->get<int32_t>(), 0});
    }
    bool playerListed = false;
    for (const auto& [id, record] : state_.at("players").items()) {
        const Json& statistics = record.at("statistics");
        const auto found = statistics.find(statistic);
        if (found == statistics.end()) continue;
        entries.push_back({id, record.value("displayName", ""), (*found)["value"].get<int32_t>(),
                           (*found)["sequence"].get<int64_t>()});
        playerListed = playerListed || id == playerId_;
    }
    // Higher values come first, equal ones go by the earlier sequence and then by the lower id.
    // Values 50 (sequence 9), 70 (sequence 12) and 50 (sequence 3) end as 70, 50 (sequence 3), 50
    // (sequence 9).
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.value != b.value) return a.value > b.value;
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        return a.id < b.id;
    });
    // Added after the sort, so a player without a value stands last with 0, whatever the others
    // have.
    if (withPlayer && !playerListed && !playerId_.empty()) {
        entries.push_back({playerId_, state_.at("players").at(playerId_).value("displayName", ""), 0, 0});
    }
    std::vector<LeaderboardRow> rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The position is just the index, so equal values still get positions of their own.
        rows.push_back({entries[i].id, entries[i].name, static_cast<int32_t>(i), entries[i].value});
    }
    return rows;
}

void LocalBackend::GetLeaderboard(const std::string& statistic, int32_t startPosition, int32_t maxCount,
                                  std::function<void(const std::vector<LeaderboardRow>&)> succeeded,
                                  Failed failed) {
    respond(failed, [&] {
        if (player(failed) == nullptr) return;
        if (!validCount(maxCount) || startPosition < 0) {
            fail(failed, BackendError::Code::InvalidArgument,
                 "Leaderboards give 1 to 100 rows from position 0 on");
            return;
        }
        std::vector<LeaderboardRow> rows = ranking(statistic, false);
        // Both ends are cut to the board: with 30 rows, start 25 and 10 asked for give rows 25 to
        // 29, and a start of 40 gives none. Negative starts are refused above, as the cast would
        // turn them into huge numbers.
        const size_t begin = std::min(rows.size(), static_cast<size_t>(startPosition));
        const size_t end = std::min(rows.size(), begin + static_cast<size_t>(maxCount));
        reply(succeeded, std::vector<LeaderboardRow>(rows.begin() + begin, rows.begin() + end));
    });
}

void LocalBackend::GetLeaderboardAroundPlayer(
    const std::string& statistic, int32_t maxCount,
    std::function<void(const std::vector<LeaderboardRow>&)> succeeded, Failed failed) {
    respond(failed, [&] {
        if (player(failed) == nullptr) return;
        if (!validCount(maxCount)) {
            fail(failed, BackendError::Code::InvalidArgument, "Leaderboards give 1 to 100 rows");
            return;
        }
        std::vector<LeaderboardRow> rows = ranking(statistic, true);
        // The search finds a row because `ranking` was told to include the player and the login
        // was checked above.
        const auto self = std::find_if(rows.begin(), rows.end(),
                                       [&](const auto& row) { return row.playerId == playerId_; });
        const int32_t index = static_cast<int32_t>(self - rows.begin());
        const int32_t total = static_cast<int32_t>(rows.size());
        // Puts the player in the middle, then slides the window back inside the board. With 20
        // rows and 5 asked for, index 10 gives 8 to 12, index 19 gives 15 to 19 and index 1 gives
        // 0 to 4. The max with 0 matters when the board has fewer rows than asked for: std::clamp
        // does not allow an upper bound below the lower one.
        const int32_t begin = std::clamp(index - maxCount / 2, 0, std::max(0, total - maxCount));
        const int32_t end = std::min(total, begin + maxCount);
        reply(succeeded, std::vector<LeaderboardRow>(rows.begin() + begin, rows.begin() + end));
    });
}

}  // namespace engine::sdk
