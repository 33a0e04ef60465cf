#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SingletonMono.h"
#include "liveops/events/LeaderboardData.h"
#include "liveops/events/LeaderboardResumeData.h"

// The leaderboard's singleton base: a log line in the leaderboard's colour.
class BaseLeaderboard : public SingletonMono<BaseLeaderboard> {
    ENGINE_TYPE_NAME(BaseLeaderboard)

public:
    // "[Leaderboard] " + text.
    static void Log(const std::string& text);
};

// The game's leaderboard: the word streak of a level grows with every target word and closes (its raw
// points into the all-time and the monthly score) at the first wrong word or at the win; the month is
// the UTC month of now + 1 hour. Scores are uploaded at start-up and after won levels once the tutorial
// has unlocked the leaderboard. Made by the game controller at start-up on a child object.
class TLLeaderboard : public BaseLeaderboard {
    ENGINE_TYPE_NAME(TLLeaderboard)

public:
    // The leaderboard as created by the game controller; null before.
    static TLLeaderboard* Instance() {
        return Exists() ? dynamic_cast<TLLeaderboard*>(BaseLeaderboard::Instance()) : nullptr;
    }
    // The statistics' cheat names in an editor or cheat build, or without the production backend.
    TLLeaderboard();

    // Splits the banned words at "," (empty pieces kept), checks the month, and uploads when unlocked.
    void Init(const std::string& bannedWordText);
    LeaderboardData& Data() const;
    int32_t GetScore() const { return Data().score; }
    bool IsFTUEAvailable() const;
    bool CanUploadScore() const { return IsFTUEAvailable(); }
    bool IsLeaderboardAvailable() const { return IsFTUEAvailable(); }
    // The word's points into the level's streak record.
    int32_t AddWord(LeaderboardResumeData& resumeData, const std::string& word);
    int32_t AddHiddenWord(LeaderboardResumeData& resumeData, const std::string& hiddenWord);
    // The open streak's multiplied score; the record is unchanged.
    int32_t CalculateCropsScore(const LeaderboardResumeData& resumeData) const;
    // The monthly check, then the streak's raw points into the scores at the level; the record's streak
    // starts again at 0. The save is the caller's.
    void ApplyStreak(LeaderboardResumeData& resumeData, int32_t iLevel);
    // The monthly check, then the four statistics to the backend (no answer awaited).
    void UploadScoreToLeaderboard();
    void SavePlayerData(const std::string& savingPurpose);
    const std::vector<std::string>& BannedWords() const { return _bannedWords; }

private:
    void checkResetMonthlyScore();

    std::vector<std::string> _bannedWords;
    std::string _leaderboardScoreKey = "leaderboard_score";
    std::string _leaderboardLevelIdKey = "leaderboard_level_id";
    std::string _monthlyScoreLeaderboardKey = "monthly_leaderboard_score";
    std::string _monthlyLevelIdLeaderboardKey = "monthly_leaderboard_level_id";
};
