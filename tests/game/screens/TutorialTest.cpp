/*
 * Runs the tutorial controller inside a started game and checks which steps each trigger runs,
 * which features are open at a level and which JSON step lists are taken. Tests set the level
 * index in the live player record, call a check by hand and read the outcome from the record's
 * ftueData, the log, the analytics events or the saved file. The first fixture brings the game to
 * home before the test body. The second leaves the start to the test, because a saved record or a
 * backend list has to be in place before the game starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "game/core/LevelCompleteController.h"
#include "game/screens/TLFTUEController.h"
#include "platform/sdk/LocalBackend.h"
#include "platform/sdk/SdkServices.h"
#include "services/MyPlayFab.h"
#include "services/RemoteConfigUtils.h"
#include "support/GameSceneTest.h"

namespace {

// Clears the log once home is reached, so HasLog finds what the test itself caused and not
// start-up messages.
class TutorialTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use ftue without a null check.
        ASSERT_TRUE(RunUntilHome());
        ftue = TLFTUEController::Instance();
        ASSERT_NE(ftue, nullptr);
        ClearLog();
    }
    // Changes the index in memory and nothing else: no step runs until the test calls a check.
    void AtLevel(int32_t iLevel) { game()->PlayerData().iLevel = iLevel; }
    // The live list of finished step names, the latest at the back. It has to be non-empty before
    // back() is used, so the tests run a step first.
    const std::vector<std::string>& Done() { return game()->PlayerData().ftueData.proceeded; }

    TLFTUEController* ftue = nullptr;
};

TEST_F(TutorialTest, AFreshPlayerBeginsWithTheBasicsAndLevelTwoChainsItsThreeSteps) {
    // Asking does not use the step up: the check on the next line still finds it and runs it.
    EXPECT_TRUE(ftue->CanRunFTUEAtStartLevel());
    EXPECT_TRUE(ftue->CheckAndRunsFTUEsWhenStartLevel());
    EXPECT_EQ(Done(), std::vector<std::string>{"basic"});
    EXPECT_TRUE(game()->PlayerData().ftueData.begined);
    StepFrames(1);
    const auto events = AnalyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "tutorial_begin"), 1);
    EXPECT_FALSE(ftue->CheckAndRunsFTUEsWhenStartLevel()) << "nothing else at level index 0";

    AtLevel(2);
    EXPECT_TRUE(ftue->CheckAndRunsFTUEsWhenStartLevel());
    EXPECT_EQ(Done().back(), "hint_panel") << "one step at the trigger";
    // The chain continues with the trigger type used last, one step per call: hint_panel, then
    // hint, then shuffle, then false when nothing is left at this level.
    EXPECT_TRUE(ftue->CanRunFTUELastType());
    EXPECT_TRUE(ftue->CheckAndRunFTUEsWithLastType());
    EXPECT_EQ(Done().back(), "hint");
    AtLevel(3);
    EXPECT_FALSE(ftue->CheckAndRunFTUEsWithLastType()) << "the level changed: the chain stops";
    // Back at level 2 the chain goes on with shuffle, so the refusal at level 3 used nothing up.
    AtLevel(2);
    EXPECT_TRUE(ftue->CheckAndRunFTUEsWithLastType());
    EXPECT_EQ(Done().back(), "shuffle");
    EXPECT_FALSE(ftue->CheckAndRunFTUEsWithLastType());
    // The tracked names of the steps that ran go out at the next check.
    ftue->CanRunFTUEAtStartLevel();
    StepFrames(1);
    const auto after = AnalyticsEvents();
    // Three steps ran at level 2 but two events are due, since hint_panel has no tracked name.
    EXPECT_EQ(std::count(after.begin(), after.end(), "TUTORIAL_STEP"), 2) << "NormalHint and Shuffle";
    EXPECT_TRUE(HasLog("tutorial_step: Shuffle"));
}

TEST_F(TutorialTest, FeatureGatesFollowTheStepLevels) {
    struct Case {
        int32_t level;
        // The hint column is also the expectation for shuffle, which opens at the same level.
        bool hint, hidden, bonus, magic, mega, dailyQuest, piggy, leaderboard;
    };
    // Rows 1 and 2, and 13 and 14, sit on both sides of a threshold: hint and shuffle open at 2,
    // the daily quest at 14. The other changes are pinned to a range: hidden words and bonus coins
    // open somewhere from 3 to 13, magic touch and mega hint from 15 to 29, piggy and leaderboard
    // from 30 to 52.
    const Case cases[] = {
        {1, false, false, false, false, false, false, false, false},
        {2, true, false, false, false, false, false, false, false},
        {13, true, true, true, false, false, false, false, false},
        {14, true, true, true, false, false, true, false, false},  // a level-won step unlocks one later
        {29, true, true, true, true, true, true, false, false},
        {52, true, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        // No step is run between the rows; the gates answer from the level alone.
        AtLevel(c.level);
        EXPECT_EQ(ftue->IsHintAvailable(), c.hint) << c.level;
        EXPECT_EQ(ftue->IsShuffleAvailable(), c.hint) << c.level;
        EXPECT_EQ(ftue->IsHiddenWordAvailable(), c.hidden) << c.level;
        EXPECT_EQ(ftue->IsBonusCoinAvailable(), c.bonus) << c.level;
        EXPECT_EQ(ftue->IsMagicTouchAvailable(), c.magic) << c.level;
        EXPECT_EQ(ftue->IsMegaHintAvailable(), c.mega) << c.level;
        EXPECT_EQ(ftue->IsDailyQuestAvailable(), c.dailyQuest) << c.level;
        EXPECT_EQ(ftue->IsPiggyAvailable(), c.piggy) << c.level;
        EXPECT_EQ(ftue->IsLeaderboardAvailable(), c.leaderboard) << c.level;
    }
}

TEST_F(TutorialTest, ABackendListMovesStepsAndKeepsTheirActionsByName) {
    // The new list holds a single step, which moves hint from its default level 2 to level 5.
    ftue->applyJson(R"({"elements":[{"iLevel":5,"name":"hint","tutorial_step_name":"NormalHint",)"
                    R"("types":["START_LEVEL"]}]})");
    AtLevel(4);
    EXPECT_FALSE(ftue->IsHintAvailable());
    EXPECT_TRUE(ftue->IsShuffleAvailable()) << "a step the list leaves out unlocks at its default level";
    EXPECT_FALSE(ftue->IsMegaHintAvailable());
    AtLevel(29);
    EXPECT_TRUE(ftue->IsMegaHintAvailable()) << "bought mega hints are not locked away by the list";
    AtLevel(5);
    EXPECT_TRUE(ftue->IsHintAvailable());
    // The list carries no action, just the name, and the step still runs at its new level.
    EXPECT_TRUE(ftue->CheckAndRunsFTUEsWhenStartLevel());
    EXPECT_TRUE(ftue->isFTUETriggered("hint"));
    // Takes the name off the finished steps again; a name that never ran is accepted and changes
    // nothing.
    ftue->forceDetriggerFTUE("hint");
    EXPECT_FALSE(ftue->isFTUETriggered("hint"));
    ftue->forceDetriggerFTUE("never_run");  // nothing
    // Level 2 would start hint_panel under the defaults. Availability falls back to default levels
    // for steps the list omits, but running them does not.
    AtLevel(2);
    EXPECT_FALSE(ftue->CanRunFTUEAtStartLevel()) << "a left-out step does not run: the list decides that";
}

// A list is taken or refused as a whole. It needs an object with a non-empty "elements" array, and
// each element needs a non-empty text name and an array of known trigger names; the array may be
// empty. One bad element, such as the trailing 3 in the last row, refuses the valid step beside it
// too.
TEST_F(TutorialTest, OnlyAListTheEngineCanRunReplacesTheCurrentOne) {
    const std::string step = R"({"iLevel":3,"name":"hint","types":["START_LEVEL"]})";
    struct Case {
        std::string json;
        bool accepted;
    };
    const Case cases[] = {
        {"{\"elements\":[" + step + "]}", true},
        {R"({"elements":[{"iLevel":3,"name":"x","types":[]}]})", true},  // a step no trigger selects
        {R"({"elements":[{"iLevel":3,"name":"x","types":["AFTER_SPIN","MAIN_MENU"]}]})", true},
        {"not json", false},
        {"[" + step + "]", false},
        {R"({"elements":[]})", false},
        {R"({"elements":{}})", false},
        {R"({"steps":[]})", false},
        {R"({"elements":[{"iLevel":3,"types":["START_LEVEL"]}]})", false},
        {R"({"elements":[{"iLevel":3,"name":"","types":["START_LEVEL"]}]})", false},
        {R"({"elements":[{"iLevel":3,"name":7,"types":["START_LEVEL"]}]})", false},
        {R"({"elements":[{"iLevel":3,"name":"hint"}]})", false},
        {R"({"elements":[{"iLevel":3,"name":"hint","types":"START_LEVEL"}]})", false},
        {R"({"elements":[{"iLevel":3,"name":"hint","types":["START_LEVEL","LEVEL_START"]}]})", false},
        {R"({"elements":[{"iLevel":3,"name":"hint","types":[1]}]})", false},
        {"{\"elements\":[" + step + ",3]}", false},
    };
    const std::string defaults = ftue->generateJson();
    for (const Case& c : cases) {
        EXPECT_EQ(ftue->verifyJson(c.json), c.accepted) << c.json;
        // Also called for refused lists: applyJson has to leave the current steps alone by itself,
        // without the caller verifying first.
        ftue->applyJson(c.json);
        // The serialized steps differ from the defaults exactly when the list was taken. This
        // works because no accepted row equals the default list.
        EXPECT_EQ(ftue->generateJson() != defaults, c.accepted) << c.json;
        // Puts the defaults back for the next row, which relies on generateJson producing text
        // that applyJson accepts.
        ftue->applyJson(defaults);
    }
    EXPECT_TRUE(HasLog("[FTUE] verify json failed, json: {\"elements\":[]}"));
}

TEST_F(TutorialTest, AStepIsSavedAsDoneBeforeItsActionRuns) {
    std::string savedWhenTheActionRan;
    // The action reads the record file at the moment it runs. If saving came after the action, the
    // captured text would lack the step's name.
    ftue->SetFTUEAction("leaderboard", [&] { savedWhenTheActionRan = RecordFileText(); });
    AtLevel(50);
    ASSERT_TRUE(ftue->CheckAndRunsFTUEsWhenStartLevel());
    EXPECT_NE(savedWhenTheActionRan.find(R"("proceeded":["leaderboard"])"), std::string::npos)
        << savedWhenTheActionRan;
    EXPECT_TRUE(HasLog("ftue: leaderboard"));
}

TEST_F(TutorialTest, ATrackedStepNameWaitsInTheRecordUntilTheNextCheck) {
    AtLevel(2);
    ASSERT_TRUE(ftue->CheckAndRunsFTUEsWhenStartLevel());  // hint_panel: nothing to track
    ASSERT_TRUE(ftue->CheckAndRunFTUEsWithLastType());     // hint: NormalHint
    // The name has to be both in memory and in the file before it is reported.
    EXPECT_EQ(game()->PlayerData().ftueData.pendingTutorialSteps, std::vector<std::string>{"NormalHint"});
    EXPECT_NE(RecordFileText().find(R"("pendingTutorialSteps":["NormalHint"])"), std::string::npos)
        << "a run that ends here reports it at the next one";
    // Although it reads like a pure question, this call reports the waiting names, empties the
    // list and saves the record.
    ftue->CanRunFTUEAtStartLevel();
    EXPECT_TRUE(game()->PlayerData().ftueData.pendingTutorialSteps.empty());
    EXPECT_NE(RecordFileText().find(R"("pendingTutorialSteps":[])"), std::string::npos);
}

TEST_F(TutorialTest, AnActionBoundToAnOpenScreenDoesNothingWhileItIsNotOpen) {
    int ran = 0;
    // The binding names a view type; the action receives the open instance by reference and is
    // skipped when there is none.
    ftue->SetFTUEActionOnOpenView<LevelCompleteView>("piggy", [&](LevelCompleteView& popUp) {
        EXPECT_EQ(&popUp, LevelCompleteView::Instance().get());
        ++ran;
    });
    AtLevel(52);
    // Marks these steps as done by hand, so that piggy is the one this trigger picks, as a check
    // runs one step at a time.
    game()->PlayerData().ftueData.proceeded = {"rating", "daily_quest", "remind_rating"};
    // The check returns true and the step counts as done even though its action was skipped.
    ASSERT_TRUE(ftue->CheckAndRunsFTUEsWhenCompleteLevel(true, true));
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(HasLog("[FTUE] \"piggy\": LevelCompleteView is not open, nothing done."));

    // The skipped step is already marked as done, so the mark has to go before the trigger can
    // pick it again.
    ftue->forceDetriggerFTUE("piggy");
    LevelCompleteView::Instance()->PushUI();
    ASSERT_TRUE(ftue->CheckAndRunsFTUEsWhenCompleteLevel(true, true));
    EXPECT_EQ(ran, 1);
}

// At level 12 the main-menu and after-spin triggers still pick up steps from lower levels, while
// the level-start trigger finds nothing.
TEST_F(TutorialTest, StepsOfPreviousLevelsRunOnlyForTriggersThatLookBack) {
    AtLevel(12);
    EXPECT_TRUE(ftue->CanRunFTUEInMainMenu()) << "the daily-reward step of level 10 is still due";
    EXPECT_TRUE(ftue->CheckAndRunsFTUEsInMainMenu());
    EXPECT_EQ(Done().back(), "daily_reward");
    EXPECT_TRUE(ftue->CheckAndRunsFTUEsAfterSpin());
    EXPECT_EQ(Done().back(), "daily_challenge");
    EXPECT_FALSE(ftue->CanRunFTUEAtStartLevel()) << "level-start steps need the exact level";
}

}  // namespace

namespace {

// A run that starts from a record with a step name still to report, and from title data served by the
// backend.
class TutorialStartTest : public GameSceneTest {
protected:
    // The backend client keeps the title data it fetched for the whole process: fetched afresh here,
    // and not left to the tests after these.
    void TearDown() override {
        MyPlayFab::ResetInstance();
        GameSceneTest::TearDown();
    }
    // Serves the JSON as title data under the key ftueDynamicJson. Call it before StartGame: it
    // drops the client with its fetched data and installs a backend that reads the new folder.
    void ServeFtueList(const std::string& json) {
        MyPlayFab::ResetInstance();
        const std::filesystem::path titleData = dataDir() / "titledata";
        std::filesystem::create_directories(titleData);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the backend is created.
        std::ofstream(titleData / "ftueDynamicJson.json") << json;
        auto backend = std::make_shared<engine::sdk::LocalBackend>();
        backend->SetTitleDataFolder(titleData.string());
        engine::sdk::SdkServices::Install(backend);
    }
    // A missing cache file reads as an empty text.
    std::string CacheText() const {
        std::ifstream in(*RemoteConfigUtils::CachePath("ftueDynamicJson"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(TutorialStartTest, AStepNameLeftUnreportedIsSentAtTheNextRunsFirstCheck) {
    // The magic_touch step is already done in this record, so the PickHint event can come from the
    // waiting list alone.
    WriteRecordFile(
        R"({"iLevel":23,"ftueData":{"proceeded":["magic_touch"],"pendingTutorialSteps":["PickHint"]}})");
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    TLFTUEController::Instance()->CanRunFTUEAtStartLevel();
    StepFrames(1);
    const auto events = AnalyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "TUTORIAL_STEP"), 1);
    EXPECT_TRUE(HasLog("tutorial_step: PickHint"));
    EXPECT_TRUE(game()->PlayerData().ftueData.pendingTutorialSteps.empty());
}

TEST_F(TutorialStartTest, AnActionBoundBeforeTheTutorialStartsIsKept) {
    StartGame();
    int ran = 0;
    // As a screen binds its step when the UI manager builds it, before the start-up reaches the tutorial.
    TLFTUEController::Instance()->SetFTUEAction("leaderboard", [&] { ++ran; });
    ASSERT_TRUE(RunUntilHome());
    game()->PlayerData().iLevel = 50;
    ASSERT_TRUE(TLFTUEController::Instance()->CheckAndRunsFTUEsWhenStartLevel());
    EXPECT_EQ(ran, 1);
}

TEST_F(TutorialStartTest, ARefusedBackendListIsNeitherAppliedNorCached) {
    // The list would open hint from level 0, but its trigger name is unknown. Had it been applied,
    // hint would be available at level 1 below; by default it opens at 2.
    ServeFtueList(R"({"elements":[{"iLevel":0,"name":"hint","types":["SOMETIMES"]}]})");
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    // The list may arrive after home is reached. Waiting for the refusal in the log keeps the
    // checks for absence from passing too early.
    ASSERT_TRUE(WaitUntil([&] { return HasLog("[FTUE] verify json failed"); }));
    EXPECT_FALSE(std::filesystem::exists(*RemoteConfigUtils::CachePath("ftueDynamicJson")));
    game()->PlayerData().iLevel = 1;
    EXPECT_FALSE(TLFTUEController::Instance()->IsHintAvailable()) << "the defaults stay";
}

TEST_F(TutorialStartTest, AnAcceptedBackendListIsAppliedAndCached) {
    // Level 1 is one below the default for hint, so its availability at the end proves that this
    // list is in force.
    const std::string list = R"({"elements":[{"iLevel":1,"name":"hint","types":["START_LEVEL"]}]})";
    ServeFtueList(list);
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    ASSERT_TRUE(WaitUntil([&] { return HasLog("[FTUE] Applied ftue from playfab"); }));
    // The cache holds the served text unchanged, not a re-serialized form.
    EXPECT_EQ(CacheText(), list);
    game()->PlayerData().iLevel = 1;
    EXPECT_TRUE(TLFTUEController::Instance()->IsHintAvailable());
}

}  // namespace
