#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// The weekly-event tags one word gets when a level starts.
struct TagInfo {
    int32_t NTags = 0;      // normal tags
    int32_t NGoldTags = 0;  // gold tags

    int32_t TotalTags() const { return NTags + NGoldTags; }
    // One more gold (or normal) tag; the changed count.
    int32_t AddTag(bool isGold) { return isGold ? ++NGoldTags : ++NTags; }
    // "NTags-NGoldTags", e.g. "2-1".
    std::string ToString() const { return std::to_string(NTags) + "-" + std::to_string(NGoldTags); }
};

// Tags by word.
class DictionaryTagsInWords : public std::unordered_map<std::string, TagInfo> {
public:
    // The word's tags; zero counts when it has none.
    TagInfo GetTagInfo(const std::string& word) const {
        const auto found = find(word);
        return found == end() ? TagInfo{} : found->second;
    }
};
