/*
 * Plays real levels from saved player records and follows the daily quests through the play
 * screen, the level-complete screen, the quest list and the reward screen. A test hands StartLevel
 * a JSON record, then swipes words, taps buttons or calls DailyQuest directly, and lets game time
 * pass so that screens can change. Results are read from the live player data, the objects on
 * screen, the log and analytics, and in several cases the written record file as well, which shows
 * that a change was also saved. Video ads go to a presenter whose callbacks the test fires by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CoreGameplayController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/PlayView.h"
#include "game/screens/HomeView.h"
#include "liveops/events/DailyQuest.h"
#include "liveops/events/DailyQuestButtonController.h"
#include "liveops/events/DailyQuestRewardView.h"
#include "liveops/events/DailyQuestView.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/TextLayout.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/TextGraphic.h"
#include "support/HeldAdPresenter.h"
#include "support/LevelTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

// Tutorial steps of the levels before 13, done.
constexpr const char* kStepsDone =
    R"("ftueData":{"proceeded":["basic","hint_panel","hint","shuffle","hidden_words","rating","daily_reward",)"
    R"("daily_challenge","bonus_coin","starter_pack"],"begined":true})";

// A player at level index 20 whose zero set (made today) has its first quest, 20 words, at `wordsScore`.
std::string QuestRecord(int wordsScore) {
    // The text is joined from fragments: kStepsDone has no outer braces and no trailing comma, so
    // the text around it must supply both. firstTimeShown and trackedStartQuest are already true,
    // which keeps first-opening and start tracking out of the tests that use this record. The
    // second and third quests carry no score field.
    return std::string(R"({"iLevel":20,"coin":500,)") + kStepsDone +
           R"(,"dailyQuestData":{"firstTimeShown":true,"setData":{"date":{"time":1710496800},)"
           R"("trackedStartQuest":true,"questSetId":-1,"questSet":[{"typeId":"n_words","score":)" +
           std::to_string(wordsScore) +
           R"(},{"typeId":"n_hidden_words"},{"typeId":"n_words_more_than_1_vowel"}]}}})";
}

class DailyQuestsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Kept in the fixture as well as installed, because a test needs the same presenter to
        // count the requested videos and to fire their callbacks.
        ads_ = std::make_shared<HeldAdPresenter>();
        engine::sdk::SdkServices::Install(ads_);
    }
    PlayerData& data() { return game()->PlayerData(); }
    static const UIView* Top() { return BaseUIManager::Base()->TopView(); }
    static engine::SceneObject* Part(const engine::SceneObject* root, const std::string& path) {
        return root->Find(path);
    }
    static engine::SceneObject* Part(const engine::Component* view, const std::string& path) {
        return Part(view->sceneObject(), path);
    }
    static std::string Text(const engine::Component* view, const std::string& path) {
        const engine::SceneObject* object = Part(view, path);
        const auto* label = object ? object->GetComponent<engine::TextGraphic>() : nullptr;
        return label ? label->text() : "<none>";
    }
    // The index is not checked, and the quest view must already exist with its rows built, so open
    // the view before calling this.
    static engine::SceneObject* Row(int i) {
        return DailyQuestView::Instance()->Rows()[static_cast<size_t>(i)]->sceneObject();
    }
    // The path has to exist, since the object found goes straight to the tap. The wait afterwards
    // gives the screen time to react and change.
    void TapIn(const engine::Component* view, const std::string& path) {
        TapOn(Part(view, path));
        StepSeconds(0.6);
    }

    std::shared_ptr<HeldAdPresenter> ads_;
};

TEST_F(DailyQuestsTest, TheTutorialPointsAtTheLevelCompleteButtonAndTheFirstOpeningStartsTheZeroSet) {
    StartLevel(13, std::string(R"({"iLevel":13,"coin":100,)") + kStepsDone + "}");
    DailyQuestButtonController* completeButton = LevelCompleteView::Instance()->DailyQuestButton();
    ASSERT_NE(completeButton, nullptr);
    // A copy taken before the first swipe, so the loop does not depend on what the level does to
    // its own list while words are being found.
    const std::vector<std::string> words = level()->NotAnswerWords();
    for (const std::string& word : words) {
        SwipeWord(word);
        StepSeconds(0.6);
    }
    // The spotlight follows the end of the level after a delay, so the test polls for it for up to
    // 8 seconds instead of stepping a fixed time.
    ASSERT_TRUE(WaitUntil([] { return GameController::Instance()->IsSpotlightShown(); }, 8));
    EXPECT_EQ(Top(), LevelCompleteView::Instance());
    EXPECT_TRUE(completeButton->sceneObject()->activeInHierarchy()) << "forced on by the step";
    EXPECT_TRUE(data().dailyQuestData.setData.questSet.empty()) << "no quests before the first opening";
    StepSeconds(1);

    TapOn(completeButton->sceneObject());
    StepSeconds(0.6);
    EXPECT_EQ(Top(), DailyQuestView::Instance());
    EXPECT_FALSE(game()->IsSpotlightShown());
    // A reference to the live data, taken after the tap that creates the quests. The three
    // START_QUEST events below match the three quests of the set.
    const DailyQuestData& quests = data().dailyQuestData;
    EXPECT_TRUE(quests.firstTimeShown);
    EXPECT_EQ(quests.setData.questSetId, -1);
    ASSERT_EQ(quests.setData.questSet.size(), 3u);
    EXPECT_TRUE(quests.setData.trackedStartQuest);
    const std::vector<std::string> events = AnalyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "START_QUEST"), 3);
    EXPECT_TRUE(HasLog("daily_quest_first_open"));
    EXPECT_EQ(Text(Row(0)->GetComponent<DailyQuestItemController>(), "Progress/Text"), "0/20");
    // The description carries text markup, so it is stripped before the comparison with the plain
    // sentence.
    EXPECT_EQ(engine::TextLayout::StripMarkup(
                  Text(Row(1)->GetComponent<DailyQuestItemController>(), "Description")),
              "Find 3 bonus words");
    // The flag must also be in the saved file; otherwise the next start of the game would treat
    // the quests as never opened.
    EXPECT_NE(RecordFileText().find(R"("firstTimeShown":true)"), std::string::npos);
}

TEST_F(DailyQuestsTest, AQuestPlayedToItsTargetIsClaimedOnceAndTheRewardScreenLeadsBackToTheQuests) {
    StartLevel(20, QuestRecord(19));
    DailyQuestButtonController* playButton = view()->DailyQuestButton();
    ASSERT_TRUE(playButton->sceneObject()->activeInHierarchy());
    const engine::SceneObject* dot = Part(playButton, "Dot");
    EXPECT_FALSE(dot->activeSelf());
    // The record starts at 19 of 20, so this single word reaches the target and turns the dot on.
    SwipeWord(level()->NotAnswerWords().front());
    StepSeconds(0.6);
    EXPECT_EQ(data().dailyQuestData.setData.questSet[0].score, 20);
    EXPECT_TRUE(dot->activeSelf()) << "a quest can be claimed";

    TapOn(playButton->sceneObject());
    StepSeconds(0.6);
    ASSERT_EQ(Top(), DailyQuestView::Instance());
    EXPECT_TRUE(data().trackDailyQuestFromActionPhase);
    EXPECT_TRUE(Part(Row(0), "Claim")->activeSelf());
    EXPECT_TRUE(Part(Row(1), "ClaimGray")->activeSelf());
    EXPECT_FALSE(Part(Row(1), "Claim")->activeSelf());

    const int32_t before = data().coin;  // with the word's star coins
    TapIn(Row(0)->GetComponent<DailyQuestItemController>(), "Claim");
    EXPECT_EQ(data().coin, before + 25);
    // The coins are in the file while the reward screen is still open, so leaving the game at this
    // point does not lose them.
    EXPECT_NE(RecordFileText().find(R"("coin":)" + std::to_string(before + 25)), std::string::npos);
    ASSERT_EQ(Top(), DailyQuestRewardView::Instance());
    EXPECT_EQ(DailyQuestRewardView::Instance()->CoinText()->text(), "25");
    // The reward screen now covers the row, so the second claim is made by a direct call. It must
    // be refused with a log line and leave the coins alone.
    DailyQuest::Instance()->OnClickClaim(0);
    EXPECT_TRUE(HasLog("Cannot claim quest 0"));
    EXPECT_EQ(data().coin, before + 25);

    TapIn(DailyQuestRewardView::Instance(), "Content/NoThanks");
    StepSeconds(2.5);
    ASSERT_EQ(Top(), DailyQuestView::Instance());
    EXPECT_TRUE(Part(Row(0), "Tick")->activeSelf());
    EXPECT_FALSE(Part(Row(0), "Claim")->activeSelf());
    EXPECT_EQ(data().coin, before + 25) << "the single reward";
    // The order matters here, and the refused direct claim adds no entry because it did not come
    // from a button tap.
    const std::vector<std::string> taps = ButtonEvents();
    EXPECT_EQ(taps, (std::vector<std::string>{"btn_Play_daily_quest", "btn_DailyQuest_claim",
                                              "btn_DailyQuestReward_no_thank"}));
}

TEST_F(DailyQuestsTest, AWatchedVideoDoublesTheRewardOnce) {
    StartLevel(20, QuestRecord(20));
    DailyQuest* quests = DailyQuest::Instance();
    // The saved score is already 20 of 20, so the first row can be claimed without playing a word:
    // 500 coins become 525.
    quests->OnGameDailyQuest();
    StepSeconds(0.6);
    TapIn(Row(0)->GetComponent<DailyQuestItemController>(), "Claim");
    ASSERT_EQ(Top(), DailyQuestRewardView::Instance());
    ASSERT_EQ(data().coin, 525);

    TapIn(DailyQuestRewardView::Instance(), "Content/X2");
    ASSERT_EQ(ads_->requests.size(), 1u);
    // The callbacks come in the order of a video watched to its end. The repeated
    // countdownFinished must not pay again: 525 + 25 gives 550, while paying for both reports
    // would give 575.
    ads_->current.displayed();
    ads_->current.countdownFinished();
    ads_->current.countdownFinished();  // reported twice by the SDK
    ads_->current.closed();
    StepFrames(2);
    EXPECT_EQ(data().coin, 550);
    EXPECT_EQ(DailyQuestRewardView::Instance()->CoinText()->text(), "50");
    EXPECT_TRUE(data().dailyQuestData.firstWatch);
    EXPECT_TRUE(HasLog("ClaimQuest x2 reward: +25"));

    // The reward is already doubled, so another request for the video must be ignored. The reward
    // screen then closes without a tap, and the list is back on top.
    quests->OnClickX2Reward();
    EXPECT_EQ(ads_->requests.size(), 1u) << "no second video for the same reward";
    StepSeconds(2);
    EXPECT_EQ(Top(), DailyQuestView::Instance());
    EXPECT_EQ(data().coin, 550);
    EXPECT_NE(RecordFileText().find(R"("coin":550)"), std::string::npos);
}

TEST_F(DailyQuestsTest, AWonDailyLevelCountsOneTowardTheDailyPuzzleQuest) {
    // Rotating set 0 ends with "n_daily_puzzles" (3 levels); the challenge's counter holds another
    // day's four wins.
    StartLevel(20, std::string(R"({"iLevel":20,)") + kStepsDone +
                       R"(,"dailyChallenge":{"iLevel":4,"playedDate":{"time":1710300000}},)"
                       R"("dailyQuestData":{"firstTimeShown":true,"setData":{"date":{"time":1710496800},)"
                       R"("questSetId":0,"questSet":[{"typeId":"n_words"},{"typeId":"n_words_containing_x"},)"
                       R"({"typeId":"n_daily_puzzles"}]}}})");
    DailyQuest* quests = DailyQuest::Instance();
    // The score goes from 0 to 1 to 2, one for each call. Had it been taken from the challenge's
    // own counter, which stands at 4 from an earlier day, the first value would not be 1.
    quests->TriggerCompleteDailyPuzzleLevel();
    EXPECT_EQ(quests->currentQuestSet()[2].score, 1);
    quests->TriggerCompleteDailyPuzzleLevel();
    EXPECT_EQ(quests->currentQuestSet()[2].score, 2);
    EXPECT_EQ(quests->currentQuestSet()[0].score, 0) << "only that quest";
}

TEST_F(DailyQuestsTest, ConfiguredParametersAreShownAsWrittenInsideTheDescription) {
    // Written before the level starts, so the game runs with this configuration. The amounts
    // "5,2,7" follow the order of the quests in the zero set, but the parameters are found by
    // quest type: their rows stand in another order. The third quest, n_words_length_x, therefore
    // takes 7 from the amounts and 6 from the first parameter row, giving 7 words of 6 letters.
    WriteTitleDataCache(
        "daily_quest",
        R"({"sets":{"zeroSet":"n_words_containing_x,n_combo_x,n_words_length_x","rotatingSets":["n_words,n_words,n_words"]},)"
        R"("n":{"zeroSet":"5,2,7","rotatingSets":["n_words,1,2,3"]},)"
        R"("x":{"zeroSet":["n_words_length_x,6","n_words_containing_x,<b>","n_combo_x,3"],)"
        R"("rotatingSets":["n_words_length_x,4,5,6","n_words_containing_x,A,B,C","n_combo_x,1,2,3"]},"rewards":"1,2,3"})");
    StartLevel(
        20, std::string(R"({"iLevel":20,)") + kStepsDone + R"(,"dailyQuestData":{"firstTimeShown":true}})");
    DailyQuest::Instance()->OnGameDailyQuest();
    StepSeconds(0.6);
    const auto description = [](int row) {
        return Text(Row(row)->GetComponent<DailyQuestItemController>(), "Description");
    };
    EXPECT_EQ(engine::TextLayout::StripMarkup(description(0)), "Find 5 words with <, b, >");
    // The raw text is searched here, because the stripped text above cannot show which tags were
    // in it.
    EXPECT_EQ(description(0).find("<b>"), std::string::npos) << "no bold from the title data";
    EXPECT_EQ(engine::TextLayout::StripMarkup(description(1)), "Get 2 GREAT combos");
    EXPECT_EQ(engine::TextLayout::StripMarkup(description(2)), "Find 7 words of 6 letters");
    // Rewards go by position too: the third row shows the third value of "1,2,3".
    EXPECT_EQ(Text(Row(2)->GetComponent<DailyQuestItemController>(), "Reward/Amount"), "3");
}

}  // namespace
