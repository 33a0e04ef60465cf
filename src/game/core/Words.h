#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/json/JsonRecord.h"

// The valid-word list: {"words": ["aback", ...]}, every word lower case. After BuildIndex, Contains
// answers in constant time. The index points into `words`, so a Words is moved, never copied, and
// `words` is not changed once indexed.
class Words {
public:
    std::vector<std::string> words;

    Words() = default;
    Words(const Words&) = delete;
    Words& operator=(const Words&) = delete;
    Words(Words&&) = default;
    Words& operator=(Words&&) = default;

    // Indexes `words` for Contains.
    void BuildIndex();
    // Whether the exact text is in the list (the list's own case; no conversion).
    bool Contains(std::string_view word) const { return index_.contains(word); }

    TILUNA_JSON_RECORD(Words, words)

private:
    std::unordered_set<std::string_view> index_;
};
