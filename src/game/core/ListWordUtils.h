#pragma once

#include <string_view>
#include <vector>

#include "game/core/WordData.h"

// Finding a word's record in a list.
class ListWordUtils {
public:
    // The first record whose word equals the text; null when none.
    static WordData* GetWordData(std::vector<WordData>& words, std::string_view word) {
        for (WordData& data : words)
            if (data.word == word) return &data;
        return nullptr;
    }
    static const WordData* GetWordData(const std::vector<WordData>& words, std::string_view word) {
        return GetWordData(const_cast<std::vector<WordData>&>(words), word);
    }
};
