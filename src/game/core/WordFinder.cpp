/*
 * Picks the listed words that a set of letters can spell by comparing character counts: one table
 * for the letters, and one for the current word that is cleared again after each word tested.
 */
#include "game/core/WordFinder.h"

#include <array>

#include "foundation/StringUtils.h"

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::vector<std::string> WordFinder::word_finder(std::string_view letters,
                                                 const std::vector<std::string>& words, int32_t min,
                                                 int32_t max) {
    std::array<int32_t, 256> available{};
    for (char c : letters) ++available[static_cast<unsigned char>(lower(c))];
    std::vector<std::string> found;
    std::array<int32_t, 256> used{};
    for (const std::string& word : words) {
        const int32_t length = static_cast<int32_t>(word.size());
        if (length < min || length > max) continue;
        size_t i = 0;
        for (; i < word.size(); ++i) {
            const auto c = static_cast<unsigned char>(lower(word[i]));
            // The count goes up before the test, so with letters "ale" the word "all" stops at i =
            // 2 with 2 used against 1 available; the clearing below therefore includes position i.
            if (++used[c] > available[c]) break;
        }
        const bool spelled = i == word.size();
        // Undo the counts of this word only, so the next word starts from zero without a full reset.
        for (size_t j = 0; j < word.size() && j <= i; ++j)
            used[static_cast<unsigned char>(lower(word[j]))] = 0;
        if (spelled) found.push_back(StringUtils::ToUpper(word));
    }
    return found;
}

std::map<char, int32_t> WordFinder::count_letter(std::string_view text) {
    std::map<char, int32_t> counts;
    // Case is kept here, so 'A' and 'a' are counted apart.
    for (char c : text) ++counts[c];
    return counts;
}
