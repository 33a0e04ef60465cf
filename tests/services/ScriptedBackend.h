#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/Backend.h"

// A backend service whose answers the test gives: every request waits in its list until the test
// answers it (in request order), so a test decides what happens and when.
class ScriptedBackend : public engine::sdk::IBackend {
public:
    using Error = engine::sdk::BackendError;
    using TitleData = std::map<std::string, std::string>;
    using Rows = std::vector<engine::sdk::LeaderboardRow>;

    struct Login {
        std::string deviceId;
        bool createAccount;
        std::function<void(const std::string&)> succeeded;
        Failed failed;
    };
    struct TitleDataRequest {
        std::function<void(const TitleData&)> succeeded;
        Failed failed;
    };
    // Any other request: what it asked for and how to answer it.
    struct Request {
        std::string what;               // "name:<name>", "profile", "userdata:<keys>", "getuserdata:<keys>",
                                        // "stats:<name>=<value>", "top:<statistic>@<start>x<count>",
                                        // "around:<statistic>x<count>"
        std::function<void()> succeed;  // answers with the reply set for it (below)
        Failed failed;
    };

    // Answers the oldest waiting login.
    void SucceedLogin(const std::string& playerId);
    void FailLogin(const std::string& message = "no network");
    void SucceedTitleData(const TitleData& titleData);
    void FailTitleData(const std::string& message = "service down");
    void SucceedRequest();
    void FailRequest(const std::string& message = "service down");

    // The replies SucceedRequest hands to the next profile, user-data and leaderboard requests.
    std::string displayName;
    TitleData userData;
    Rows rows;

    std::vector<Login> logins;
    std::vector<TitleDataRequest> titleDataRequests;
    std::vector<Request> requests;
    // A request (Request::what) for which the call itself throws "bang", as a broken SDK might.
    std::string throwOn;
    // Every request ever sent, in order (also the answered ones): "login", "titledata", Request::what.
    std::vector<std::string> sent;

    void LoginWithDeviceId(const std::string& deviceId, bool createAccount,
                           std::function<void(const std::string& playerId)> succeeded,
                           Failed failed) override;
    bool IsLoggedIn() const override { return loggedIn_; }
    void GetTitleData(std::function<void(const TitleData&)> succeeded, Failed failed) override;
    void UpdateDisplayName(const std::string& name, std::function<void(const std::string&)> succeeded,
                           Failed failed) override;
    void GetPlayerProfile(std::function<void(const engine::sdk::PlayerProfile&)> succeeded,
                          Failed failed) override;
    void UpdateUserData(const TitleData& data, Done succeeded, Failed failed) override;
    void GetUserData(const std::vector<std::string>& keys, std::function<void(const TitleData&)> succeeded,
                     Failed failed) override;
    void UpdateStatistics(const std::vector<engine::sdk::StatisticUpdate>& updates, Done succeeded,
                          Failed failed) override;
    void GetLeaderboard(const std::string& statistic, int32_t startPosition, int32_t maxCount,
                        std::function<void(const Rows&)> succeeded, Failed failed) override;
    void GetLeaderboardAroundPlayer(const std::string& statistic, int32_t maxCount,
                                    std::function<void(const Rows&)> succeeded, Failed failed) override;

private:
    void add(std::string what, std::function<void()> succeed, Failed failed);
    bool loggedIn_ = false;
};
