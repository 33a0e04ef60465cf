#include "liveops/events/LeaderboardScoreUtils.h"

#include <cmath>

#include "foundation/Format.h"

int32_t LeaderboardScoreUtils::HiddenWordPoints(const std::string& hiddenWord) {
    return static_cast<int32_t>(std::ceil(static_cast<float>(hiddenWord.size()) * 0.5f));
}

int32_t LeaderboardScoreUtils::StreakPoints(int32_t streak) {
    const auto multiplier =
        static_cast<int32_t>(std::floor(std::ceil(static_cast<float>(streak) * 0.5f) * 1.5f));
    return multiplier < 2 ? 1 : multiplier;
}

int32_t LeaderboardScoreUtils::CalculateScore(const LeaderboardResumeData& resumeData) {
    return resumeData.currentStreakScore * StreakPoints(resumeData.streak);
}

int32_t LeaderboardScoreUtils::ProceedCorrectWord(LeaderboardResumeData& resumeData,
                                                  const std::string& word) {
    const int32_t points = WordPoints(word);
    resumeData.currentStreakScore += points;
    ++resumeData.streak;
    return points;
}

int32_t LeaderboardScoreUtils::ProceedCorrectHiddenWord(LeaderboardResumeData& resumeData,
                                                        const std::string& hiddenWord) {
    const int32_t points = HiddenWordPoints(hiddenWord);
    resumeData.currentStreakScore += points;
    return points;
}

int32_t LeaderboardScoreUtils::ApplyScoreAndResetStreakToData(LeaderboardData& data,
                                                              LeaderboardResumeData& resumeData,
                                                              int32_t iLevel) {
    const int32_t added = resumeData.currentStreakScore;
    data.iLevel = iLevel;
    data.score += added;
    data.monthlyScore += added;
    resumeData.currentStreakScore = 0;
    resumeData.streak = 0;
    return added;
}

std::string LeaderboardScoreUtils::Format(const LeaderboardResumeData& resumeData, int32_t score,
                                          int32_t monthlyScore) {
    return Format::Apply("Score: {0}, Monthly: {1}, current: {2}, streak: {3}", score, monthlyScore,
                         resumeData.currentStreakScore, resumeData.streak);
}
