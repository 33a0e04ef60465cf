/*
 * Plays the daily challenge through its controller and compares the live player data, the saved
 * record, the analytics log and the view on top after each step. Opening the calendar settles
 * which day is being played, starting a level and winning it then book progress against that day,
 * and star milestones are paid at a later opening. Two kinds of time are driven separately: clock
 * jumps for durations and dates, stepped frames for pop-ups and delays. A second fixture supplies
 * view templates before the game starts, so that the same calls can be checked on real screens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/DailyChallengeCoreGameplayController.h"
#include "game/core/GameController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/PlayView.h"
#include "game/screens/HomeController.h"
#include "game/screens/HomeView.h"
#include "liveops/events/DailyChallengeController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/AnalyticsLog.h"
#include "support/GameSceneTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

class DailyChallengeTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Comes before the game starts, because a derived fixture has to place its templates
        // before the views are built, yet needs the data folder that the base setup provides.
        BeforeStart();
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        ClearLog();
    }
    virtual void BeforeStart() {}
    // Returns a reference into the running game, so a test that assigns through it changes the
    // state the controller works on.
    PlayerData& data() { return game()->PlayerData(); }
    DailyChallengeData& daily() { return data().dailyChallenge; }
    static DailyChallengeController* dc() { return DailyChallengeController::Instance(); }
    static bool InputOn() { return BaseUIManager::Base()->IsEnableInteract(); }
    // Moves the clock without stepping a frame. Anything that waits for frames, such as a pop-up
    // opening, still needs StepSeconds afterwards.
    static void Later(double seconds) { engine::Clock::Advance(std::chrono::duration<double>(seconds)); }

    // The parameters of every analytics event of that name, in the order sent.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        // Reads the whole file anew on each call, so the counts add up over a test; clearing the
        // game log does not reset them. A missing file gives an empty list.
        std::ifstream in(dataDir() / engine::sdk::AnalyticsLog::kFileName);
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a malformed line becomes a discarded value. The object
            // check must come first, since asking any other kind of value for a key throws.
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_object() && entry.value("sdk", "") == "analytics" && entry.value("name", "") == name)
                found.push_back(entry.value("params", nlohmann::json::object()));
        }
        return found;
    }
    // Slot `slot` of today's daily level is the running level, on the play screen with its label.
    void ExpectDailyLevelRunning(int32_t slot) const {
        // The cast gives null when a level of another kind is running. A failed ASSERT leaves only
        // this helper, and the calling test carries on.
        auto* level = dynamic_cast<DailyChallengeCoreGameplayController*>(game()->CoreGameplay());
        ASSERT_NE(level, nullptr) << "no daily level running";
        // The slot counts from 0 both here and in the tracking number, while the label counts from
        // 1: slot 0 shows "LV 1".
        EXPECT_EQ(level->CurrentLevelForTracking(),
                  DailyChallengeCoreGameplayController::TrackingLevel(game()->Now().DayOfYear(), slot));
        PlayView* play = PlayView::Instance();
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(BaseUIManager::Base()->TopView(), play);
        ASSERT_NE(play->LevelText(), nullptr);
        EXPECT_EQ(play->LevelText()->text(), "LV " + std::to_string(slot + 1));
    }
    // The level-complete pop-up shows its daily panel with today's stars.
    static void ExpectDailyPanel(int32_t completed, int32_t starsToday, bool canContinue) {
        // Here `completed` is the index of the level just won, so 0 reads "1/5" on the panel.
        LevelCompleteView* view = LevelCompleteView::Instance();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(BaseUIManager::Base()->TopView(), view);
        ASSERT_TRUE(view->IsDailyShown());
        EXPECT_FALSE(view->IsLevelCompleteShown());
        const DailyChallengeContent* content = view->DailyContent();
        int32_t shown = 0;
        // Counts the stars that are switched on, not the entries of the list, which also holds
        // those not earned yet.
        for (const auto& star : content->Stars()) shown += star->sceneObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, starsToday);
        EXPECT_EQ(content->ProgressText()->text(), std::to_string(completed + 1) + "/5");
        EXPECT_EQ(content->ContinueButton()->sceneObject()->activeSelf(), canContinue);
    }
    // Reads the record back from disk, so a match proves that the state was saved and not merely
    // changed in memory.
    nlohmann::json SavedDaily() const {
        return nlohmann::json::parse(RecordFileText(), nullptr, false)
            .value("dailyChallenge", nlohmann::json());
    }
};

TEST_F(DailyChallengeTest, TheFirstOpeningStartsANewDayOnceAndAnnouncesIt) {
    // Without a valid date the record cannot belong to today, so this leftover progress has to be
    // dropped.
    daily().iLevel = 4;  // left over in a record without a date
    dc()->OnGameCalendar();
    EXPECT_EQ(daily().iLevel, 0);
    EXPECT_TRUE(daily().playedDate.IsSameDate(game()->Now()));
    EXPECT_FALSE(InputOn()) << "held for the new-day pop-up";
    StepSeconds(0.6);
    EXPECT_TRUE(InputOn());
    // This fixture has no template for the pop-up, so the request shows up only as this log line.
    EXPECT_TRUE(HasLog("DailyChallengeNotiView is not built: PushUI")) << "the pop-up was asked for";
    // The default of -1 keeps a missing field apart from a saved 0.
    EXPECT_EQ(SavedDaily().value("iLevel", -1), 0);

    ClearLog();
    // Progress that differs from a new day's 0 makes an unwanted second reset visible.
    daily().iLevel = 2;
    Later(3600);
    dc()->OnGameCalendar();
    EXPECT_EQ(daily().iLevel, 2) << "the same day again";
    EXPECT_TRUE(InputOn());
    StepSeconds(0.6);
    EXPECT_FALSE(HasLog("DailyChallengeNotiView"));
}

TEST_F(DailyChallengeTest, ADaysFiveLevelsPayTheirBonusesAndThreeStars) {
    dc()->OnGameCalendar();
    StepSeconds(0.6);
    const MyDate today = game()->Now();
    const int32_t coins = data().coin;
    const int32_t gamesToday = data().nDayGamesFinish;
    const int32_t bonus[] = {10, 15, 20, 25, 40};
    const int32_t starsToday[] = {1, 1, 2, 2, 3};

    // With a start at a fraction such as .9, adding 42.2 s would cross 43 second marks instead of
    // 42. Starting on a whole second makes 42 the answer however the duration is cut to whole
    // seconds.
    engine::Clock::SetUnixSeconds(std::floor(engine::Clock::NowUnixSeconds()) + 1);  // on a whole second
    dc()->OnClickPlay();
    ExpectDailyLevelRunning(0);
    EXPECT_TRUE(data().firstDailyChallengeDay.IsValid());
    EXPECT_TRUE(HasLog("firstDailyChallengeDay")) << "saved at the first daily level";
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        Later(42.2);
        // Dirties the resume record so that its reset can be seen. The 3 must not reach analytics
        // either: the hint count checked at the end is the 1 passed to the win.
        daily().challengeResumeData.normalHintUsed = 3;
        // The arguments are the hints used, the shuffles used and the delay of the win animation
        // in seconds.
        dc()->OnDailyLevelComplete(1, 2, 0.5f);
        EXPECT_EQ(daily().iLevel, level + 1);
        EXPECT_EQ(daily().GetStar(today), starsToday[level]);
        EXPECT_EQ(daily().starReceived, starsToday[level]) << "one star after levels 1, 3 and 5";
        EXPECT_EQ(daily().challengeResumeData.normalHintUsed, 0) << "a fresh resume record";
        EXPECT_EQ(dc()->CoinReceived(), bonus[level]);
        EXPECT_EQ(SavedDaily().value("iLevel", -1), level + 1) << "saved at once";
        // Two separate locks are held. The play flag returns after the 0.5 s delay, the general
        // input only once the pop-up has opened, which is why the steps of 0.6 s and 1 s are
        // checked one by one.
        EXPECT_FALSE(InputOn());
        EXPECT_FALSE(BaseUIManager::Base()->IsEnablePlayGameInteractFlag());
        StepSeconds(0.6);
        EXPECT_TRUE(BaseUIManager::Base()->IsEnablePlayGameInteractFlag()) << "after the win animation";
        StepSeconds(1);
        EXPECT_TRUE(InputOn()) << "once the pop-up is open";
        ExpectDailyPanel(level, starsToday[level], level < 4);
        ClearLog();
        if (level < 4) {
            LevelCompleteController::Instance()->OnClickDCContinue();  // through the bridge
            // The steps of 0.9 s and 0.2 s bracket the pause: at 0.9 s the number of starts is
            // unchanged, at 1.1 s it has grown by one.
            StepSeconds(0.9);
            EXPECT_FALSE(InputOn()) << "1 s before the next level";
            EXPECT_EQ(Events("START_DAILY_CHALLENGE").size(), static_cast<size_t>(level + 1));
            StepSeconds(0.2);
            EXPECT_EQ(Events("START_DAILY_CHALLENGE").size(), static_cast<size_t>(level + 2));
            ExpectDailyLevelRunning(level + 1);
            StepSeconds(1);
            EXPECT_TRUE(InputOn()) << "once the play screen is in";
        }
    }
    // 10 + 15 + 20 + 25 + 40 = 110, so the stars earned that day brought no coins of their own.
    EXPECT_EQ(data().coin, coins + 110);
    EXPECT_EQ(data().nDayGamesFinish, gamesToday + 5);

    const auto starts = Events("START_DAILY_CHALLENGE");
    const auto ends = Events("END_DAILY_CHALLENGE");
    const auto earned = Events("earn_virtual_currency");
    ASSERT_EQ(starts.size(), 5u);
    ASSERT_EQ(ends.size(), 5u);
    ASSERT_EQ(earned.size(), 5u);
    // The events come back in the order sent, so the index is also the level's slot. The ids sent
    // count from 1.
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(starts[level].value("level_id_challenge", 0), level + 1);
        EXPECT_EQ(ends[level].value("level_id", 0), level + 1);
        EXPECT_EQ(ends[level].value("wrong_words", 0), -1);
        EXPECT_EQ(earned[level].value("value", 0), bonus[level]);
        EXPECT_EQ(earned[level].value("item_source", ""), "dailyChallenge");
    }
    EXPECT_EQ(ends[0].value("duration_on_screen", 0.0), 42.0) << "whole seconds";
    const auto first = Events("FIRST_DAILY_CHALLENGE_PASS");
    ASSERT_EQ(first.size(), 1u) << "once";
    // Unlike the daily ids, this one is the stored level index with no 1 added.
    EXPECT_EQ(first[0].value("level_id", -1), data().iLevel) << "the next normal level as stored";
    EXPECT_EQ(first[0].value("used_shuffle", 0), 2);
    EXPECT_EQ(first[0].value("used_normal_hint", 0), 1);
}

TEST_F(DailyChallengeTest, MilestonesArePaidOnceAtTheNextOpeningAndAnUnshownOneInTheNextMonth) {
    // Each row is the stars before, the stars after and the expected milestone index. Milestones
    // lie at 30, 60 and 80; the start is excluded and the end included, and the lowest one crossed
    // wins: 0 to 80 gives 0, 59 to 80 gives 1, and 30 to 59 crosses none.
    const std::vector<std::array<int32_t, 3>> trophies = {
        {29, 30, 0}, {0, 80, 0}, {30, 59, -1}, {59, 80, 1}, {79, 80, 2}, {80, 200, -1}, {0, 0, -1}};
    for (const auto& [from, to, index] : trophies)
        EXPECT_EQ(DailyChallengeController::CanEarnTrophy(from, to), index) << from << " -> " << to;

    dc()->OnGameCalendar();
    // One more star earned than shown in the calendar leaves the 30-star milestone pending.
    daily().starReceived = 30;
    daily().starReceivedInCalendar = 29;
    int32_t coins = data().coin;
    dc()->OnDailyLevelComplete(0, 0, 0);  // the 30th star is not paid at the level
    EXPECT_EQ(daily().starReceived, 31);
    EXPECT_EQ(data().coin, coins + 10);
    coins = data().coin;
    // The step from 29 to 31 crosses 30 and pays 100. The shown count then catches up with the
    // earned one, so the next opening has nothing left to cross.
    dc()->OnGameCalendar();
    EXPECT_EQ(data().coin, coins + 100);
    EXPECT_EQ(daily().starReceivedInCalendar, 31);
    dc()->OnGameCalendar();
    EXPECT_EQ(data().coin, coins + 100) << "paid once";
    const auto paid = Events("earn_virtual_currency");
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(paid.empty());
    EXPECT_EQ(paid.back().value("item_source", ""), "calendar");

    // The month ends with 62 stars earned and 58 shown: the 60-star milestone is paid in April.
    daily().starReceived = 62;
    daily().starReceivedInCalendar = 58;
    daily().starAnimated = 1;
    coins = data().coin;
    ClearLog();
    // Twenty days from the middle of March lead into April. The old month's step from 58 to 62 has
    // to be paid before the counters are zeroed, since afterwards no milestone would be crossed.
    Later(20 * 86400.0);
    dc()->OnGameCalendar();
    EXPECT_EQ(data().coin, coins + 300);
    EXPECT_TRUE(HasLog("Earn old milestones"));
    EXPECT_EQ(daily().starReceived, 0);
    EXPECT_EQ(daily().starReceivedInCalendar, 0);
    EXPECT_EQ(daily().iLevel, 0);
    EXPECT_EQ(daily().starAnimated, 0);
}

TEST_F(DailyChallengeTest, ALevelWonAfterMidnightCountsForTheDayTheCalendarWasOpenedFor) {
    // The test clock starts at 11:00:00 local time, so 12:59:30 more leaves half a minute to
    // midnight, and the 60 s below pass it.
    Later(12 * 3600 + 59 * 60 + 30);  // 23:59:30 local
    const MyDate evening = game()->Now();
    dc()->OnGameCalendar();
    StepSeconds(0.6);
    dc()->OnClickPlay();
    Later(60);
    // Makes sure midnight really was crossed; otherwise the checks below would prove nothing.
    ASSERT_TRUE(game()->Now().IsNotSameDate(evening));
    const int32_t gamesBefore = data().nDayGamesFinish;
    dc()->OnDailyLevelComplete(0, 0, 0);
    // The star belongs to the day the calendar was opened for, while the count of finished games
    // follows the clock and starts again with the new date.
    EXPECT_EQ(daily().GetStar(evening), 1);
    EXPECT_EQ(daily().GetStar(game()->Now()), 0);
    EXPECT_EQ(data().nDayGamesFinish, 1)
        << "the new day's games start from 0 (before: " << gamesBefore << ")";

    ClearLog();
    // Returning from the level keeps the running challenge day even though the date has changed;
    // only the ordinary opening compares it with today and resets it.
    dc()->OnGameCalendarFromLevelComplete();
    EXPECT_EQ(daily().iLevel, 1) << "the same challenge day";
    EXPECT_FALSE(HasLog("A new daily challenge"));
    dc()->OnGameCalendar();
    EXPECT_EQ(daily().iLevel, 0) << "today is a new day";
    EXPECT_TRUE(HasLog("A new daily challenge"));
}

TEST_F(DailyChallengeTest, AWinWithoutAConfiguredBonusOrWithABadDelayIsBookedAndGivesInputBack) {
    dc()->OnGameCalendar();
    StepSeconds(0.6);
    daily().iLevel = 5;  // no bonus entry for a sixth level
    daily().starReceived = 3;
    const int32_t coins = data().coin;
    // A NaN compares false with everything, so a wait that ends on a comparison could go on
    // forever. The flag must be back after 0.1 s all the same.
    dc()->OnDailyLevelComplete(0, 0, std::nanf(""));
    EXPECT_FALSE(InputOn());
    StepSeconds(0.1);
    EXPECT_TRUE(BaseUIManager::Base()->IsEnablePlayGameInteractFlag());
    StepSeconds(1);
    EXPECT_TRUE(InputOn()) << "once the pop-up is open";
    ExpectDailyPanel(5, 3, false);
    EXPECT_TRUE(HasLog("No bonus coins for daily level 5"));
    EXPECT_EQ(data().coin, coins);
    // Neither progress nor stars go past the day's limits, although the win itself is still
    // processed and its pop-up shown.
    EXPECT_EQ(daily().iLevel, 5) << "a day has five levels";
    EXPECT_EQ(daily().starReceived, 3) << "no fourth star";
    EXPECT_TRUE(HasLog("OnDailyLevelComplete"));
}

// The calendar and its new-day pop-up built from plain templates of the test's own.
class DailyChallengeScreenTest : public DailyChallengeTest {
protected:
    void BeforeStart() override {
        const std::filesystem::path overlay = dataDir() / "overlay";
        std::filesystem::create_directories(overlay / "templates");
        // Anchors from 0 to 1 with no size difference stretch the view over its whole parent.
        const std::string rect = R"("rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]})";
        // Each template holds a single component whose type is the view's own name. The stream is
        // a temporary that closes at the end of the statement, so the files are complete before
        // the overlay is set.
        for (const std::string view : {"DailyChallengeView", "DailyChallengeNotiView"})
            std::ofstream(overlay / "templates" / (view + ".json"))
                << R"({"name":")" << view << R"(",)" << rect << R"(,"components":[{"type":")" << view
                << R"("}]})";
        engine::Resources::SetOverlay(overlay.string());
    }
    static const UIView* Top() { return BaseUIManager::Base()->TopView(); }
};

TEST_F(DailyChallengeScreenTest, TheCalendarOpensWithTheNewDayPopUpAndClosesHome) {
    // The view exists before anything opens it, which shows that its template was picked up at the
    // start.
    ASSERT_NE(DailyChallengeView::Instance(), nullptr);
    dc()->OnGameCalendar();
    // The calendar comes first and the pop-up follows on top of it, so the steps of 0.4 s and 0.6
    // s catch both states. Closing then uncovers the views in reverse order.
    StepSeconds(0.4);
    EXPECT_EQ(Top(), DailyChallengeView::Instance());
    StepSeconds(0.6);
    EXPECT_EQ(Top(), DailyChallengeNotiView::Instance()) << "a new day is announced";
    dc()->OnClickCloseNoti();
    StepSeconds(0.6);
    EXPECT_EQ(Top(), DailyChallengeView::Instance());
    dc()->OnClickClose();
    StepSeconds(0.6);
    EXPECT_EQ(Top(), HomeView::Instance());
}

TEST_F(DailyChallengeScreenTest, TheDailyChallengeTutorialStepOpensTheCalendarFromHome) {
    data().iLevel = 10;
    // Marked as done, so that it does not take the trigger in place of the step under test.
    data().ftueData.proceeded.push_back("daily_reward");  // the step before it at the same trigger
    HomeController::Instance()->OnGameHome();
    StepSeconds(0.4);
    EXPECT_EQ(Top(), DailyChallengeView::Instance());
    // Today's date in the record shows that the tutorial also started the challenge day instead of
    // only showing the view.
    EXPECT_TRUE(daily().playedDate.IsSameDate(game()->Now()));
}

}  // namespace
