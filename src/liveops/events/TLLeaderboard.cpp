/*
 * Keeps the player's leaderboard points and sends them to the backend. Words go into a level's
 * resume record, ApplyStreak moves the closed streak into the player record, and
 * UploadScoreToLeaderboard sends what that record holds. The month is checked before points are
 * added or sent, so monthlyScore belongs to the month in monthlyDate. Nearly all of it works on
 * the record owned by GameController, which must exist first.
 */
#include "liveops/events/TLLeaderboard.h"

#include "foundation/ColorUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/PlatformUtils.h"
#include "game/core/GameController.h"
#include "game/screens/CheatCore.h"
#include "game/screens/TLFTUEController.h"
#include "liveops/events/LeaderboardScoreUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "services/MyPlayFab.h"

ENGINE_REGISTER_COMPONENT(TLLeaderboard);

void BaseLeaderboard::Log(const std::string& text) {
    LogUtils::Log("[Leaderboard] " + text, ColorUtils::darkLess_yellow());
}

TLLeaderboard::TLLeaderboard() {
    // Editor runs, cheats and non-production remotes get suffixed keys, which keeps their scores
    // apart from the production leaderboards. Done on construction, before any upload can use the
    // keys.
    if (PlatformUtils::IS_EDITOR || CheatCore::CHEAT || !PlatformUtils::REMOTE_PROD) {
        for (std::string* key : {&_leaderboardScoreKey, &_leaderboardLevelIdKey, &_monthlyScoreLeaderboardKey,
                                 &_monthlyLevelIdLeaderboardKey})
            *key += "_cheat";
    }
}

// Replaces the banned words with the comma-separated items of the text, then brings the month up
// to date. Items are kept exactly as written, spaces and empty ones included: "a,,b" gives "a", ""
// and "b".
void TLLeaderboard::Init(const std::string& bannedWordText) {
    _bannedWords.clear();
    size_t start = 0;
    for (;;) {
        const size_t comma = bannedWordText.find(',', start);
        _bannedWords.push_back(
            bannedWordText.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Needed although the upload checks too, because the upload is skipped while the leaderboard
    // is not yet available to the player.
    checkResetMonthlyScore();
    if (IsFTUEAvailable()) UploadScoreToLeaderboard();
}

// A reference into the live player record, so writes through it change the record directly.
LeaderboardData& TLLeaderboard::Data() const {
    return GameController::Instance()->PlayerData().leaderboardData;
}

bool TLLeaderboard::IsFTUEAvailable() const {
    const TLFTUEController* ftue = TLFTUEController::Instance();
    return ftue && ftue->IsLeaderboardAvailable();
}

int32_t TLLeaderboard::AddWord(LeaderboardResumeData& resumeData, const std::string& word) {
    return LeaderboardScoreUtils::ProceedCorrectWord(resumeData, word);
}

int32_t TLLeaderboard::AddHiddenWord(LeaderboardResumeData& resumeData, const std::string& hiddenWord) {
    return LeaderboardScoreUtils::ProceedCorrectHiddenWord(resumeData, hiddenWord);
}

int32_t TLLeaderboard::CalculateCropsScore(const LeaderboardResumeData& resumeData) const {
    return LeaderboardScoreUtils::CalculateScore(resumeData);
}

void TLLeaderboard::ApplyStreak(LeaderboardResumeData& resumeData, int32_t iLevel) {
    // Must come before the points are added: a reset after that would wipe points just earned in
    // the new month.
    checkResetMonthlyScore();
    LeaderboardData& data = Data();
    const int32_t added = LeaderboardScoreUtils::ApplyScoreAndResetStreakToData(data, resumeData, iLevel);
    // The streak is already reset here, so the line shows current and streak as 0; the points it
    // brought are in `added`. Only the month reset saves the record in this method, not the added
    // points.
    Log(LeaderboardScoreUtils::Format(resumeData, data.score, data.monthlyScore) +
        ", reseting streak, add score: " + std::to_string(added));
}

void TLLeaderboard::checkResetMonthlyScore() {
    // The clock runs one hour ahead, so a new month starts at 23:00 UTC on the last day: 31
    // January 23:30 counts as 1 February 00:30.
    const MyDate shifted = GameController::Instance()->Now().AddHours(1);
    LeaderboardData& data = Data();
    if (data.monthlyDate.IsSameUTCMonth(shifted)) return;
    // The shifted time is stored, not the real one. Otherwise each check in that last hour would
    // see a different month and clear the score again.
    data.monthlyDate = shifted;
    data.monthlyScore = 0;
    SavePlayerData("Reset monthly score");
}

void TLLeaderboard::UploadScoreToLeaderboard() {
    checkResetMonthlyScore();
    Log("Uploading score..." + LogUtils::LogKey(_leaderboardScoreKey) +
        LogUtils::LogKey(_leaderboardLevelIdKey) + LogUtils::LogKey(_monthlyScoreLeaderboardKey));
    const LeaderboardData& data = Data();
    const engine::Ref<TLLeaderboard> self = this;
    // Builds the callback that logs an update. It owns copies of the text and key, since it may
    // run after this method returns, and the member pointer picks the field to print. The value is
    // read when the callback runs, so it can be newer than the one sent.
    const auto logged = [self](std::string text, const std::string& key, int32_t LeaderboardData::*field) {
        return [self, text = std::move(text), key, field] {
            if (!self) return;
            Log(Format::Apply(text, self->Data().*field) + LogUtils::LogKey(key));
        };
    };
    MyPlayFab& backend = MyPlayFab::Instance();
    backend.UpdateScore(_leaderboardScoreKey, data.score,
                        logged("Updated {0} score to ", _leaderboardScoreKey, &LeaderboardData::score),
                        nullptr);
    backend.UpdateScore(_leaderboardLevelIdKey, data.iLevel,
                        logged("Updated levelId {0} to ", _leaderboardLevelIdKey, &LeaderboardData::iLevel),
                        nullptr);
    backend.UpdateScore(
        _monthlyScoreLeaderboardKey, data.monthlyScore,
        logged("Updated {0} score to ", _monthlyScoreLeaderboardKey, &LeaderboardData::monthlyScore),
        nullptr);
    // The monthly level key gets the same iLevel as the all-time one, as the record holds no
    // separate level for the month.
    backend.UpdateScore(
        _monthlyLevelIdLeaderboardKey, data.iLevel,
        logged("Updated levle {0} to ", _monthlyLevelIdLeaderboardKey, &LeaderboardData::iLevel), nullptr);
}

void TLLeaderboard::SavePlayerData(const std::string& savingPurpose) {
    GameController::Instance()->SavePlayerData(savingPurpose);
}
