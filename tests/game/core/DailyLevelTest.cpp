/*
 * Plays daily challenge levels in the real game scene and checks the score, hints, answer list,
 * resume record and completion panel. A test starts the game, waits for the word list, creates the
 * level from its template and then acts through swipes, taps or direct answers. Most checks read
 * the live resume record, which the level updates as it is played. The answer list is worked out
 * in the background, so tests that depend on it first wait until it is installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "foundation/CustomTransforms.h"
#include "foundation/QuickObjectUtils.h"
#include "game/core/BlockController.h"
#include "game/core/BoardController.h"
#include "game/core/DailyChallengeConfig.h"
#include "game/core/DailyChallengeCoreGameplayController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/MiniboardView.h"
#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/core/ResumeData.h"
#include "game/core/WordsManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/framework/BaseUIManager.h"

namespace {

// A daily level of the shipped data (the test clock's day: the 15th, whose first slot spells with
// E, I, S, T, M, lengths 3 to 4, target 40, 5 points for three letters and 10 for four).
class DailyLevelTest : public LevelTest {
protected:
    // The record has to be on disk before StartGame for the game to start from it; an empty string
    // writes no file. A failed ASSERT in here leaves just this helper, and the calling test runs
    // on.
    void StartDaily(int slot, const std::string& record = {}) {
        if (!record.empty()) WriteRecordFile(record);
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        ASSERT_NE(WordsManager::Instance()->WaitForWords(std::chrono::seconds(10)), nullptr);
        InitDaily(slot);
        // Gives the level up to 180 frames to accept input and stops early once it does. Swipes
        // and taps sent before that point could be lost.
        for (int frame = 0; frame < 180 && !BaseUIManager::Base()->IsEnablePlayInteract(); ++frame)
            StepFrames(1);
        StepFrames(2);
    }
    void InitDaily(int slot) {
        // The gameplay already present is removed first, so that CoreGameplay() refers to the
        // daily level created next.
        game()->TryDestroyCoreGameplay();
        engine::SceneObject* object = QuickObjectUtils::Instantiate(
            CustomTransforms::CloneTransform()->sceneObject(), DailyChallengeLevelController::kTemplate);
        ASSERT_NE(object, nullptr);
        object->GetComponent<DailyChallengeLevelController>()->InitDC(slot, game()->Now());
    }
    DailyChallengeCoreGameplayController* daily() const {
        // Gives null when the current gameplay is of another kind, so a test can use it to check
        // that a daily level really started.
        return dynamic_cast<DailyChallengeCoreGameplayController*>(game()->CoreGameplay());
    }
    // Returns a reference, so each call reads the current state and not a snapshot. A test that
    // needs the old values has to copy them, as the played level test does with its answers.
    static ChallengeResumeData& record() { return DailyChallengeCoreGameplayController::ResumeData(); }
    void WaitForAnswers() {
        ASSERT_TRUE(WaitUntil([this] { return daily()->AnswersInstalled(); }));
    }
    void TapOn(const engine::Component* control) {
        // Converts the control's world position to screen coordinates, so the tap goes through the
        // pointer input and not straight to the button's handler.
        const engine::Vector3 screen =
            engine::Camera::main()->WorldToScreenPoint(control->transform()->position());
        Press({screen.x, screen.y});
        Release();
        StepFrames(1);
    }
};

TEST(DailyRulesTest, TheScoreBarShowsTheWholePercentOfTheTarget) {
    // The percent is cut, not rounded: 5 of 40 is 12.5 and shows 12, 39 of 40 is 97.5 and shows
    // 97, so 100 appears only when the target is reached. A target of zero or less counts as
    // reached, and a score of 50 over a target of 40 stays at 100.
    const struct {
        int current, target, percent;
    } cases[] = {{0, 40, 0},    {5, 40, 12}, {1, 3, 33},   {2, 3, 66},   {39, 40, 97},
                 {40, 40, 100}, {0, 0, 100}, {3, -5, 100}, {50, 40, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayView::DailyScorePercent(c.current, c.target), c.percent)
            << c.current << "/" << c.target;
    EXPECT_EQ(DailyChallengeCoreGameplayController::TrackingLevel(45, 2), 100453);
}

TEST_F(DailyLevelTest, ADailyLevelIsPlayedToItsTargetWithItsHint) {
    StartDaily(0, R"({"iLevel":40,"nHint":1})");
    ASSERT_NE(daily(), nullptr);
    EXPECT_EQ(daily()->Letters(), "EISTM");
    EXPECT_TRUE(view()->IsDailyScoreShown());
    EXPECT_EQ(board()->DcLines().size(), 2u) << "a legend line for 3 and for 4 letters";
    WaitForAnswers();
    // A copy, because the record is reset when the level is won, while the loop below still walks
    // these words.
    const std::vector<std::string> answers = record().answers;
    ASSERT_FALSE(answers.empty());
    EXPECT_TRUE(std::is_sorted(answers.begin(), answers.end(),
                               DailyChallengeCoreGameplayController::shortLengthComparer));

    // Too short: the status and the repeated-word sound; too long: the wrong-word sound.
    SwipeWord("IS");
    EXPECT_EQ(MiniboardView::Instance()->NoticeText(), "Word must be at least 3 letters!");
    EXPECT_EQ(LastSound(), "sounds/repeated_word");
    SwipeWord("ITEMS");
    EXPECT_EQ(LastSound(), "sounds/wrong_word");
    EXPECT_EQ(record().currentScore, 0);

    // The free hint reveals the first hint word's first letter.
    TapOn(view()->HintButton());
    EXPECT_EQ(Saved().nHint, 0);
    EXPECT_EQ(record().hintingWord, "TIME");
    EXPECT_EQ(record().hintIndex, 0);
    StepSeconds(1);

    // Four-letter answers first, then threes, until the target.
    std::vector<std::string> order = answers;
    // A stable sort by length alone keeps words of equal length in the order in which the level
    // listed them.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    int expected = 0;
    for (const std::string& word : order) {
        // Leaves before swiping once the level is won, so expected stops at the score that won it.
        if (daily()->IsGameWon()) break;
        SwipeWord(word);
        // Repeats the scoring rule with its cap: a four-letter word takes 30 to 40, and at 35 it
        // would make 45 but is held to 40.
        expected = std::min(40, expected + (word.size() == 4 ? 10 : 5));
        // The win books the level and starts a fresh resume record for the next one.
        if (!daily()->IsGameWon()) {
            EXPECT_EQ(record().currentScore, expected) << word;
        }
        StepSeconds(0.5);
    }
    EXPECT_TRUE(daily()->IsGameWon());
    EXPECT_EQ(expected, 40);
    EXPECT_EQ(record().currentScore, 0) << "the won level's resume record is reset";
    EXPECT_EQ(view()->DailyScoreText()->text(), "40/40") << "the score stops at the target";
    StepSeconds(1);
    EXPECT_EQ(view()->DailyProgressShown(), 100);
}

TEST_F(DailyLevelTest, AValidWordCountsWhileTheAnswersAreWorkedOutAndNeverTwice) {
    // StartDaily is not used here because it steps frames after creating the level, which would
    // give the background task time to install its list.
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    ASSERT_NE(WordsManager::Instance()->WaitForWords(std::chrono::seconds(10)), nullptr);
    InitDaily(0);
    // Same frame: the task's list cannot be installed yet, and the previous list is empty.
    ASSERT_FALSE(daily()->AnswersInstalled());
    ASSERT_TRUE(record().answers.empty());
    // Calls TryAnswer directly, so no frame passes between creating the level and answering. TIME
    // has four letters and scores 10 although the answer list is still empty.
    daily()->TryAnswer("TIME");
    EXPECT_EQ(record().currentScore, 10);
    EXPECT_EQ(record().answereds, std::vector<std::string>{"TIME"});
    daily()->TryAnswer("TIME");
    EXPECT_EQ(record().currentScore, 10);
    WaitForAnswers();
    EXPECT_EQ(std::count(record().answers.begin(), record().answers.end(), "TIME"), 0)
        << "found words are dropped from the installed list";
    EXPECT_FALSE(record().answers.empty());
    // The third try comes after the list was installed, so the refusal of repeated words must hold
    // on both sides of that moment.
    daily()->TryAnswer("TIME");
    EXPECT_EQ(record().currentScore, 10);
    EXPECT_EQ(record().answereds.size(), 1u);
}

TEST_F(DailyLevelTest, AWordWithTheHintsLengthAndPrefixTakesOverItsRow) {
    StartDaily(0, R"({"iLevel":40,"nHint":3})");
    WaitForAnswers();
    TapOn(view()->HintButton());
    ASSERT_EQ(record().hintingWord, "TIME");
    StepSeconds(1);
    // One hint has revealed only the T of TIME. TIES also has four letters and starts with T, so
    // it fits the hinted row and replaces TIME there.
    SwipeWord("TIES");
    EXPECT_TRUE(record().hintingWord.empty()) << "TIES took over TIME's row";
    StepSeconds(0.5);
    EXPECT_NE(board()->GetBlockWordController("TIES"), nullptr);
    EXPECT_EQ(board()->GetBlockWordController("TIME"), nullptr);
    // TIME itself was not found, so it can be hinted again; the three hints in the record cover
    // both taps.
    TapOn(view()->HintButton());
    EXPECT_EQ(record().hintingWord, "TIME") << "the next hint starts a new word";
}

TEST_F(DailyLevelTest, WithNothingLeftToHintTheHintIsRefusedBeforeItIsPaid) {
    // A resumed level whose answers and hint words are all found already.
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    const auto words = WordsManager::Instance()->WaitForWords(std::chrono::seconds(10));
    ASSERT_NE(words, nullptr);
    // Edits the player data in memory before InitDaily, so the level resumes with these words
    // already found.
    ChallengeResumeData& saved = game()->PlayerData().dailyChallenge.challengeResumeData;
    saved.answereds = DailyChallengeCoreGameplayController::FindAnswers("EISTM", words->words, 3, 4);
    // Adds the hint words that the search did not return, without duplicates. A single one left
    // out could still be offered as a hint.
    for (const std::string& hint : game()->GetDailyLevel(0, game()->Now()).hint)
        if (std::find(saved.answereds.begin(), saved.answereds.end(), hint) == saved.answereds.end())
            saved.answereds.push_back(hint);
    // With no free hints and plenty of coins, a hint could be paid for, so an unchanged balance
    // shows that the refusal came first.
    game()->PlayerData().coin = 1000;
    game()->PlayerData().nHint = 0;
    InitDaily(0);
    StepSeconds(2);
    ASSERT_FALSE(daily()->CanActivateHint());
    TapOn(view()->HintButton());
    EXPECT_EQ(game()->PlayerData().coin, 1000) << "nothing paid";
    EXPECT_EQ(record().normalHintUsed, 0);
}

TEST_F(DailyLevelTest, AFullyRevealedHintWordIsScoredOnlyWhenItsLengthHasAScore) {
    StartDaily(0, R"({"iLevel":40,"nHint":4})");
    WaitForAnswers();
    // Four-letter words score nothing in this configuration.
    const_cast<DailyChallengeConfig&>(game()->GetDailyChallengeConfig()).scoresOfWordsDict.erase(4);
    for (int i = 0; i < 4; ++i) {
        TapOn(view()->HintButton());
        StepSeconds(1);
    }
    EXPECT_EQ(record().answereds, std::vector<std::string>{"TIME"}) << "revealed in full, it is found";
    EXPECT_EQ(record().currentScore, 0);
    EXPECT_TRUE(record().hintingWord.empty());
}

TEST_F(DailyLevelTest, AResumedDailyLevelShowsItsWordsScoreAndHintAgain) {
    // The stored score matches the stored words: SIT gives 5 and STEM 10, together 15. A hint
    // index of 1 means that letters 0 and 1 are revealed, while letter 2 must still be hidden.
    StartDaily(
        0, R"({"iLevel":40,"dailyChallenge":{"challengeResumeData":{"answers":[],"answereds":["SIT","STEM"],)"
           R"("hintingWord":"TIME","hintIndex":1,"currentScore":15}}})");
    EXPECT_NE(board()->GetBlockWordController("SIT"), nullptr);
    EXPECT_NE(board()->GetBlockWordController("STEM"), nullptr);
    EXPECT_EQ(view()->DailyScoreText()->text(), "15/40");
    const BlocksWordController* hint = board()->GetBlockWordController("TIME");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(board()->GetBlockControllerOfLetter("TIME", 0)->IsBoosterRevealed());
    EXPECT_TRUE(board()->GetBlockControllerOfLetter("TIME", 1)->IsBoosterRevealed());
    EXPECT_FALSE(board()->GetBlockControllerOfLetter("TIME", 2)->IsBoosterRevealed());
}

// An edited record with the daily level's numbers at their largest: the counts stop where they are,
// the score at the target, and a hint under way is held within its word.
TEST_F(DailyLevelTest, AResumedDailyLevelWithItsCountsAtTheirLargestPlaysOn) {
    // 2147483647 is the largest 32-bit signed number, so adding one to any of these counts would
    // overflow. The record names no hinting word, which leaves its hint index without a word to
    // belong to.
    StartDaily(0, R"({"iLevel":40,"nHint":1,"dailyChallenge":{"challengeResumeData":{"answers":[],)"
                  R"("answereds":["SIT"],"hintIndex":2147483647,"normalHintUsed":2147483647,)"
                  R"("shuffleUsed":2147483647,"currentScore":2147483647}}})");
    ASSERT_NE(daily(), nullptr);
    WaitForAnswers();
    TapOn(view()->ShuffleButton());
    StepSeconds(1);
    EXPECT_EQ(record().shuffleUsed, 2147483647);
    TapOn(view()->HintButton());
    EXPECT_EQ(record().normalHintUsed, 2147483647);
    // The huge stored index must not carry over into the new hint.
    EXPECT_EQ(record().hintIndex, 0) << "a new hint starts at its word's first letter";
    StepSeconds(1);
    // One more valid word is enough, since the stored score was cut down to the target when the
    // level resumed.
    SwipeWord("STEM");
    EXPECT_TRUE(daily()->IsGameWon()) << "the score, held to the target, reaches it";
}

TEST_F(DailyLevelTest, AHintUnderWayIsHeldWithinItsWord) {
    StartDaily(0, R"({"iLevel":40,"dailyChallenge":{"challengeResumeData":{"answers":[],"answereds":[],)"
                  R"("hintingWord":"TIME","hintIndex":2147483647}}})");
    ASSERT_NE(daily(), nullptr);
    // TIME has indices 0 to 3, so the stored index is lowered to 3, which also makes all four
    // letters count as revealed.
    EXPECT_EQ(record().hintIndex, 3) << "the word's last letter";
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(board()->GetBlockControllerOfLetter("TIME", i)->IsBoosterRevealed());
}

TEST_F(DailyLevelTest, TheCompletionPanelShowsTodaysStarsAndTheRightButton) {
    StartDaily(0);
    LevelCompleteController* complete = LevelCompleteController::Instance();
    LevelCompleteView* view = LevelCompleteView::Instance();
    // iLevel counts from zero, so 1 reads "2/5" and 4 reads "5/5". The last case cannot continue
    // and gets the calendar button in place of the continue button.
    const struct {
        int iLevel, stars;
        bool pops, canContinue;
    } cases[] = {{1, 1, false, true}, {2, 2, true, true}, {4, 3, true, false}};
    for (const auto& c : cases) {
        complete->OnGameDailyChallengeComplete(game()->Now(), c.iLevel, c.stars, c.pops, 20, c.canContinue);
        StepFrames(2);
        ASSERT_TRUE(view->IsDailyShown());
        EXPECT_FALSE(view->IsLevelCompleteShown());
        const auto& stars = view->DailyContent()->Stars();
        ASSERT_EQ(stars.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stars[static_cast<size_t>(i)]->sceneObject()->activeSelf(), i < c.stars);
        // Stars fill from index 0, so the newest is at stars - 1. Each case has at least one star,
        // which keeps the index from going below zero.
        const engine::Image* newest = stars[static_cast<size_t>(c.stars - 1)].Get();
        // Two frames after opening, a popping star is still under half its size, while one that
        // does not pop is already past that.
        EXPECT_EQ(newest->transform()->localScale().x < 0.5f, c.pops) << "level " << c.iLevel;
        EXPECT_EQ(view->DailyContent()->ContinueButton()->sceneObject()->activeSelf(), c.canContinue);
        EXPECT_EQ(view->DailyContent()->CalendarButton()->sceneObject()->activeSelf(), !c.canContinue);
        EXPECT_EQ(view->DailyContent()->ProgressText()->text(), std::to_string(c.iLevel + 1) + "/5");
        StepSeconds(1.5);
        EXPECT_FLOAT_EQ(newest->transform()->localScale().x, 1.0f);
        // Closes the panel and gives it time to go, so the next case opens it afresh.
        BaseUIManager::Base()->PopUI();
        StepSeconds(0.5);
    }
}

}  // namespace
