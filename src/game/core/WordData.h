#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// One letter of a target word and its state, saved in the level's resume record.
class LetterData {
public:
    std::string word;          // the word the letter belongs to
    int32_t iLetter = 0;       // 0-based position in the word
    bool haveStar = false;     // bonus coins when the word is found
    bool haveTag = false;      // a normal weekly-event tag (worth 1)
    bool haveGoldTag = false;  // a gold weekly-event tag (worth 2)
    bool boosterRevealed = false;
    bool answered = false;

    LetterData() = default;
    LetterData(std::string word, int32_t iLetter, bool haveStar, bool haveTag, bool haveGoldTag);

    bool HaveTagOrGoldTag() const { return haveTag || haveGoldTag; }
    // Sets haveGoldTag for a gold tag, haveTag otherwise; the other flag is unchanged.
    void SetHaveTag(bool isGold);

    TILUNA_JSON_RECORD(LetterData, word, iLetter, haveStar, haveTag, haveGoldTag, boosterRevealed, answered)
};

// A target word of a normal level, upper case, with one LetterData per character.
class WordData {
public:
    std::vector<LetterData> letters;
    std::string word;

    WordData() = default;
    // Builds the letters: with oneStar, one random letter carries the star; with fullStar, every letter.
    // nTags + nGoldTags distinct random letters get a tag (the first nGoldTags drawn are gold), each
    // draw avoiding the one-star letter with up to five tries; at most one tag per letter, so tags
    // beyond the word's length are dropped.
    WordData(std::string word, bool oneStar, bool fullStar, int32_t nTags, int32_t nGoldTags);

    bool IsHaveStar() const;
    // True for a word without letters too.
    bool IsFullStar() const;
    // The first letter with a star; null when none.
    const LetterData* GetHaveStarLetter() const;
    // -1 when no letter has a star.
    int32_t GetHaveStarLetterIndex() const;
    int32_t GetNStar() const;
    // 1 per normal tag plus 2 per gold tag.
    int32_t GetNTag() const;
    bool IsRevealedAnyLetter() const;
    int32_t GetNBoosterRevealedLetter() const;
    // True for a word without letters too.
    bool IsFullBoosterRevealed() const;
    // Copies of the letters a booster has not revealed, in word order.
    std::vector<LetterData> GetLettersNotRevealed() const;
    // Tags `totalTags` distinct random letters (avoiding the star letter of a one-star word with up to
    // five tries per draw); the leftmost `goldTags` of them get gold tags. Nothing when totalTags <= 0.
    void TryAddMoreTag(int32_t totalTags, int32_t goldTags);

    const std::string& ToString() const { return word; }

    TILUNA_JSON_RECORD(WordData, letters, word)
};
