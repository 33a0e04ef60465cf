/*
 * Checks the weekly event, the piggy bank, the leaderboard and the daily quests inside a started
 * game that rests on the home screen. Most tests skip real play: they feed inline JSON to a
 * feature's singleton, set the player's level or saved fields directly, and then call the method
 * that a found word or a state check would reach. Order matters, since a feature stays inactive
 * until it has its configuration and the player has the required level. Random results are tested
 * over fixed seeds, and the art tests run a real download from a local folder. The last test
 * parses quest configuration without a game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "game/screens/HomeView.h"
#include "liveops/events/ArtFolderLink.h"
#include "liveops/events/DailyQuest.h"
#include "liveops/events/LeaderboardScoreUtils.h"
#include "liveops/events/TLLeaderboard.h"
#include "liveops/events/TLPiggyBank.h"
#include "liveops/events/TLPiggyBankButton.h"
#include "liveops/events/TLWeeklyEvent.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "support/GameSceneTest.h"

namespace {

class LiveFeaturesTest : public GameSceneTest {
protected:
    // The log is cleared after the start-up, so HasLog and CountLog see what the test itself
    // causes. If home is not reached, the fatal assertion ends the set-up and the test body does
    // not run.
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        ClearLog();
    }
    PlayerData& data() { return game()->PlayerData(); }
};

TEST_F(LiveFeaturesTest, TokensGoOnAQuarterOfTheLettersWithinEachWordsCap) {
    TLWeeklyEvent* weekly = TLWeeklyEvent::Instance();
    ASSERT_NE(weekly, nullptr);
    weekly->applyCurrentEventJson("collect_spring", R"({"eventType":"collect"})");
    // The counts have to hold for whatever order the random choice gives, hence the 50 seeds.
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        engine::Random::Seed(seed);
        // The words have 3 + 3 + 4 + 5 = 15 letters, and a quarter of that, 3.75, rounds up to 4
        // tokens. A word's cap is 0.45 of its length rounded down: 1.35 gives 1, 1.8 gives 1 and
        // 2.25 gives 2. The first pass over the four words uses up the target, so HORSE does not
        // get the second token its cap would allow.
        const DictionaryTagsInWords tags = weekly->GenerateWordTags({"CAT", "DOG", "BIRD", "HORSE"});
        ASSERT_EQ(tags.size(), 4u) << "target 4, caps 1, 1, 1, 2: one each in the first pass";
        for (const auto& [word, info] : tags) {
            EXPECT_EQ(info.TotalTags(), 1) << word;
            EXPECT_EQ(info.NGoldTags, 0) << "never gold in a collect event";
        }
    }
    // Words too short to carry a token end the share-out instead of looping for ever.
    EXPECT_TRUE(weekly->GenerateWordTags({"AT", "TO", "GO", "NO"}).empty());
    // With no words at all the result is empty as well.
    EXPECT_TRUE(weekly->GenerateWordTags({}).empty());
    // Here 12 letters give a target of 3, but the two-letter words have a cap of 0 (0.9 rounded
    // down) and MOTHER stops at 2. The share-out has to end one token short.
    const DictionaryTagsInWords few = weekly->GenerateWordTags({"AT", "TO", "MOTHER", "GO"});
    EXPECT_EQ(few.GetTagInfo("MOTHER").TotalTags(), 2) << "the caps limit the share: floor(0.45 x 6)";
    EXPECT_EQ(few.size(), 1u);

    weekly->applyCurrentEventJson("spin_summer", R"({"eventType":"spin"})");
    // The 400 levels give 800 tokens, so about 80 should be gold, and the tolerance accepts
    // roughly 56 to 104. The seeds are fixed, so the outcome repeats from run to run.
    int gold = 0, total = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        engine::Random::Seed(seed);
        for (const auto& [word, info] : weekly->GenerateWordTags({"CAT", "DOG", "BIRD", "HORSE"})) {
            gold += info.NGoldTags;
            total += info.TotalTags();
        }
    }
    EXPECT_EQ(total, 400 * 2) << "ceil(15 / 8) tokens per level";
    EXPECT_NEAR(gold / double(total), 0.1, 0.03);
}

TEST_F(LiveFeaturesTest, TheWeeklyEventWaitsForItsScheduleAndItsGate) {
    TLWeeklyEvent* weekly = TLWeeklyEvent::Instance();
    EXPECT_EQ(weekly->CurrentState(), BaseWeeklyEvent::WeeklyEventState::NO_EVENT);
    EXPECT_FALSE(weekly->CanSpawnTagInGamePlay());
    EXPECT_EQ(weekly->GetCurrentEventDownloadPercent(), 1.0f) << "nothing to wait for";
    // A schedule whose event plays now: 14 March + 24 h of notice, then 6 days of play.
    weekly->applyPlayfabWeeklyEventsJson(
        R"({"duration":144,"notifyDuration":24,"schedules":[{"eventKey":"wam","startNotifyDate":"2024/3/13"}]})",
        true);
    EXPECT_EQ(data().weeklyEventData.playingEventKey, "wam");
    EXPECT_TRUE(weekly->IsWhackAMoleEvent());
    EXPECT_FALSE(weekly->IsWhackAMoleSummerEvent());
    // The event's own record is applied by hand and its art is reported as downloaded, so no
    // download takes part. The level is then the one condition still unmet.
    weekly->applyCurrentEventJson("wam", R"({"eventType":"collect","tagsRequired":[5,10,20,40]})");
    weekly->OnCurrentEventAssetDownloaded();
    EXPECT_EQ(weekly->CurrentState(), BaseWeeklyEvent::WeeklyEventState::NO_EVENT) << "level gate: index 22";
    data().iLevel = 22;
    // The check is run again after the level is raised, and this time it moves the event to
    // PLAYING.
    weekly->CheckCurrentEventStates();
    EXPECT_EQ(weekly->CurrentState(), BaseWeeklyEvent::WeeklyEventState::PLAYING);
    EXPECT_TRUE(weekly->CanPopUpShowTutorial());
    EXPECT_FALSE(weekly->CanSpawnTagInGamePlay()) << "not before its tutorial";
    // Showing the tutorial sets the saved flag that the token check waits for. Being in the
    // PLAYING state is not enough by itself.
    weekly->PopUpShowTutorial(false);
    EXPECT_TRUE(data().weeklyEventData.eventGameData.tutorialShown);
    EXPECT_TRUE(weekly->CanSpawnTagInGamePlay());
    weekly->AddTagToPlayerData(3);
    EXPECT_EQ(data().weeklyEventData.eventGameData.tag, 3);
    EXPECT_FALSE(weekly->GetTagIconAPTextureInfo(false)) << "no art loaded";
    // An unreadable schedule changes nothing; a disabled one ends the event.
    weekly->applyPlayfabWeeklyEventsJson("{broken", false);
    // The bad text must be dropped without touching the schedule already in use, or one broken
    // download would end a running event.
    EXPECT_EQ(weekly->CurrentState(), BaseWeeklyEvent::WeeklyEventState::PLAYING);
    weekly->applyPlayfabWeeklyEventsJson(R"({"enable":false})", false);
    EXPECT_FALSE(weekly->CanSpawnTagInGamePlay());
}

// The "wam" collect event playing now (14 March + 24 h of notice) with its record's art folder.
class WeeklyEventArtTest : public LiveFeaturesTest {
protected:
    // The folder is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    // The event's record is cached under "we_" plus the event key before the schedule names that
    // event, so it is there when the event is looked up. The level is raised first to keep the
    // level gate out of these tests.
    void PlayWam(const std::string& folder) {
        WriteTitleDataCache("we_wam",
                            R"({"eventType":"collect","tagsRequired":[5,10,20,40],"assetFolder":")" + folder +
                                R"(","devJson":{"anchoredPositions":["icon_AP|12.5|-30"]}})");
        data().iLevel = 22;
        weekly()->applyPlayfabWeeklyEventsJson(
            R"({"duration":144,"notifyDuration":24,"schedules":[{"eventKey":"wam","startNotifyDate":"2024/3/13"}]})",
            true);
    }
    static TLWeeklyEvent* weekly() { return TLWeeklyEvent::Instance(); }
};

TEST_F(WeeklyEventArtTest, TheEventsArtIsDownloadedIntoItsCacheBeforeTheEventPlays) {
    const std::vector<std::string>& art = BaseWeeklyEvent::TexturesToDownload();
    const std::string folder = WriteArtFolder("spring_art", art);
    PlayWam(folder);
    // The download runs over several frames, so the test polls until it is ready. The state check
    // comes afterwards, because it can start the event only once the art is there.
    ASSERT_TRUE(WaitUntil([] { return weekly()->IsCurrentEventReadyForChecking(); }));
    EXPECT_EQ(weekly()->GetCurrentEventDownloadPercent(), 1.0f);
    // The cache folder's name is derived from the link by the same parser the game code offers, so
    // the test does not repeat that rule.
    const std::string cache = ArtFolderLink::Parse(folder)->cacheName;
    for (const std::string& png : art)
        EXPECT_TRUE(std::filesystem::exists(dataDir() / "WeeklyEventCache" / cache / png)) << png;
    weekly()->CheckCurrentEventStates();
    EXPECT_EQ(weekly()->CurrentState(), BaseWeeklyEvent::WeeklyEventState::PLAYING);
    const auto icon = weekly()->GetTagIconAPTextureInfo(false);
    ASSERT_TRUE(icon && icon->Texture);
    EXPECT_EQ(icon->Texture->width(), 8);
    ASSERT_TRUE(icon->ContainsAnchoredPosition) << "from the record's layout";
    // The layout entry "icon_AP|12.5|-30" holds the texture name, then x, then y.
    EXPECT_EQ(icon->AnchoredPosition, engine::Vector2(12.5f, -30));
}

TEST_F(WeeklyEventArtTest, AnEventWithArtMissingOrOutsideItsCacheNeverPlays) {
    std::vector<std::string> art = BaseWeeklyEvent::TexturesToDownload();
    // This works on a copy, so the shared list stays whole. The name must be in that list, because
    // erasing the end iterator is undefined.
    art.erase(std::find(art.begin(), art.end(), "icon_AP.png"));
    PlayWam(WriteArtFolder("spring_art", art));
    // This wait is meant to run out: three seconds pass and the event is still not ready.
    EXPECT_FALSE(WaitUntil([] { return weekly()->IsCurrentEventReadyForChecking(); }, 3));
    const float percent = weekly()->GetCurrentEventDownloadPercent();
    // Everything except one file arrives, so the share passes one half but must not reach 1, which
    // would count as complete.
    EXPECT_GT(percent, 0.5f);
    EXPECT_LT(percent, 1.0f) << "still waiting for the missing file";
    weekly()->CheckCurrentEventStates();
    EXPECT_NE(weekly()->CurrentState(), BaseWeeklyEvent::WeeklyEventState::PLAYING);
    EXPECT_FALSE(weekly()->GetTagIconAPTextureInfo(false));

    // A folder name that would leave the cache folder is refused before anything is fetched.
    ClearLog();
    PlayWam("file://" + engine::Resources::Overlay() + "/remote/../");
    // The refusal is logged with the event's key, not with the folder.
    EXPECT_TRUE(HasLog("Event asset folder failed: wam"));
    EXPECT_FALSE(std::filesystem::exists(engine::Resources::Overlay() + "/remote/icon_AP.png"));
}

TEST_F(LiveFeaturesTest, ThePiggyBankCountsWordsInFloatCoinsUpToItsCapacity) {
    TLPiggyBank* piggy = TLPiggyBank::Instance();
    ASSERT_NE(piggy, nullptr);
    piggy->CheckAddPiggyWhenPlayerFormWord(3);
    EXPECT_EQ(piggy->GetCurrentPiggyCoin(), 0.0f) << "unavailable until configured and unlocked";
    // The two values are the first milestone, 1850, and the capacity, 4000. The level set next
    // unlocks the feature; with both in place, words start to count.
    piggy->ApplyConfig(R"({"piggyBankAvailable":true,"coinsToEarnPerPiggy":[1850,4000]})", true);
    data().iLevel = 52;
    int crossedFirst = 0, filled = 0;
    // Both results fit a gain of about 17.2 coins a word: 107 words give 1840.4 and 108 give
    // 1857.6, past 1850; 232 give 3990.4 and 233 give 4007.6, past 4000. Whole steps of 17 would
    // need 109 and 236 words, so the fraction has to be kept between words. The loop goes on after
    // the bank is full to show that the total stays at 4000.
    for (int word = 1; word <= 240; ++word) {
        const auto before = static_cast<int32_t>(piggy->GetCurrentPiggyCoin());
        piggy->CheckAddPiggyWhenPlayerFormWord(7);
        const auto after = static_cast<int32_t>(piggy->GetCurrentPiggyCoin());
        // A crossing is judged from the whole coins before and after one word, and the zero test
        // keeps the first word that matched.
        if (!crossedFirst && piggy->IsThisCoinBeforeAndAfter1stMilestone(before, after)) crossedFirst = word;
        if (!filled && piggy->IsThisCoinBeforeAndAfter2ndMilestone(before, after)) filled = word;
    }
    EXPECT_EQ(crossedFirst, 108);
    EXPECT_EQ(filled, 233);
    EXPECT_EQ(piggy->GetCurrentPiggyCoin(), 4000.0f);
    EXPECT_EQ(piggy->GetCoinEarn(), 4000.0f) << "all in level 7";
    piggy->CheckAddPiggyWhenPlayerFormWord(8);
    EXPECT_EQ(piggy->GetCoinEarn(), 0.0f) << "another level starts its own total; a full pig takes nothing";
    EXPECT_EQ(piggy->GetPiggyButtonState(), BasePiggyBank::ButtonState::NOTI_STATE)
        << "full but never opened";
    // The full bank moves from the notification state to the full state once its screen counts as
    // opened.
    data().piggyData.pigData.notifyTagOpenedUi = true;
    EXPECT_EQ(piggy->GetPiggyButtonState(), BasePiggyBank::ButtonState::FULL_STATE);
    EXPECT_EQ(piggy->GetPiggyNameForTracking(), "piggy_1_2");
    data().piggyData.iPig = 4;
    EXPECT_TRUE(piggy->IsCurrentPigFree());
    EXPECT_EQ(piggy->GetPiggyNameForTracking(), "piggy_fr_2");
    // Lowering the capacity under the saved amount must keep the bank full: 4000 coins are cut to
    // 3000, not left above the limit.
    piggy->ApplyConfig(R"({"piggyBankAvailable":true,"coinsToEarnPerPiggy":[1000,3000]})", false);
    EXPECT_EQ(piggy->GetPiggyButtonState(), BasePiggyBank::ButtonState::FULL_STATE);
    EXPECT_EQ(piggy->GetCurrentPiggyCoin(), 3000.0f) << "clamped to the new capacity";
}

TEST_F(LiveFeaturesTest, APiggyEntryButtonTapMarksTheNotificationSeenOnceAndOpensThePiggyView) {
    TLPiggyBank* piggy = TLPiggyBank::Instance();
    piggy->ApplyConfig(R"({"piggyBankAvailable":true,"coinsToEarnPerPiggy":[1850,4000]})", true);
    data().iLevel = 52;
    // The amount lies between the two thresholds, 1850 and 4000, so the dot must come from the
    // first milestone and not from a full bank.
    data().piggyData.pigData.currentPiggyFloatCoin = 2000.5f;

    // An entry button on the home screen, as the screens' templates place it.
    const engine::Template button("Test/PiggyButton", engine::Json::parse(R"({
        "name": "Piggy",
        "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [240, 240]},
        "components": [{"type": "Image", "sprite": "button_primary"}, {"type": "Button"},
                       {"type": "TLPiggyBankButton", "redNotiImage": "@Dot", "fullObject": "@Full",
                        "button": "@", "viewName": "HomeView"}],
        "children": [{"name": "Dot", "components": [{"type": "Image", "raycastTarget": false}]},
                     {"name": "Full", "rect": {}}]})"));
    // Created under the home screen, because the tap below needs a parent canvas to turn world
    // positions into screen positions.
    engine::SceneObject* object =
        engine::Scene::Instantiate(button, HomeView::Instance()->sceneObject()->transform());
    ASSERT_NE(object, nullptr);
    auto* entry = object->GetComponent<TLPiggyBankButton>();
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(piggy->PiggyButtons(), std::vector<BasePiggyBankButton*>{entry}) << "registered when created";
    entry->RefreshPiggyButton();
    EXPECT_TRUE(object->Find("Dot")->activeSelf()) << "past the first threshold, never opened";
    StepSeconds(0.5);  // the home screen's transition ends

    // Corners 0 and 2 lie diagonally opposite, so half their sum is the button's centre. A frame
    // passes between press and release so that they arrive as separate input steps, and two more
    // let the click take effect.
    const auto tap = [&] {
        const auto corners = object->rectTransform()->GetWorldCorners();
        const engine::Vector2 screen =
            object->GetComponentInParent<engine::Canvas>()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
        engine::InputFeed::PointerDown(0, screen);
        StepFrames(1);
        engine::InputFeed::PointerUp(0, screen);
        StepFrames(2);
    };
    tap();
    EXPECT_TRUE(data().piggyData.pigData.notifyTagOpenedUi);
    EXPECT_EQ(CountLog("disable noti state after open piggy ui"), 1);
    EXPECT_TRUE(HasLog("BasePiggyBankView is not built: PushUI")) << "the piggy view was asked for";
    entry->RefreshPiggyButton();
    EXPECT_FALSE(object->Find("Dot")->activeSelf());
    // The second tap must still ask for the view, bringing that count to 2, while the seen flag is
    // already set and its log line stays at 1.
    tap();
    EXPECT_EQ(CountLog("disable noti state after open piggy ui"), 1) << "seen once";
    EXPECT_EQ(CountLog("BasePiggyBankView is not built: PushUI"), 2);
    // Some game time passes before the file is read, so the save need not happen in the same frame
    // as the tap.
    StepSeconds(0.5);
    EXPECT_NE(RecordFileText().find(R"("notifyTagOpenedUi":true)"), std::string::npos);

    // Destroyed at once rather than at the end of the frame, so the list can be checked on the
    // next line. It holds plain pointers, and an entry left behind would point to a deleted
    // button.
    engine::Scene::DestroyImmediate(object);
    EXPECT_TRUE(piggy->PiggyButtons().empty()) << "a destroyed button is forgotten";
}

TEST_F(LiveFeaturesTest, TheLeaderboardStreakMultipliesAndClosesIntoTheMonth) {
    const std::map<int, int> multipliers = {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {4, 3},
                                            {5, 4}, {6, 4}, {7, 6}, {9, 7}};
    // The multiplier rises in steps: it stays 1 up to a streak of 2, then becomes 3 at 3, 4 at 5,
    // 6 at 7 and has reached 7 at 9.
    for (const auto& [streak, m] : multipliers)
        EXPECT_EQ(LeaderboardScoreUtils::StreakPoints(streak), m) << streak;
    TLLeaderboard* board = TLLeaderboard::Instance();
    ASSERT_NE(board, nullptr);
    LeaderboardResumeData record;
    // A word earns its length and a hidden word half of it, rounded up: 3 + 4 + 2 + 2 + 6 = 17.
    // Hidden words add points but do not lengthen the streak, so five words give a streak of 3.
    EXPECT_EQ(board->AddWord(record, "CAT"), 3);
    EXPECT_EQ(board->AddWord(record, "TEAS"), 4);
    EXPECT_EQ(board->AddHiddenWord(record, "SEAT"), 2);
    EXPECT_EQ(board->AddHiddenWord(record, "EAT"), 2) << "ceil(1.5)";
    board->AddWord(record, "STREAM");
    EXPECT_EQ(record.streak, 3);
    EXPECT_EQ(record.currentStreakScore, 17);
    EXPECT_EQ(board->CalculateCropsScore(record), 17 * 3);
    const int32_t before = board->Data().score;
    // Closing the streak moves its points into both the overall and the monthly score, stores the
    // level and empties the record. The 51 points computed above are not what gets added.
    board->ApplyStreak(record, 42);
    EXPECT_EQ(board->Data().score, before + 17) << "the raw points, without the multiplier";
    EXPECT_EQ(board->Data().monthlyScore, 17);
    EXPECT_EQ(board->Data().iLevel, 42);
    EXPECT_EQ(record.streak, 0);
    EXPECT_EQ(record.currentStreakScore, 0);
    // The line shows the record already reset, yet still reports the 17 points that were added.
    EXPECT_TRUE(HasLog("Score: 17, Monthly: 17, current: 0, streak: 0, reseting streak, add score: 17"));
    EXPECT_EQ(board->BannedWords().front(), "fuck");
}

TEST_F(LiveFeaturesTest, DailyQuestsScoreFoundWordsOnceUnlockedAndOpened) {
    DailyQuest* quests = DailyQuest::Instance();
    ASSERT_NE(quests, nullptr);
    quests->PlayerFoundAWord("TEA", true, false, false, 1, 1);
    EXPECT_TRUE(quests->currentQuestSet().empty()) << "locked: no set, no score";
    // Two conditions open the quests here: the level and the flag of the first opening. Without
    // them the word above left no set behind, and the renewal below would have nothing to create.
    data().iLevel = 14;
    data().dailyQuestData.firstTimeShown = true;
    quests->checkRenewANewSetOfQuests();
    ASSERT_EQ(quests->currentQuestSet().size(), 3u);
    EXPECT_TRUE(quests->isCurrentlyIsZeroSet());
    quests->PlayerFoundAWord("AREA", true, false, false, 0, 1);  // a word with two vowels
    quests->PlayerFoundAWord("SEAT", false, false, true, 0, 2);  // a bonus word
    // One word can score in several quests. SEAT counts as a word, as a bonus word and as a word
    // with more than one vowel, so the scores are 2, 1 and 2. The reference follows later changes
    // and is used until the set is replaced.
    const auto& set = quests->currentQuestSet();
    EXPECT_EQ(set[0].typeId, "n_words");
    EXPECT_EQ(set[0].score, 2);
    EXPECT_EQ(set[1].score, 1) << "n_hidden_words";
    EXPECT_EQ(set[2].score, 2) << "n_words_more_than_1_vowel";
    // Events that belong to quests outside the current set must be ignored without disturbing the
    // scores of the others.
    quests->TriggerWatchFreeCoins();
    quests->TriggerEarnNCropScore(50);
    EXPECT_EQ(set[0].score, 2) << "no such quest in the zero set";

    // The next local day brings the first rotating set.
    engine::Clock::SetUnixSeconds(kStartUnixSeconds + 24 * 3600);
    // The renewal compares dates, so the clock has to move first. The id goes from -1, the zero
    // set, to 0, and the quests are read afresh from here on.
    quests->checkRenewANewSetOfQuests();
    EXPECT_EQ(data().dailyQuestData.setData.questSetId, 0);
    EXPECT_EQ(quests->currentQuestSet()[1].typeId, "n_words_containing_x");
    quests->PlayerFoundAWord("TEN", true, false, false, 0, 1);  // contains T of "TNS" (position 0: "TNS")
    EXPECT_EQ(quests->currentQuestSet()[1].score, 0) << "position 1 looks for \"LCD\"";
    // COLD contains all three letters of "LCD" but scores a single point: the quest counts words,
    // not matching letters.
    quests->PlayerFoundAWord("COLD", true, false, false, 0, 1);
    EXPECT_EQ(quests->currentQuestSet()[1].score, 1);
    EXPECT_EQ(DailyQuest::QuestIDForTracking("n_bonus_letters"), 10);
    // An unknown type gives -1 instead of an error.
    EXPECT_EQ(DailyQuest::QuestIDForTracking("nothing"), -1);
}

// Parsing needs no running game, so this is a plain test without the fixture.
TEST(DailyQuestConfigTest, TitleDataParsesOrIsRefused) {
    const auto parsed = TLDailyQuestJson::Parse(
        R"({"sets":{"zeroSet":"n_words,n_combo_x,n_bonus_letters","rotatingSets":["n_words,n_hidden_words,n_combo_x"]},)"
        R"("n":{"zeroSet":"5,6,7","rotatingSets":["n_words,1,2,3","n_words,9,9,9"]},)"
        R"("x":{"zeroSet":["n_words_length_x,4","n_words_containing_x,AB","n_combo_x,3"],)"
        R"("rotatingSets":["n_words_length_x,4,5,6","n_words_containing_x,A,B,C","n_combo_x,1,2,3"]},"rewards":"1,2,3"})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Quest.QuestSets.zeroSet[1], "n_combo_x");
    // The type has two rows, 1,2,3 and 9,9,9, and the later one must not overwrite the earlier.
    EXPECT_EQ(parsed->Quest.Scores.orderScores.at("n_words"), (std::vector<int32_t>{1, 2, 3}))
        << "the first row wins";
    // The row's first field is the quest type, so index 2 of the parsed list is the row's fourth
    // field.
    EXPECT_EQ(parsed->X.NWordsContainingXCharacters[2], "C");
    EXPECT_EQ(parsed->Quest.Rewards, (std::vector<int32_t>{1, 2, 3}));
    // Valid JSON with its parts missing is refused just like text that is not JSON. Both give an
    // empty result, so a caller has to test it before use.
    EXPECT_FALSE(TLDailyQuestJson::Parse(R"({"sets":{}})"));
    EXPECT_FALSE(TLDailyQuestJson::Parse("broken"));
}

}  // namespace
