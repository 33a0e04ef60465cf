#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The words a set of letters spells.
class WordFinder {
public:
    // The words of the list, in list order and upper case, that the letters spell (each letter used at
    // most as often as the letters hold it; letter case is ignored) with min <= length <= max.
    static std::vector<std::string> word_finder(std::string_view letters,
                                                const std::vector<std::string>& words, int32_t min,
                                                int32_t max);
    // Each character of the text and how often it occurs.
    static std::map<char, int32_t> count_letter(std::string_view text);
};
