/*
 * Checks how words carry stars, tags and gold tags, and how the records around them count, look up
 * and print. Letters are drawn at random from a shared engine, so the tests that depend on the
 * draw repeat it under many seeds, each set before the word it governs is built. The flags on the
 * letters are then compared with the word's own queries. In GetNTag a gold tag weighs two, which
 * the expected totals rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Format.h"
#include "game/core/ListWordUtils.h"
#include "game/core/TagInfo.h"
#include "game/core/WordData.h"
#include "platform/engine/Random.h"
#include "platform/json/Json.h"

namespace {

int count(const WordData& w, bool LetterData::*flag) {
    int n = 0;
    for (const LetterData& l : w.letters) n += l.*flag ? 1 : 0;
    return n;
}

TEST(WordDataTest, BuildingPlacesStarsAndDistinctTagsOverManyDraws) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        const WordData one("PLANET", true, false, 2, 1);
        ASSERT_EQ(one.letters.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(one.letters[static_cast<size_t>(i)].iLetter, i);
            EXPECT_EQ(one.letters[static_cast<size_t>(i)].word, "PLANET");
            EXPECT_FALSE(one.letters[static_cast<size_t>(i)].haveTag &&
                         one.letters[static_cast<size_t>(i)].haveGoldTag);
        }
        EXPECT_EQ(one.GetNStar(), 1);
        EXPECT_EQ(count(one, &LetterData::haveTag), 2);
        EXPECT_EQ(count(one, &LetterData::haveGoldTag), 1);
        // Two plain tags and one gold tag give 2 + 1 * 2 = 4.
        EXPECT_EQ(one.GetNTag(), 4);
        const WordData full("CAT", false, true, 2, 0);
        EXPECT_TRUE(full.IsFullStar());
        EXPECT_EQ(full.GetNTag(), 2);
        // More tags are asked for than there are letters, so both letters end up gold and the
        // plain ones find no place.
        const WordData tooMany("AB", false, false, 3, 2);
        EXPECT_EQ(tooMany.GetNTag(), 2 * 2) << "one tag per letter at most; the first two draws are gold";
    }
}

TEST(WordDataTest, TheStarLetterIsAvoidedUntilNothingElseIsLeft) {
    int tagOnStar = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random::Seed(seed);
        const WordData w("PLANETS", true, false, 1, 0);
        const int star = w.GetHaveStarLetterIndex();
        if (w.letters[static_cast<size_t>(star)].haveTag) ++tagOnStar;
    }
    // A hit needs all five draws to land on the star, (1/7)^5 or about 1 in 16807, so 300 seeds
    // should give about 0.02 hits; the margin up to 2 keeps a rare hit from failing the test.
    EXPECT_LT(tagOnStar, 3) << "five draws each 1/7 likely to hit the star";
    const WordData single("A", true, false, 1, 0);
    EXPECT_TRUE(single.letters[0].haveStar && single.letters[0].haveTag)
        << "n = 1: the tag lands on the star";
}

TEST(WordDataTest, QueriesAndEdgeCases) {
    WordData w("WORD", false, false, 0, 0);
    EXPECT_FALSE(w.IsHaveStar());
    EXPECT_EQ(w.GetHaveStarLetter(), nullptr);
    EXPECT_EQ(w.GetHaveStarLetterIndex(), -1);
    w.letters[2].haveStar = true;
    w.letters[3].haveStar = true;
    EXPECT_EQ(w.GetHaveStarLetterIndex(), 2);
    EXPECT_EQ(w.GetHaveStarLetter(), &w.letters[2]);
    EXPECT_EQ(w.GetNStar(), 2);
    w.letters[1].boosterRevealed = true;
    EXPECT_TRUE(w.IsRevealedAnyLetter());
    EXPECT_EQ(w.GetNBoosterRevealedLetter(), 1);
    EXPECT_FALSE(w.IsFullBoosterRevealed());
    // Only letter 1 is revealed, leaving 0, 2 and 3, so position 1 of the result holds letter 2.
    const auto left = w.GetLettersNotRevealed();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[1].iLetter, 2);
    w.letters[0].haveTag = true;
    w.letters[1].haveGoldTag = true;
    EXPECT_EQ(w.GetNTag(), 3);
    EXPECT_TRUE(w.letters[1].HaveTagOrGoldTag());
    EXPECT_EQ(Format::ToText(w), "WORD");

    // A word without letters satisfies both full checks, since no letter contradicts them.
    const WordData empty;
    EXPECT_TRUE(empty.IsFullStar());
    EXPECT_TRUE(empty.IsFullBoosterRevealed());
}

TEST(WordDataTest, AddingTagsGoesLeftmostGoldAndIgnoresNonPositiveCounts) {
    WordData w("STREAM", false, false, 0, 0);
    w.TryAddMoreTag(0, 1);
    EXPECT_EQ(w.GetNTag(), 0);
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        engine::Random::Seed(seed);
        WordData t("STREAM", false, false, 0, 0);
        t.TryAddMoreTag(2, 1);
        // Letters come in index order, so first gets the lowest tagged index and second ends as
        // the highest; second staying at -1 means that fewer than two letters were tagged.
        int first = -1, second = -1;
        for (const LetterData& l : t.letters) {
            if (!l.HaveTagOrGoldTag()) continue;
            (first < 0 ? first : second) = l.iLetter;
        }
        ASSERT_GE(second, 0);
        EXPECT_TRUE(t.letters[static_cast<size_t>(first)].haveGoldTag) << "the leftmost drawn letter is gold";
        EXPECT_TRUE(t.letters[static_cast<size_t>(second)].haveTag);
    }
    LetterData l;
    l.haveTag = true;
    // The argument picks the flag: true sets the gold one and leaves the plain one as it was.
    l.SetHaveTag(true);
    EXPECT_TRUE(l.haveTag && l.haveGoldTag) << "the other flag is unchanged";
}

TEST(WordDataTest, RecordsKeepTheirFieldOrderAndTagsTheirTextForm) {
    engine::Random::Seed(7);
    const WordData w("AB", false, false, 0, 0);
    EXPECT_EQ(
        engine::json::ToText(w),
        R"({"letters":[{"word":"AB","iLetter":0,"haveStar":false,"haveTag":false,"haveGoldTag":false,)"
        R"("boosterRevealed":false,"answered":false},{"word":"AB","iLetter":1,"haveStar":false,)"
        R"("haveTag":false,"haveGoldTag":false,"boosterRevealed":false,"answered":false}],"word":"AB"})");
    EXPECT_EQ(engine::json::ToText(LetterData()).substr(0, 11), R"({"word":"",)") << "an absent text is \"\"";

    TagInfo info;
    EXPECT_EQ(info.AddTag(false), 1);
    EXPECT_EQ(info.AddTag(true), 1);
    EXPECT_EQ(info.AddTag(false), 2);
    // TotalTags adds the counts 2 and 1 unweighted, unlike GetNTag, where a gold tag is worth two.
    EXPECT_EQ(info.TotalTags(), 3);
    EXPECT_EQ(Format::ToText(info), "2-1");
    DictionaryTagsInWords tags;
    tags["CAT"] = info;
    EXPECT_EQ(tags.GetTagInfo("CAT").NTags, 2);
    EXPECT_EQ(tags.GetTagInfo("DOG").TotalTags(), 0);

    std::vector<WordData> words = {WordData("CAT", false, false, 0, 0), WordData("ACT", false, false, 0, 0)};
    // The match is on the text, not on its letters: TAC is an anagram of both words and still
    // finds nothing. The pointer leads into the vector itself.
    EXPECT_EQ(ListWordUtils::GetWordData(words, "ACT"), &words[1]);
    EXPECT_EQ(ListWordUtils::GetWordData(words, "TAC"), nullptr);
}

}  // namespace
