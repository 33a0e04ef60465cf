/*
 * Derives the word-score table from the configuration's "length-score" texts and answers queries
 * about scores and word lengths. Init must run before GetScoreOfWord, which reads the derived
 * table; the length getters parse their "min-max" text on each call and do not depend on Init.
 */
#include "game/core/DailyChallengeConfig.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"

namespace {

constexpr int32_t kLongestWord = 32;

// "a-b" as two integers; anything else throws std::invalid_argument.
std::pair<int32_t, int32_t> splitPair(std::string_view text) {
    // Searching from position 1 lets the first number be negative: "-3-5" splits at position 2
    // into -3 and 5, and "3--5" gives 3 and -5.
    const size_t dash = text.find('-', 1);  // a first "-" would be a sign
    if (dash == std::string_view::npos)
        throw std::invalid_argument("\"" + std::string(text) + "\" is not two integers joined by \"-\"");
    return {StringUtils::ParseInt(text.substr(0, dash)), StringUtils::ParseInt(text.substr(dash + 1))};
}

}  // namespace

DailyChallengeConfig& DailyChallengeConfig::Init() {
    // Cleared first, so a repeated Init keeps no scores from entries that are gone.
    scoresOfWordsDict.clear();
    for (const std::string& entry : scoresOfWords) {
        const auto [length, score] = splitPair(entry);
        scoresOfWordsDict[length] = score;
    }
    // A set, so overlapping ranges such as "3-5" and "4-6" name a missing length once, in
    // ascending order.
    std::set<int32_t> missing;
    for (const std::string& range : wordLengths) {
        const auto [min, max] = splitPair(range);
        // No wheel has more letters than kLongestWord, so longer lengths cannot be typed.
        for (int32_t length = std::max(min, 1); length <= std::min(max, kLongestWord); ++length) {
            if (!scoresOfWordsDict.contains(length)) missing.insert(length);
        }
    }
    if (!missing.empty()) {
        LogUtils::LogError(
            "[DailyChallenge] Word lengths without a score in the configuration (they score 0): " +
            ListUtils::ToOneLineString(missing, ", "));
    }
    return *this;
}

int32_t DailyChallengeConfig::GetScoreOfWord(int32_t wordLength) const {
    const auto found = scoresOfWordsDict.find(wordLength);
    return found == scoresOfWordsDict.end() ? 0 : found->second;
}

int32_t DailyChallengeConfig::MinWordLength(int32_t iLevel) const {
    return splitPair(ListUtils::Get(wordLengths, iLevel)).first;
}

int32_t DailyChallengeConfig::MaxWordLength(int32_t iLevel) const {
    return splitPair(ListUtils::Get(wordLengths, iLevel)).second;
}
