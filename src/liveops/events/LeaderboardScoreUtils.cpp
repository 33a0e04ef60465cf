/*
 * Holds the arithmetic of the word streak and keeps no state of its own. Found words build up
 * points in the level's resume record, CalculateScore values the open streak without changing it,
 * and ApplyScoreAndResetStreakToData moves the raw points to the player's record and empties the
 * streak.
 */
#include "liveops/events/LeaderboardScoreUtils.h"

#include <algorithm>
#include <cmath>

#include "foundation/Format.h"
#include "foundation/MathUtils.h"

int32_t LeaderboardScoreUtils::HiddenWordPoints(const std::string& hiddenWord) {
    // Halves round up: 5 letters give 3 points, 4 give 2, and an empty word gives 0.
    return static_cast<int32_t>(std::ceil(static_cast<float>(hiddenWord.size()) * 0.5f));
}

// A streak of 5 gives ceil(2.5) = 3, then floor(4.5) = 4. Streaks 1 and 2 give 1, while 3 and 4
// give 3. Zero or a negative streak also ends at 1, so the multiplier never wipes out the score.
int32_t LeaderboardScoreUtils::StreakPoints(int32_t streak) {
    const auto multiplier =
        static_cast<int32_t>(std::floor(std::ceil(static_cast<float>(streak) * 0.5f) * 1.5f));
    return multiplier < 2 ? 1 : multiplier;
}

int32_t LeaderboardScoreUtils::CalculateScore(const LeaderboardResumeData& resumeData) {
    // Widened to 64 bits before multiplying, so the product cannot overflow before it is
    // saturated. A score of 12 with streak 5 gives 12 x 4 = 48.
    return MathUtils::Saturate(int64_t{streakScore(resumeData)} * StreakPoints(resumeData.streak));
}

int32_t LeaderboardScoreUtils::streakScore(const LeaderboardResumeData& resumeData) {
    // A negative score is no score (only an edited record holds one): a streak never takes points away.
    return std::max(resumeData.currentStreakScore, 0);
}

int32_t LeaderboardScoreUtils::ProceedCorrectWord(LeaderboardResumeData& resumeData,
                                                  const std::string& word) {
    const int32_t points = WordPoints(word);
    resumeData.currentStreakScore = MathUtils::SaturatingAdd(resumeData.currentStreakScore, points);
    resumeData.streak = MathUtils::SaturatingAdd(resumeData.streak, 1);
    return points;
}

int32_t LeaderboardScoreUtils::ProceedCorrectHiddenWord(LeaderboardResumeData& resumeData,
                                                        const std::string& hiddenWord) {
    // The streak count stays as it is, so a bonus word raises the score but not the multiplier.
    const int32_t points = HiddenWordPoints(hiddenWord);
    resumeData.currentStreakScore = MathUtils::SaturatingAdd(resumeData.currentStreakScore, points);
    return points;
}

int32_t LeaderboardScoreUtils::ApplyScoreAndResetStreakToData(LeaderboardData& data,
                                                              LeaderboardResumeData& resumeData,
                                                              int32_t iLevel) {
    // Taken before the reset below, which clears its source. Closing the same streak again
    // therefore adds 0.
    const int32_t added = streakScore(resumeData);
    data.iLevel = iLevel;
    data.score = MathUtils::SaturatingAdd(data.score, added);
    data.monthlyScore = MathUtils::SaturatingAdd(data.monthlyScore, added);
    resumeData.currentStreakScore = 0;
    resumeData.streak = 0;
    return added;
}

std::string LeaderboardScoreUtils::Format(const LeaderboardResumeData& resumeData, int32_t score,
                                          int32_t monthlyScore) {
    return Format::Apply("Score: {0}, Monthly: {1}, current: {2}, streak: {3}", score, monthlyScore,
                         resumeData.currentStreakScore, resumeData.streak);
}
