/*
 * Parses the levels text, drops null entries and then numbers what remains, so indices have no
 * gaps.
 */
#include "game/core/LevelAssetReader.h"

#include <algorithm>

#include "platform/json/Json.h"

LevelsData LevelAssetReader::ReadLevelsData(std::string_view levelsText, bool) {
    LevelsData data = engine::json::FromText<LevelsData>(levelsText);
    std::erase(data.chapters, nullptr);
    int32_t iLevel = 0;
    for (size_t c = 0; c < data.chapters.size(); ++c) {
        ChapterData& chapter = *data.chapters[c];
        chapter.iChapter = static_cast<int32_t>(c);
        std::erase(chapter.levels, nullptr);
        for (const auto& level : chapter.levels) {
            // The counter runs on across chapters: after a first chapter of 3 levels, the second
            // starts at 3.
            level->iLevel = iLevel++;
            level->chapter = &chapter;
            data.allLevels.push_back(level);
        }
    }
    return data;
}
