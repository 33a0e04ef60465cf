/*
 * Finds a level's place by scanning its chapter for the same iLevel.
 */
#include "game/core/LevelsData.h"

int32_t LevelData::GetILevelInChapter() const {
    return chapter ? chapter->GetILevelInChapter(*this) : -1;
}

bool LevelData::IsLastLevel() const {
    // With 5 levels only position 4 passes; without a chapter it is false.
    return chapter && GetILevelInChapter() == static_cast<int32_t>(chapter->levels.size()) - 1;
}

int32_t ChapterData::GetILevelInChapter(const LevelData& level) const {
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] && levels[i]->iLevel == level.iLevel) return static_cast<int32_t>(i);
    }
    return -1;
}
