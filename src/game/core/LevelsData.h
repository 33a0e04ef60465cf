#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

class ChapterData;

// One normal level: its target words joined by "-" (any letter case) as the levels asset holds them,
// and where it sits, filled in by LevelAssetReader.
class LevelData {
public:
    std::string words;
    int32_t iLevel = 0;              // 0-based index over all chapters
    ChapterData* chapter = nullptr;  // the chapter holding it; valid while its LevelsData lives

    // 0-based position in its own chapter (-1 without a chapter).
    int32_t GetILevelInChapter() const;
    // Whether it is the last level of its chapter.
    bool IsLastLevel() const;

    TILUNA_JSON_RECORD(LevelData, words)
};

// The levels of one chapter, in order.
class ChapterData {
public:
    std::vector<std::shared_ptr<LevelData>> levels;
    int32_t iChapter = 0;  // 0-based index of the chapter

    // 0-based position of the level (compared by iLevel) in this chapter, or -1.
    int32_t GetILevelInChapter(const LevelData& level) const;

    TILUNA_JSON_RECORD(ChapterData, levels)
};

// The parsed levels asset: {"chapters":[{"levels":[{"words":"CAT-ACT"}, ...]}, ...]}. `allLevels` is
// every level of every chapter in order, so a level's index is its place in it.
class LevelsData {
public:
    std::vector<std::shared_ptr<ChapterData>> chapters;
    std::vector<std::shared_ptr<LevelData>> allLevels;

    TILUNA_JSON_RECORD(LevelsData, chapters)
};
