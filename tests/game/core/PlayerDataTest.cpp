/*
 * Pins the text form of the player record and the rules of the data inside it. ToText and FromText
 * are checked against a literal fresh record, against a hand-filled one and against random ones,
 * mostly by comparing whole texts, so that a field left out of either direction shows up. The
 * other tests cover what reading and writing do at the edges: fields that are absent or of the
 * wrong type, parallel lists of unequal length, and coin sums beyond the integer range.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/PlayerData.h"
#include "platform/json/Json.h"
#include "support/EngineTest.h"
#include "support/RandomRecord.h"

namespace {

// The fresh record, key by key in declaration order, with every sub-record's own defaults.
const std::string kFreshRecord =
    R"({"version":0,"coin":0,"iLevel":0,"iLevelBonusCoin":0,"nHint":0,"nMagic":0,"nMega":0,)"
    R"("hiddenWordData":{"hiddenWordsCurrent":[],"hiddenWordsUncounted":[],"hiddenWordsTotal":[],)"
    R"("hiddenWordsInLevels":{"Pairs":[]},"nChestReceived":0},"hintTutorialShowed":false,)"
    R"("shuffleTutorialShowed":false,"removeAdsPopUpShown":false,)"
    R"("dailyReward":{"receivedDate":{"time":0},"receivedTimes":0},)"
    R"("dailyChallenge":{"starReceived":0,"starReceivedInCalendar":0,"days":[],"stars":[],)"
    R"("playedDate":{"time":0},"iLevel":0,"starAnimated":0,"challengeResumeData":{"answers":[],)"
    R"("answereds":[],"hintingWord":"","hintIndex":-1,"normalHintUsed":0,"shuffleUsed":0,"currentScore":0}},)"
    R"("starterPackInited":false,"starterPackBought":false,"starterPackStartedTime":{"time":0},)"
    R"("ftueOfferEndTime":{"time":0},"loyalPackLastTriggerCount":{"time":0},"loyalPackTriggerDayCount":0,)"
    R"("loyalPackInited":false,"loyalPackBought":false,"loyalPackStartedTime":{"time":0},"userRated":false,)"
    R"("music":true,"sound":true,"swiped1stWordLogged":false,"firstDailyChallengeLogged":false,)"
    R"("elapsedTime":0.0,"logged10Min":false,"logged12Min":false,"comeBackAfterFirstDCLogged":false,)"
    R"("firstDailyChallengeDay":{"time":0},"installDay":{"time":0},"lastOpenGameDate":{"time":0},)"
    R"("nDayOpenedGame":0,"nDayGamesFinish":0,"resumeDataLevels":[],"resumeDatas":[],)"
    R"("ftueData":{"proceeded":[],"begined":false,"ended":false,"pendingTutorialSteps":[]},)"
    R"("spendingProfile":{"spendingItems":[]},)"
    R"("oneTimeOffersData":{"lastOffer":"","levelsShown":[],"tiersShown":{"lists":[]}},)"
    R"("loopOffersData":{"tiersShown":{"lists":[]},"lastOffer":"","isWaitingForTriggeringPopUp":false,)"
    R"("isBought":false,"offerTime":{"time":0},"firstTriggered":false},)"
    R"("weeklyEventData":{"playingEventKey":"","playingEventNotifyDate":{"time":0},)"
    R"("dynamicTutorialView":false,"dynamicProgressView":false,"dynamicRewardReceive":false,)"
    R"("dynamicComplete":false,"dynamicWinMore":false,"dynamicSpinTutorialView":false,"dynamicSpinOpen":false,)"
    R"("dynamicSpinSpin":false,"dynamicSpinComplete":false,"dynamicSpinSpinMore":false,)"
    R"("eventGameData":{"tutorialShown":false,"tag":0,"animatedTag":0,"iNextMilestone":0,"nWatch":4,)"
    R"("nReplayed":0,"iSpin":0,"nSpin":0,"nWatchedToken":0}},"holidayOfferData":{"schedulesShown":{"data":[]}},)"
    R"("piggyData":{"pigData":{"currentPiggyFloatCoin":0.0,"notifyTagOpenedUi":false},"iPig":0},)"
    R"("leaderboardData":{"iLevel":0,"score":0,"monthlyDate":{"time":0},"monthlyScore":0,"playfabId":"",)"
    R"("trackedTutorialDynamic":false},"dailyQuestData":{"firstTimeShown":false,"firstFinish":false,)"
    R"("firstEarn":false,"firstWatch":false,"setData":{"date":{"time":0},"trackedStartQuest":false,)"
    R"("questSetId":0,"questSet":[]}},"trackDailyQuestFromActionPhase":false,"receipts":[]})";

class PlayerDataTest : public EngineTest {};

// A field that is added, renamed, moved or given another default changes this text, so the literal
// above has to be changed together with the record.
TEST_F(PlayerDataTest, AFreshRecordWritesEveryFieldInDeclarationOrder) {
    EXPECT_EQ(engine::json::ToText(PlayerData()), kFreshRecord);
}

TEST_F(PlayerDataTest, ARecordReadsBackToTheSameTextByteForByte) {
    // The values reach into nested records, lists, keyed maps and dates, one or more of each,
    // because a kind of field that is written but not read back would otherwise go unnoticed.
    PlayerData record;
    record.coin = 1450;
    record.iLevel = 212;
    // This number has no exact float form, so the text must carry enough digits to give the same
    // float, and then the same text, again.
    record.elapsedTime = 48213.7f;
    record.installDay = MyDate(1700000000);
    record.hiddenWordData.hiddenWordsInLevels.Put(3, {"TAE", "ETA"});
    record.dailyChallenge.SetStar(MyDate(1710496800), 2);
    record.dailyChallenge.challengeResumeData.hintingWord = "STREAM";
    record.resumeDataLevels = {212};
    ResumeData resume;
    resume.NotAnswerWords = {"CAT"};
    resume.FullAnswerWords.emplace_back("CAT", true, false, 1, 0);
    resume.leaderboardResumeData.streak = 3;
    record.resumeDatas.push_back(resume);
    record.ftueData.proceeded = {"basic", "hint_panel"};
    record.loopOffersData.tiersShown.lists.push_back({{"a", "b"}});
    record.holidayOfferData.schedulesShown.Put("xmas", true);
    record.weeklyEventData.playingEventKey = "wam";
    record.receipts = {"receipt-1"};
    const std::string text = engine::json::ToText(record);
    const PlayerData again = engine::json::FromText<PlayerData>(text);
    // Comparing the second text with the first covers all fields at once, without a list of
    // comparisons that would have to grow with the record.
    EXPECT_EQ(engine::json::ToText(again), text);
    // The fresh record goes through as well, since empty lists, empty strings and unset dates are
    // not covered by the filled one.
    EXPECT_EQ(engine::json::ToText(engine::json::FromText<PlayerData>(kFreshRecord)), kFreshRecord);
    // Looks the star up by date after reading, which works only if the days and the stars came
    // back in the same order.
    EXPECT_EQ(again.dailyChallenge.GetStar(MyDate(1710496800)), 2);
}

// The saved text is written in one pass; it must stay byte for byte the compact dump of the record's
// JSON value, whatever the record holds, so that files written before still compare equal.
TEST_F(PlayerDataTest, TheSavedTextIsTheDumpOfTheRecordsJsonValue) {
    // The seed fixes the random values, so a failing seed named by the trace can be run again with
    // the same record.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        testing_support::RandomRecord random(seed);
        PlayerData record;
        random.Fill(record);
        const std::string text = engine::json::ToText(record);
        // Two separate routes to the text: ToText writes it directly, while ToValue builds the
        // JSON tree first and Dump prints that. A change to the format has to be made in both.
        EXPECT_EQ(text, engine::json::Dump(engine::json::ToValue(record)));
        // Guards the comparison above, which would also hold for 200 fresh records if the filling
        // did nothing.
        EXPECT_GT(text.size(), kFreshRecord.size() + 100) << "the random values reach the record";
    }
}

TEST_F(PlayerDataTest, AnOlderRecordKeepsTheDefaultsOfFieldsItLacks) {
    // One text holds four cases: most fields are absent, one nested record is given in part, one
    // key is unknown and one value has the wrong type. None of them may stop the rest from being
    // read.
    const PlayerData old = engine::json::FromText<PlayerData>(
        R"({"coin":77,"iLevel":4,"installDay":{"time":0},"weeklyEventData":{"eventGameData":{"tag":5}},)"
        R"("someFieldOfTheFuture":[1,2],"sound":"yes"})");
    EXPECT_EQ(old.coin, 77);
    EXPECT_EQ(old.iLevel, 4);
    EXPECT_TRUE(old.music) << "missing: the constructor's true";
    EXPECT_TRUE(old.sound) << "mistyped: the default";
    EXPECT_TRUE(old.installDay.IsInvalid()) << "an unset date stays unset";
    EXPECT_EQ(old.weeklyEventData.eventGameData.tag, 5);
    // The nested object was given with only its tag, so reading it must fill the existing record
    // and not replace it; nWatch keeps its 4. The hintIndex below keeps -1 although its whole
    // parent object is absent.
    EXPECT_EQ(old.weeklyEventData.eventGameData.nWatch, 4);
    EXPECT_EQ(old.dailyChallenge.challengeResumeData.hintIndex, -1);
}

TEST_F(PlayerDataTest, StarsAreStoredPerLocalCalendarDate) {
    DailyChallengeData daily;
    // Morning and evening are 15 hours apart on one date, while evening and the next day are only
    // one hour apart, so neither a comparison of instants nor one of elapsed hours would give
    // these results.
    const MyDate morning = MyDate::From_y_m_d("2024/3/15", "/").AddHours(8);
    const MyDate evening = MyDate::From_y_m_d("2024/3/15", "/").AddHours(23);
    const MyDate nextDay = MyDate::From_y_m_d("2024/3/16", "/").AddHours(0);
    EXPECT_EQ(daily.GetStar(morning), 0) << "never stored";
    daily.SetStar(morning, 1);
    daily.SetStar(evening, 3);  // same local date: replaced although the instants differ
    daily.SetStar(nextDay, 2);
    EXPECT_EQ(daily.GetStar(morning), 3);
    EXPECT_EQ(daily.GetStar(nextDay), 2);
    const std::string text = engine::json::ToText(daily);
    // Two entries and not three: the evening's 3 took the place of the morning's 1.
    EXPECT_NE(text.find(R"("stars":[3,2])"), std::string::npos) << text;
    // A record whose parallel lists were edited out of step is not read or written past their ends.
    DailyChallengeData uneven = engine::json::FromText<DailyChallengeData>(
        R"({"days":[{"time":1710496800},{"time":1710583200}],"stars":[1]})");
    // The second day has an entry but no star beside it, which reads as 0, the same as a day never
    // stored. Setting it must fill the gap, and a third day must still append to both lists
    // correctly.
    EXPECT_EQ(uneven.GetStar(MyDate(1710583200)), 0);
    uneven.SetStar(MyDate(1710583200), 2);
    EXPECT_EQ(uneven.GetStar(MyDate(1710583200)), 2);
    uneven.SetStar(MyDate(1710669600), 1);
    EXPECT_EQ(uneven.GetStar(MyDate(1710669600)), 1);
}

// Needs no engine, so it is a plain test without the fixture.
TEST(PlayerDataCoins, EarnedCoinsStopAtTheLargestCountAndNeverDriveTheBalanceNegative) {
    const struct {
        int32_t balance;
        int64_t earned;
        int32_t expected;
    } cases[] = {
        {10, 5, 15},
        {2147483600, 100, INT32_MAX},  // a hand-edited record near the top
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {3, -10, 0},
        {-5, 3, -2},  // a negative balance from a file is kept, not raised to zero
        {-5, -3, -5},
    };
    // The sum has to be formed in 64 bits: 2147483600 + 100 is 2147483700, above the 32-bit limit
    // of 2147483647, and stops there. From 3, losing 10 stops at 0 instead of -7. A balance
    // already at -5 may rise to -2 but is not pushed down to -8.
    for (const auto& c : cases) {
        PlayerData player;
        player.coin = c.balance;
        player.EarnCoins(c.earned);
        EXPECT_EQ(player.coin, c.expected) << c.balance << " + " << c.earned;
    }
}

}  // namespace
