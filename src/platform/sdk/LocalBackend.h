#pragma once

#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/sdk/Backend.h"

namespace engine::sdk {

// The embedded backend. Players, their display names, user data and statistics live in
// "backend.json" in the data folder, written (atomically) after every change, so they outlive the run;
// a file it cannot use is moved aside (StateFile) and the backend starts empty.
// A device is found by the SHA-256 of its id; the id itself is stored nowhere. Title data is served
// from resources/titledata/: each "<key>.json" file is one key, its text the value. The players of
// resources/backend/rivals.json stand on every leaderboard beside the real ones.
class LocalBackend : public IBackend, public std::enable_shared_from_this<LocalBackend> {
public:
    static constexpr const char* kStateFileName = "backend.json";

    LocalBackend();

    void LoginWithDeviceId(const std::string& deviceId, bool createAccount,
                           std::function<void(const std::string& playerId)> succeeded,
                           Failed failed) override;
    bool IsLoggedIn() const override { return !playerId_.empty(); }
    void GetTitleData(std::function<void(const std::map<std::string, std::string>&)> succeeded,
                      Failed failed) override;
    void UpdateDisplayName(const std::string& displayName,
                           std::function<void(const std::string& displayName)> succeeded,
                           Failed failed) override;
    void GetPlayerProfile(std::function<void(const PlayerProfile&)> succeeded, Failed failed) override;
    void UpdateUserData(const std::map<std::string, std::string>& data, Done succeeded,
                        Failed failed) override;
    void GetUserData(const std::vector<std::string>& keys,
                     std::function<void(const std::map<std::string, std::string>&)> succeeded,
                     Failed failed) override;
    void UpdateStatistics(const std::vector<StatisticUpdate>& updates, Done succeeded,
                          Failed failed) override;
    void GetLeaderboard(const std::string& statistic, int32_t startPosition, int32_t maxCount,
                        std::function<void(const std::vector<LeaderboardRow>&)> succeeded,
                        Failed failed) override;
    void GetLeaderboardAroundPlayer(const std::string& statistic, int32_t maxCount,
                                    std::function<void(const std::vector<LeaderboardRow>&)> succeeded,
                                    Failed failed) override;

    // Folders and files it reads; the resources unless set.
    void SetTitleDataFolder(std::string folder) { titleDataFolder_ = std::move(folder); }
    void SetRivalsFile(std::string file);
    // While unavailable every call fails with ServiceUnavailable, as when the service cannot be reached.
    void SetUnavailable(bool unavailable) { unavailable_ = unavailable; }

private:
    using Json = nlohmann::json;

    void load();
    // Writes the state; false (and a log line) when it could not be stored.
    bool save();
    // Answers on the next frame: `answer` runs then, unless the service is unavailable.
    void respond(Failed failed, std::function<void()> answer);
    // The logged-in player's record; null (and `failed` told on the next frame) when nobody is.
    Json* player(const Failed& failed);
    std::vector<LeaderboardRow> ranking(const std::string& statistic, bool withPlayer) const;
    std::string newPlayerId();

    std::string titleDataFolder_;
    Json state_;
    Json rivals_ = Json::array();
    std::string playerId_;  // the logged-in player, from the login's answer on; empty before
    bool unavailable_ = false;
    std::mt19937_64 ids_;
};

}  // namespace engine::sdk
