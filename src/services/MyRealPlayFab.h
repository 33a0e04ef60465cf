#pragma once

#include "services/MyPlayFab.h"

// The backend client over the backend SDK (SdkServices::Backend): every request the game sends and
// what it reads from the answers. The login is left to the device's variant.
class MyRealPlayFab : public MyPlayFab {
protected:
    void apiGetTitleData(std::function<void(const TitleData&)> titleDataCallback,
                         Action getDataFailedAction) override;
    void apiChangeDisplayName(const std::string& newDisplayName, Action successAction,
                              Action failedAction) override;
    void apiGetDisplayName(TextAction successAction, Action failedAction) override;
    void apiUpdateUserData(const TitleData& data, Action successAction, Action failedAction) override;
    void apiGetUserData(const std::string& key, TextAction successAction, Action failedAction) override;
    void apiUpdateScore(const std::string& leaderboardKey, int32_t score, Action success,
                        Action failed) override;
    void apiGetLeaderboard(const std::string& leaderboardKey, int32_t max, EntriesAction successAction,
                           Action failed) override;
    void apiGetLeaderboardAroundPlayer(const std::string& leaderboardKey, int32_t max,
                                       EntriesAction successAction, Action failed) override;
};
