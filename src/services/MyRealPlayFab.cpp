/*
 * Turns the client's hooks into backend SDK requests, and the SDK's answers into the plain actions
 * that the base class works with. Failure callbacks reduce the SDK error to at most a log line
 * before the caller's action runs. Both leaderboard requests share one row conversion and one
 * failure callback. The hooks do not check the login themselves, and the leaderboard ones take the
 * player's id from the base class, which stores it when the login answers.
 */
#include "services/MyRealPlayFab.h"

#include <utility>

#include "foundation/Format.h"
#include "foundation/LogRedaction.h"
#include "foundation/LogUtils.h"
#include "platform/sdk/Backend.h"
#include "platform/sdk/SdkServices.h"

using engine::sdk::BackendError;

namespace {

// Looked up for each request, so no reference to the SDK object is held between requests.
engine::sdk::IBackend& backend() {
    return engine::sdk::SdkServices::Backend();
}

// The SDK's failure callback that only calls the action.
engine::sdk::IBackend::Failed calling(MyPlayFab::Action action) {
    // The error is dropped without a log line.
    return [action = std::move(action)](const BackendError&) {
        if (action) action();
    };
}

// Rows in the backend's order; `ownId` is the logged-in player's backend id.
void deliver(const MyPlayFab::EntriesAction& success, const std::string& ownId,
             const std::vector<engine::sdk::LeaderboardRow>& rows) {
    // Without a success action the rows are not converted at all.
    if (!success) return;
    std::vector<MyPlayFabLeaderboardEntry> entries;
    entries.reserve(rows.size());
    for (const auto& row : rows) {
        // The SDK's position counts from 0 and Rank from 1, so positions 0, 1 and 2 become ranks
        // 1, 2 and 3. Without a known own id no row is marked as the main player, not even one
        // whose id is empty.
        entries.push_back({row.displayName, row.playerId, row.position + 1, row.value,
                           !ownId.empty() && row.playerId == ownId});
    }
    // An answer without rows is still a success and delivers an empty list.
    success(entries);
}

engine::sdk::IBackend::Failed leaderboardFailed(MyPlayFab::Action failed) {
    return [failed = std::move(failed)](const BackendError& error) {
        // Logged before the action is checked, so the failure leaves a line even when the caller
        // passed no action.
        MyPlayFab::Log("Get leaderboard failed: " + LogRedaction::Redact(error.message));
        if (failed) failed();
    };
}

}  // namespace

void MyRealPlayFab::apiGetTitleData(std::function<void(const TitleData&)> titleDataCallback,
                                    Action getDataFailedAction) {
    // The success callback goes to the SDK unwrapped and without an empty check; getTitleData in
    // the base class passes one that is set.
    backend().GetTitleData(std::move(titleDataCallback),
                           [failed = std::move(getDataFailedAction)](const BackendError& error) {
                               Log("Error getting title data: " + LogRedaction::Redact(error.Report()));
                               if (failed) failed();
                           });
}

void MyRealPlayFab::apiChangeDisplayName(const std::string& newDisplayName, Action successAction,
                                         Action failedAction) {
    backend().UpdateDisplayName(
        newDisplayName,
        [success = std::move(successAction)](const std::string&) {
            // The string in the SDK's answer is ignored, so the caller learns that the change
            // succeeded but not which name was stored.
            if (success) success();
        },
        calling(std::move(failedAction)));
}

void MyRealPlayFab::apiGetDisplayName(TextAction successAction, Action failedAction) {
    backend().GetPlayerProfile(
        [success = std::move(successAction)](const engine::sdk::PlayerProfile& profile) {
            // A player without a name is a success with an empty string, not a failure.
            if (success) success(profile.displayName);
        },
        calling(std::move(failedAction)));
}

void MyRealPlayFab::apiUpdateUserData(const TitleData& data, Action successAction, Action failedAction) {
    // Only the failure action needs an adapter, to drop the error argument.
    backend().UpdateUserData(data, std::move(successAction), calling(std::move(failedAction)));
}

void MyRealPlayFab::apiGetUserData(const std::string& key, TextAction successAction, Action failedAction) {
    // Asks for a single key. An answer that lacks it counts as a failure, so failedAction is
    // copied into both callbacks; a caller cannot tell a missing key from a failed request, though
    // only the latter is logged.
    backend().GetUserData(
        {key},
        [key, success = std::move(successAction), failedAction](const TitleData& data) {
            const auto value = data.find(key);
            if (value != data.end()) {
                if (success) success(value->second);
            } else if (failedAction) {
                failedAction();
            }
        },
        [failedAction](const BackendError& error) {
            Log("apiGetUserData failed: " + LogRedaction::Redact(error.message));
            if (failedAction) failedAction();
        });
}

void MyRealPlayFab::apiUpdateScore(const std::string& leaderboardKey, int32_t score, Action success,
                                   Action failed) {
    // Sends a list of one statistic. The score goes out as given, with no comparison to an earlier
    // one here.
    backend().UpdateStatistics(
        {{leaderboardKey, score}},
        [leaderboardKey, score, success = std::move(success)] {
            Log("Submitted " + Format::ToText(score) + " to " + LogUtils::LogKey(leaderboardKey));
            if (success) success();
        },
        [leaderboardKey, score, failed = std::move(failed)](const BackendError&) {
            // The line names the leaderboard and the value but not the cause, since the error is
            // unused.
            Log(Format::Apply("Submit failed {0} value {1}", LogUtils::LogKey(leaderboardKey), score));
            if (failed) failed();
        });
}

void MyRealPlayFab::apiGetLeaderboard(const std::string& leaderboardKey, int32_t max,
                                      EntriesAction successAction, Action failed) {
    // Starts at position 0, the top. The own id is copied when the request is sent, so the answer
    // is matched against the player of that moment and the callback needs no access to the client.
    backend().GetLeaderboard(
        leaderboardKey, 0, max,
        [ownId = PlayFabId().value_or(""), success = std::move(successAction)](
            const std::vector<engine::sdk::LeaderboardRow>& rows) { deliver(success, ownId, rows); },
        leaderboardFailed(std::move(failed)));
}

// The answer takes the same path as the full leaderboard: a row at position 41 arrives as rank 42,
// in a list, and is marked as the main player by comparing ids rather than by assumption.
void MyRealPlayFab::apiGetLeaderboardAroundPlayer(const std::string& leaderboardKey, int32_t,
                                                  EntriesAction successAction, Action failed) {
    // The player's own row only, whatever the caller asked for.
    backend().GetLeaderboardAroundPlayer(
        leaderboardKey, 1,
        [ownId = PlayFabId().value_or(""), success = std::move(successAction)](
            const std::vector<engine::sdk::LeaderboardRow>& rows) { deliver(success, ownId, rows); },
        leaderboardFailed(std::move(failed)));
}
