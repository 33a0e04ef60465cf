#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::sdk {

struct BackendError {
    enum class Code {
        NotLoggedIn,         // the call needs a logged-in player
        AccountNotFound,     // no player for the device, and creating one was not asked for
        InvalidArgument,     // a name, key or count the service does not take
        ServiceUnavailable,  // the service cannot be reached or could not store the change
    };
    Code code;
    std::string message;

    // "<code name>: <message>", the text a caller logs.
    std::string Report() const;
};
const char* BackendErrorCodeName(BackendError::Code code);

struct PlayerProfile {
    std::string playerId;
    std::string displayName;  // empty until one is set
};

struct StatisticUpdate {
    std::string name;
    int32_t value;
};

struct LeaderboardRow {
    std::string playerId;
    std::string displayName;
    int32_t position;  // 0-based place on the whole leaderboard
    int32_t value;
};

// The backend service: device login, title data, display names, user data, statistics and their
// leaderboards. Every answer comes on the main thread on a later frame, never inside the call; exactly
// one of the two callbacks runs (either may be empty). Calls other than the login and the title data
// need a logged-in player (else NotLoggedIn). Main thread only.
class IBackend {
public:
    using Failed = std::function<void(const BackendError&)>;
    using Done = std::function<void()>;

    virtual ~IBackend() = default;

    // Logs the device's player in, creating one first when `createAccount` is true and the device has
    // none. The answer is the player's backend id.
    virtual void LoginWithDeviceId(const std::string& deviceId, bool createAccount,
                                   std::function<void(const std::string& playerId)> succeeded,
                                   Failed failed) = 0;
    virtual bool IsLoggedIn() const = 0;
    // The whole title data: key to value text.
    virtual void GetTitleData(std::function<void(const std::map<std::string, std::string>&)> succeeded,
                              Failed failed) = 0;

    // 3 to 25 characters. The answer is the name as stored.
    virtual void UpdateDisplayName(const std::string& displayName,
                                   std::function<void(const std::string& displayName)> succeeded,
                                   Failed failed) = 0;
    virtual void GetPlayerProfile(std::function<void(const PlayerProfile&)> succeeded, Failed failed) = 0;

    // Sets the given keys of the player's data; an empty value removes its key.
    virtual void UpdateUserData(const std::map<std::string, std::string>& data, Done succeeded,
                                Failed failed) = 0;
    // The values of the given keys the player has (all of them for no keys).
    virtual void GetUserData(const std::vector<std::string>& keys,
                             std::function<void(const std::map<std::string, std::string>&)> succeeded,
                             Failed failed) = 0;

    // Each statistic keeps the last value sent.
    virtual void UpdateStatistics(const std::vector<StatisticUpdate>& updates, Done succeeded,
                                  Failed failed) = 0;
    // Rows from `startPosition` on, at most `maxCount` (1 to 100), highest value first; equal values
    // keep the order in which they were reached.
    virtual void GetLeaderboard(const std::string& statistic, int32_t startPosition, int32_t maxCount,
                                std::function<void(const std::vector<LeaderboardRow>&)> succeeded,
                                Failed failed) = 0;
    // At most `maxCount` rows (1 to 100) around the logged-in player's, the player's included. A player
    // without a value for the statistic stands below everyone with value 0.
    virtual void GetLeaderboardAroundPlayer(const std::string& statistic, int32_t maxCount,
                                            std::function<void(const std::vector<LeaderboardRow>&)> succeeded,
                                            Failed failed) = 0;
};

}  // namespace engine::sdk
