/*
 * Lays out real word boards from the shipped template and checks column count, spacing, block
 * states, reuse of blocks and the fit inside the zone. A typical test builds WordData lists,
 * passes them to InitNormalGameWords together with the words still to find, and reads rows and
 * blocks back through the board. MakeBoard has to run first, since board_ is null until then;
 * SetUp does it for the usual size and two tests repeat it with others. Results are read straight
 * after the layout, without stepping frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/BlockController.h"
#include "game/core/BlocksWordController.h"
#include "game/core/BoardController.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/DCTutorialLineController.h"
#include "game/core/LevelAssetReader.h"
#include "game/core/WordData.h"
#include "platform/engine/Asset.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "support/UiTest.h"

namespace {

// The shipped board template alone, in a box of the play screen's board size (design units).
class BoardTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeBoard({1024, 708});
    }
    // Points board_ at a new board, so rows and blocks fetched earlier still belong to the
    // previous one. It returns void because the ASSERT macros leave the enclosing function with a
    // bare return; a failure ends this helper, not the test that called it.
    void MakeBoard(engine::Vector2 size) {
        engine::SceneObject* area = Box("Area", {540, 1300}, size);
        const auto templ = engine::Resources::Load<engine::Template>("Gameplay/Board");
        ASSERT_NE(templ, nullptr);
        board_ = engine::Scene::Instantiate(*templ, area->transform())->GetComponent<BoardController>();
        ASSERT_NE(board_, nullptr);
    }
    // Words of the given lengths ("AAA", "BBBB", ...), every letter plain.
    static std::vector<WordData> Words(const std::vector<int>& lengths) {
        // Each word repeats its own letter, so no two words match and a lookup by text finds one
        // row: lengths {3, 4, 5} give AAA, BBBB, CCCCC. The letters run out after 26 words.
        std::vector<WordData> words;
        for (size_t i = 0; i < lengths.size(); ++i)
            words.emplace_back(std::string(static_cast<size_t>(lengths[i]), static_cast<char>('A' + i)),
                               false, false, 0, 0);
        return words;
    }
    static std::vector<std::string> Texts(const std::vector<WordData>& words) {
        std::vector<std::string> texts;
        for (const WordData& w : words) texts.push_back(w.word);
        return texts;
    }
    void Init(const std::vector<WordData>& words) { board_->InitNormalGameWords(Texts(words), words); }
    BlocksWordController* Row(int i) const {
        return board_->BlockWordsChilds()[static_cast<size_t>(i)]->GetComponent<BlocksWordController>();
    }
    BlockController* Block(const std::string& word, int i) const {
        return board_->GetBlockControllerOfLetter(word, i);
    }
    // Passing true takes in inactive objects, so pooled blocks and the template are counted
    // besides those in rows.
    int BlockObjects() const {
        return static_cast<int>(board_->sceneObject()->GetComponentsInChildren<BlockController>(true).size());
    }

    BoardController* board_ = nullptr;
};

TEST_F(BoardTest, FourRowsOrFewerUseOneCentredColumn) {
    for (const std::vector<int>& lengths : {std::vector<int>{3}, {3, 4}, {2, 3, 5}, {3, 3, 4, 7}}) {
        Init(Words(lengths));
        EXPECT_EQ(board_->ColumnCount(), 1) << lengths.size() << " rows";
        for (int i = 0; i < static_cast<int>(lengths.size()); ++i) EXPECT_EQ(board_->ColumnOf(Row(i)), 0);
        // Centred: a short row's centre lies on the column's centre.
        const engine::RectTransform* shortest = Row(0)->sceneObject()->rectTransform();
        EXPECT_EQ(shortest->anchorMin().x, 0.5f);
        EXPECT_EQ(shortest->anchoredPosition().x, 0.0f);
    }
}

TEST_F(BoardTest, RowsAreDealtToTheColumnsInBoardOrder) {
    struct Case {
        int rows, columns;
        std::vector<int> perColumn;
    };
    // Each column takes the row count divided by the column count, rounded up, until the rows run
    // out: 10 rows in 3 columns give 4, 4 and 2, and 5 rows in 4 columns give 2, 2, 1 and an empty
    // last one.
    for (const Case& c :
         {Case{9, 3, {3, 3, 3}}, Case{10, 3, {4, 4, 2}}, Case{7, 2, {4, 3}}, Case{5, 4, {2, 2, 1, 0}}}) {
        Init(Words(std::vector<int>(static_cast<size_t>(c.rows), 3)));
        board_->autoColumns2(c.columns, false);
        EXPECT_EQ(board_->ColumnCount(), c.columns);
        std::vector<int> counted(static_cast<size_t>(c.columns), 0);
        int previousColumn = 0;
        for (int i = 0; i < c.rows; ++i) {
            const int column = board_->ColumnOf(Row(i));
            ASSERT_GE(column, previousColumn) << "row " << i << " of " << c.rows;
            previousColumn = column;
            ++counted[static_cast<size_t>(column)];
            // Each column lists its rows in board order.
            if (i > 0 && board_->ColumnOf(Row(i - 1)) == column) {
                EXPECT_EQ(Row(i)->transform()->GetSiblingIndex(),
                          Row(i - 1)->transform()->GetSiblingIndex() + 1);
            }
        }
        EXPECT_EQ(counted, c.perColumn) << c.rows << " rows in " << c.columns;
    }
}

// The search keeps the count past which one more column no longer lets the word area grow.
TEST_F(BoardTest, TheColumnCountIsTheLastThatLetTheWordAreaGrow) {
    struct Case {
        engine::Vector2 board;
        std::vector<int> lengths;
        int columns;
    };
    const std::vector<int> twelveShort(12, 2);
    const std::vector<int> tenLong = {3, 3, 3, 4, 4, 4, 5, 5, 6, 7};
    // The same words need more columns on a lower board and fewer on a higher one: twelve short
    // words go from 3 to 4 at height 160, ten longer ones from 2 to 1 at height 1188.
    for (const Case& c : {Case{{1024, 708}, twelveShort, 3}, Case{{1024, 160}, twelveShort, 4},
                          Case{{1024, 708}, tenLong, 2}, Case{{1024, 1188}, tenLong, 1}}) {
        MakeBoard(c.board);
        Init(Words(c.lengths));
        EXPECT_EQ(board_->ColumnCount(), c.columns) << c.board.y << " tall, " << c.lengths.size() << " rows";
        // Laid out again with each count, the word area's scale rises up to the kept count and not after.
        std::vector<float> scales;
        for (int k = 1; k <= BoardController::kMaxColumns; ++k) {
            board_->autoColumns2(k, false);
            scales.push_back(board_->WordAreaScale());
        }
        // scales[k] belongs to k + 1 columns. For a kept count of 3 this asks that 2 columns scale
        // larger than 1, and 3 larger than 2; the check below asks that 4 scale no larger than 3,
        // where a tie is allowed. With the kept count at kMaxColumns there is no further one to
        // compare.
        for (int k = 1; k < c.columns; ++k)
            EXPECT_GT(scales[static_cast<size_t>(k)], scales[static_cast<size_t>(k - 1)]);
        if (c.columns < BoardController::kMaxColumns) {
            EXPECT_LE(scales[static_cast<size_t>(c.columns)], scales[static_cast<size_t>(c.columns - 1)]);
        }
    }
}

TEST_F(BoardTest, TheFinalSpacingFollowsTheFirstColumn) {
    struct Case {
        std::vector<int> lengths;
        float spacing;  // negative: the free height spread over the gaps
    };
    // The cases of one to four rows expect a fixed gap. Ten words take two columns on this board,
    // so the first holds five rows and its gaps share out the free height instead.
    for (const Case& c : {Case{{3}, 15}, Case{{3, 4}, 46}, Case{{3, 3, 4}, 33}, Case{{3, 3, 4, 4}, 15},
                          Case{{3, 3, 3, 4, 4, 4, 5, 5, 6, 7}, -1}}) {
        Init(Words(c.lengths));
        if (c.spacing >= 0) {
            EXPECT_EQ(board_->Spacing(), c.spacing) << c.lengths.size() << " rows";
            continue;
        }
        // The gaps took the board's free height: the column now spans the zone once scaled (unless
        // the width bounds the scale first).
        const engine::RectTransform* column = Row(0)->transform()->parent()->sceneObject()->rectTransform();
        const engine::RectTransform* zones =
            column->transform()->parent()->parent()->sceneObject()->rectTransform();
        EXPECT_GT(board_->Spacing(), 15);
        // The column's height is unscaled, so it is multiplied by the word area's scale before it
        // is set against the zone; the extra 0.001 in the upper bound allows for rounding.
        const float fill = column->rect().height * board_->WordAreaScale() / zones->rect().height;
        EXPECT_GT(fill, 0.8f);
        EXPECT_LE(fill, 1.001f);
    }
}

TEST_F(BoardTest, ASavedLevelShowsItsFoundWordsAndRevealedLetters) {
    std::vector<WordData> words = {WordData("OWL", false, false, 0, 0), WordData("LOW", false, false, 0, 0),
                                   WordData("BOWL", false, true, 0, 0)};
    for (LetterData& l : words[0].letters) l.answered = true;  // found
    words[2].letters[1].boosterRevealed = true;                // a hint showed the O
    // OWL is left out of the words to find and its letters are marked answered, so its blocks must
    // come up shown.
    board_->InitNormalGameWords({"LOW", "BOWL"}, words);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Block("OWL", i)->IsBoosterRevealed());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Block("LOW", i)->IsBoosterRevealed());
    EXPECT_TRUE(Block("BOWL", 1)->IsBoosterRevealed());
    EXPECT_FALSE(Block("BOWL", 0)->IsBoosterRevealed());
    // Restoring plays no effects: the hinted star letter's star is gone without a burst.
    EXPECT_FALSE(Block("BOWL", 1)->IsStarShown());
    EXPECT_TRUE(Block("BOWL", 0)->IsStarShown());
    // Passing false limits the search to active images, where a burst started during the restore
    // would appear.
    for (const auto* image : board_->sceneObject()->GetComponentsInChildren<engine::Image>(false))
        EXPECT_NE(image->sceneObject()->name(), "StarFx");
}

TEST_F(BoardTest, BlockStatesAndPickMode) {
    WordData tagged("STAR", true, false, 1, 0);
    // The constructor picks the letter that carries the token, so its index is looked up; -1 means
    // none, and the assertion stops the test before it is used as an index.
    const int tagAt = [&] {
        for (const LetterData& l : tagged.letters)
            if (l.haveTag) return l.iLetter;
        return -1;
    }();
    ASSERT_GE(tagAt, 0);
    tagged.letters[static_cast<size_t>(tagAt)].haveStar = true;  // a token takes the place of a star
    board_->InitNormalGameWords({"STAR", "ART"}, {tagged, WordData("ART", false, true, 0, 0)});
    EXPECT_TRUE(Block("STAR", tagAt)->IsTagShown());
    EXPECT_FALSE(Block("STAR", tagAt)->IsStarShown());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Block("ART", i)->IsStarShown());

    board_->BoosterRevealLetter("ART", 0, false);
    EXPECT_TRUE(Block("ART", 0)->IsBoosterRevealed());
    EXPECT_FALSE(Block("ART", 0)->IsStarShown());
    board_->BoosterRevealLetter("ART", 0, false);  // nothing more happens
    EXPECT_TRUE(Block("ART", 0)->IsBoosterRevealed());

    // STAR is now found and ART has its first letter revealed, so pick mode should offer just
    // ART's two hidden letters.
    board_->RevealAnswer("STAR");
    board_->InitForMagicBooster(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Block("STAR", i)->IsPickable()) << "found letters stay as they are";
    EXPECT_FALSE(Block("ART", 0)->IsPickable());
    EXPECT_TRUE(Block("ART", 1)->IsPickable());
    EXPECT_EQ(Block("ART", 2)->ILetter(), 2);
    board_->InitForMagicBooster(false);
    EXPECT_FALSE(Block("ART", 1)->IsPickable());
}

TEST_F(BoardTest, ANewLevelReusesTheBlocksAndRows) {
    Init(Words({3, 4, 5, 6, 7, 7}));
    const int made = BlockObjects();
    // 3 + 4 + 5 + 6 + 7 + 7 = 32 letters, one block each. The next level needs 6 and makes none;
    // the last needs 4 + 5 + 6 + 7 + 7 + 7 = 36, so 4 are added to the 32 in stock.
    EXPECT_EQ(made, 32 + 1) << "every block used and the template";
    Init(Words({3, 3}));
    EXPECT_EQ(BlockObjects(), made);
    Init(Words({4, 5, 6, 7, 7, 7}));
    EXPECT_EQ(BlockObjects(), made + 4);
    EXPECT_EQ(board_->GetBlockWordController("AAA"), nullptr) << "the previous level's rows went back";
}

TEST_F(BoardTest, ADailyFindTakesOverTheHintedRowOfTheSameLength) {
    board_->InitDailyChallenge(3, 5);
    ASSERT_EQ(board_->DcLines().size(), 3u);
    // Not a plain lookup: asking for TEA's row sets one up for that word and removes the legend
    // lines.
    BlocksWordController* hinted = board_->GetBlockWordsControllerOfLetterDC("TEA");
    EXPECT_EQ(board_->DcLines().size(), 0u) << "the legend goes with the first row";
    // The find TEN takes the row hinted for TEA, since the lengths match: the controller stays the
    // same and its word changes, so the old text no longer finds it.
    board_->ApplyDaillyChallengeWord("TEA", "TEN");
    EXPECT_EQ(board_->GetBlockWordController("TEN"), hinted);
    EXPECT_EQ(board_->GetBlockWordController("TEA"), nullptr);
    EXPECT_EQ(hinted->Word(), "TEN");
    EXPECT_TRUE(hinted->GetBlockControllerOfLetter(2)->IsRevealed());

    // A row keeps its number of blocks, so a four-letter word is refused for three blocks: an
    // error is logged and the word stays TEN.
    hinted->ChangeWord("TENT");
    EXPECT_EQ(hinted->Word(), "TEN");
    EXPECT_TRUE(HasLog("Error: _blocks.Count = 3 != newWord.Length = 4 _blockWord: TEN, newWord: TENT"));
}

// The shipped levels that ask most of the board (the most words, the longest words) keep every row
// inside the board's zone, apart from the others, on both screen shapes.
TEST_F(BoardTest, TheMostDemandingLevelsFitTheBoardWithoutOverlaps) {
    const auto asset = engine::Resources::Load<engine::TextAsset>("levels/levels");
    ASSERT_NE(asset, nullptr);
    std::vector<std::vector<WordData>> levels;
    for (const auto& level : LevelAssetReader::ReadLevelsData(asset->text(), true).allLevels) {
        std::vector<WordData> words;
        for (const std::string& w : CoreGameplayController::SplitLevelWords(level->words))
            words.emplace_back(w, false, false, 0, 0);
        levels.push_back(std::move(words));
    }
    // The word count weighs first: 12 words with 50 letters score 1250, ahead of 11 words with 70
    // letters at 1170.
    auto demand = [](const std::vector<WordData>& words) {
        size_t letters = 0;
        for (const WordData& w : words) letters += w.word.size();
        return words.size() * 100 + letters;
    };
    // Equal scores keep the order of the level file, so the same twelve levels are tested on each
    // run.
    std::stable_sort(levels.begin(), levels.end(),
                     [&](const auto& a, const auto& b) { return demand(a) > demand(b); });
    levels.resize(12);

    struct Rect2 {
        float x0, y0, x1, y1;
    };
    // Corners 0 and 2 are diagonal opposites; taking the minimum and maximum gives an upright
    // rectangle whichever of them is lower.
    auto worldRect = [](const engine::RectTransform* r) {
        const auto c = r->GetWorldCorners();
        return Rect2{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                     std::max(c[0].y, c[2].y)};
    };
    for (const engine::Vector2 size : {engine::Vector2{1024, 708}, engine::Vector2{1024, 1188}}) {
        BoardController* board = nullptr;
        MakeBoard(size);
        board = board_;
        const engine::RectTransform* zones = board->sceneObject()->Find("BigZone/Zones")->rectTransform();
        const Rect2 zone = worldRect(zones);
        for (const auto& words : levels) {
            Init(words);
            std::vector<Rect2> rows;
            for (const auto& object : board->BlockWordsChilds())
                rows.push_back(worldRect(object->rectTransform()));
            for (size_t i = 0; i < rows.size(); ++i) {
                const Rect2& r = rows[i];
                EXPECT_GE(r.x0, zone.x0 - 0.5f) << words[i].word;
                EXPECT_LE(r.x1, zone.x1 + 0.5f) << words[i].word;
                EXPECT_GE(r.y0, zone.y0 - 0.5f) << words[i].word;
                EXPECT_LE(r.y1, zone.y1 + 0.5f) << words[i].word;
                for (size_t j = 0; j < i; ++j) {
                    const Rect2& o = rows[j];
                    // Two rectangles are apart when one ends before the other begins along x or y;
                    // touching edges are allowed. With j below i each pair is compared once.
                    const bool apart = r.x1 <= o.x0 || o.x1 <= r.x0 || r.y1 <= o.y0 || o.y1 <= r.y0;
                    EXPECT_TRUE(apart) << words[i].word << " overlaps " << words[j].word;
                }
            }
        }
    }
}

}  // namespace
