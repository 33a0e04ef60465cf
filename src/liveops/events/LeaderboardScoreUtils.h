#pragma once

#include <cstdint>
#include <string>

#include "liveops/events/LeaderboardData.h"
#include "liveops/events/LeaderboardResumeData.h"

// The leaderboard's point rules. Scores and streaks stop at the largest 32-bit value (a hand-edited
// record may already hold it), and a negative streak score counts as none.
class LeaderboardScoreUtils {
public:
    // A target word is worth its length; a bonus word ceil(length x 0.5).
    static int32_t WordPoints(const std::string& word) { return static_cast<int32_t>(word.size()); }
    static int32_t HiddenWordPoints(const std::string& hiddenWord);
    // The streak multiplier: floor(ceil(streak x 0.5) x 1.5), a multiplier below 2 counting as 1.
    static int32_t StreakPoints(int32_t streak);
    // The open streak's multiplied score.
    static int32_t CalculateScore(const LeaderboardResumeData& resumeData);
    // Adds the word to the streak (its points and one more word); the points.
    static int32_t ProceedCorrectWord(LeaderboardResumeData& resumeData, const std::string& word);
    // Adds a bonus word's points to the streak (not its length); the points.
    static int32_t ProceedCorrectHiddenWord(LeaderboardResumeData& resumeData, const std::string& hiddenWord);
    // Closes the streak into the record (raw points, no multiplier) at the level; the points added.
    static int32_t ApplyScoreAndResetStreakToData(LeaderboardData& data, LeaderboardResumeData& resumeData,
                                                  int32_t iLevel);
    // "Score: {0}, Monthly: {1}, current: {2}, streak: {3}".
    static std::string Format(const LeaderboardResumeData& resumeData, int32_t score, int32_t monthlyScore);

private:
    // The open streak's raw points, never below 0.
    static int32_t streakScore(const LeaderboardResumeData& resumeData);
};
