/*
 * Starts the game from chosen files on disk and judges the start by its log, its saved record, its
 * analytics events and the home screen it reaches. A test lays out its record, cached title data
 * or changed scene settings first, because StartGame and RunUntilHome consume them. Tests that
 * start several times reset the scene and the log in between, so that counts of log lines belong
 * to one run. Together they hold the start to one rule: damaged or absent data is logged and
 * worked around, and the home screen still comes up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/WordsManager.h"
#include "game/screens/HomeView.h"
#include "liveops/events/TLWeeklyEvent.h"
#include "liveops/offers/HolidayOffersJson.h"
#include "liveops/offers/TLHolidayOffers.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "platform/sdk/LocalBackend.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "services/RemoteConfigUtils.h"
#include "support/GameSceneTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

class StartFlowTest : public GameSceneTest {};

// The start-up's steps leave these lines, in this order (the gate is closed from the first to the
// last, so the saves and events between them are queued, then released as one write).
TEST_F(StartFlowTest, AFirstStartRunsEveryStepInOrderBehindTheClosedGate) {
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    // Each entry is a piece of a log line that marks one step; a step moved in the start-up has to
    // be moved here too.
    const char* steps[] = {
        "Cannot read file, newing json<PlayerData>",       // 2: a fresh record
        "[FTUE] Applied ftue default: ",                   // 3: the tutorial
        "[SaveAndTrack] Adding Tracking: session_start",   // 8, queued
        "[SaveAndTrack] Adding Saving: init InstallDay",   // 9, queued
        "[Spending Profile] Applying default tierConfig",  // 12
        "[WeeklyEvent] Initing weeklyEvents using init playFabKey: weekly_events",
        "[Holiday] holiday_offers...",
        "[SaveAndTrack] Adding Saving: Reset monthly score",  // 14: the leaderboard's month
        "[SaveAndTrack] Applying Savings and Trackings",      // 18: the gate opens
        "[SaveAndTrack] Apply Tracking \"session_start\"",
        "Saving json<PlayerData> (\"init InstallDay\" at ",  // one merged save
    };
    // Each search begins after the previous hit, which is what turns a list of lines into a check
    // of their order. A step that is not found leaves the position where it was, so the later
    // steps are still checked and one failure does not drag the rest along.
    int at = -1;
    for (const char* step : steps) {
        const int next = LogIndex(step, at);
        EXPECT_GT(next, at) << "missing or out of order: " << step;
        if (next > at) at = next;
    }
    EXPECT_EQ(CountLog("Saving json<PlayerData>"), 1) << "the queued saves make one write";
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[GameController]"), 0);

    // The saved file: the record as the start-up left it, byte for byte what the record writes.
    const PlayerData saved = engine::json::FromText<PlayerData>(RecordFileText());
    // The install day is the fixed start time of the test clock, which proves that the save was
    // written after the date was set and not before.
    EXPECT_EQ(saved.installDay.Time(), static_cast<int32_t>(kStartUnixSeconds));
    EXPECT_TRUE(saved.leaderboardData.monthlyDate.IsValid());
    // Reading the file and writing it again must give the same bytes, so nothing in the file is
    // lost on the next load.
    EXPECT_EQ(RecordFileText(), engine::json::ToText(saved));
    EXPECT_EQ(game()->GetNLevel(), 1605);
    // The word list loads apart from the start-up, so it may not be ready when the home screen is;
    // the call waits up to ten seconds for it.
    EXPECT_NE(WordsManager::Instance()->WaitForWords(std::chrono::seconds(10)), nullptr);

    // The analytics back end heard the events in the order they left the gate.
    const auto events = AnalyticsEvents();
    const auto session = std::find(events.begin(), events.end(), "session_start");
    ASSERT_NE(session, events.end());
    // The search begins at the session event, so a screen view sent before it would not satisfy
    // the check.
    const auto homeView = std::find(session, events.end(), "screen_view");
    EXPECT_NE(homeView, events.end()) << "the home screen's view follows the session start";
}

}  // namespace

namespace {

TEST_F(StartFlowTest, AnUnreadableRecordIsSetAsideNotReplacedInPlace) {
    // The text stops after a comma and has no closing brace, like a write that was cut short. Its
    // 5000 coins must not leak into the new record.
    WriteRecordFile(R"({"coin":5000,"iLevel":300,)");
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        if (entry.path().filename().string().rfind("playerData.json.bad-", 0) == 0)
            aside.push_back(entry.path());
    // Exactly one file begins with the prefix. The check also guards the access to the first
    // element below.
    ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept beside the new one";
    std::ifstream in(aside[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"coin":5000,"iLevel":300,)");
    EXPECT_TRUE(HasLog("Moved unreadable json aside<PlayerData>"));
    // The game goes on with a fresh record, while the player's old text survives unchanged in the
    // file set aside.
    EXPECT_EQ(game()->PlayerData().coin, 0);
    EXPECT_NE(RecordFileText().find("\"installDay\":{\"time\":1710496800}"), std::string::npos);
}

TEST_F(StartFlowTest, ABrokenLevelAssetIsLoggedAndTheGameStillStartsAndSaves) {
    // The callback changes the scene's settings before the scene is started. Both assets are
    // broken in one run, to show that the failure of the first does not keep the second from being
    // read and reported.
    StartGame([](engine::Json& root) {
        ComponentSettings(root, "GameController")["levelsAsset"] = "banned_words";  // text, not JSON
        ComponentSettings(root, "GameController")["dailyConfigAsset"] = "levels/no_such_config";
    });
    ASSERT_TRUE(RunUntilHome());
    // One line names the file and what is wrong with it.
    EXPECT_EQ(
        CountLog(engine::LogLevel::Error, "[GameController] The game's levels are damaged: " +
                                              engine::Resources::FullPath("banned_words.txt") + " (JSON "),
        1);
    EXPECT_EQ(
        CountLog(engine::LogLevel::Error,
                 "[GameController] Reading the daily-challenge configuration failed: the daily configuration "
                 "asset \"levels/no_such_config\" does not exist"),
        1);
    EXPECT_EQ(game()->GetNLevel(), 0);
    EXPECT_TRUE(HasLog("[SaveAndTrack] Applying Savings and Trackings"));
    EXPECT_FALSE(RecordFileText().empty()) << "the record is still saved";
    // With no configuration loaded, asking for a score still gives an answer, 0, so callers need
    // no check of their own.
    EXPECT_EQ(game()->GetScoreOfWord(5), 0);
    EXPECT_TRUE(game()->IsContentDamaged());
}

// With no level to play, the home screen says why, and its play button is greyed rather than dead.
TEST_F(StartFlowTest, DamagedLevelsAreToldOnTheHomeScreen) {
    const struct {
        const char* what;
        const char* asset;
        std::string says;
    } cases[] = {
        {"not JSON", "banned_words", engine::Resources::FullPath("banned_words.txt") + " (JSON "},
        {"no such file", "levels/no_such_levels",
         engine::Resources::FullPath("levels/no_such_levels") +
             ".json (the levels asset \"levels/no_such_levels\" does not exist)"},
        {"no level in it", "levels/daily_config",
         engine::Resources::FullPath("levels/daily_config.json") + " (it holds no level)"},
    };
    // The three cases fail at different stages: the text cannot be parsed, the file cannot be
    // found, or it parses but yields no level. All three must end in the same notice and the same
    // greyed button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh scene and an empty log, the second case would meet the first one's
        // objects and count its error line too.
        engine::Scene::Reset();
        ClearLog();
        StartGame(
            [&](engine::Json& root) { ComponentSettings(root, "GameController")["levelsAsset"] = c.asset; });
        ASSERT_TRUE(RunUntilHome());
        EXPECT_EQ(
            CountLog(engine::LogLevel::Error, "[GameController] The game's levels are damaged: " + c.says),
            1);
        HomeView* home = HomeView::Instance();
        ASSERT_NE(home, nullptr);
        const engine::SceneObject* notice =
            home->sceneObject()->transform()->Find("ContentNotice")->sceneObject();
        // Asks for the whole chain of parents, since a notice that is switched on under a hidden
        // parent would not be seen.
        EXPECT_TRUE(notice->activeInHierarchy());
        const auto* play =
            home->sceneObject()->transform()->Find("Play")->sceneObject()->GetComponent<engine::Button>();
        EXPECT_FALSE(play->IsInteractable());
        // A tap on it starts nothing.
        Tap({540, 450});
        // A second is given so that a level or a pop-up set off by the tap would have time to
        // appear before the two checks.
        StepSeconds(1);
        EXPECT_EQ(game()->CoreGameplay(), nullptr);
        EXPECT_EQ(BaseUIManager::Base()->TopView(), home);
    }
}

// The counterpart of the damaged cases: the notice and the greyed button must not show when the
// levels are in order.
TEST_F(StartFlowTest, ShippedLevelsLeaveTheHomeScreenAsItIs) {
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    EXPECT_FALSE(game()->IsContentDamaged());
    HomeView* home = HomeView::Instance();
    EXPECT_FALSE(home->sceneObject()->transform()->Find("ContentNotice")->sceneObject()->activeSelf());
    EXPECT_TRUE(home->sceneObject()
                    ->transform()
                    ->Find("Play")
                    ->sceneObject()
                    ->GetComponent<engine::Button>()
                    ->IsInteractable());
}

TEST_F(StartFlowTest, TheLoyalPackDayCountRunsByLocalCalendarDate) {
    // The start is 2024-03-15 11:00 local time.
    struct Case {
        const char* last;  // local date of the last countdown, y/m/d
        int countAfter;
    };
    // The count starts at 3 and falls by one when the last countdown was on another date. The
    // first case has the same day number in another month, so comparing the day alone would
    // wrongly leave it at 3.
    const Case cases[] = {
        {"2024/2/15", 2},  // the same day of another month is another day
        {"2024/3/14", 2},
        {"2024/3/15", 3},  // today already counted
    };
    for (const Case& c : cases) {
        engine::Scene::Reset();
        ClearLog();
        PlayerData seeded;
        seeded.installDay = MyDate(1700000000);
        seeded.loyalPackTriggerDayCount = 3;
        // At 20:00 the hours mislead on purpose: 14 March is only 15 hours before the start yet
        // counts as another day, while 15 March lies nine hours after the start yet is still
        // today.
        seeded.loyalPackLastTriggerCount = MyDate::From_y_m_d(c.last, "/").AddHours(20);
        WriteRecordFile(engine::json::ToText(seeded));
        StartGame();
        ASSERT_TRUE(RunUntilHome()) << c.last;
        EXPECT_EQ(game()->PlayerData().loyalPackTriggerDayCount, c.countAfter) << c.last;
        // The log line must appear exactly when the count went down, so the case that stays at 3
        // also proves its absence.
        EXPECT_EQ(HasLog("loyalPackTriggerDayCount--: 2"), c.countAfter == 2) << c.last;
    }
}

TEST_F(StartFlowTest, AFailedSaveIsLoggedAndWrittenByTheNextSave) {
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    const auto file = dataDir() / GameController::kPlayerDataFile;
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);  // the write cannot replace a folder
    game()->PlayerData().coin = 77;
    // A failed save must not reach the caller as an exception, since play goes on; the log line
    // names the reason that was passed in.
    EXPECT_NO_THROW(game()->SavePlayerData("coin test"));
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "Saving the player record failed (coin test), trying again"),
              1);
    std::filesystem::remove(file);
    // The record has not changed since the failed attempt. A save that skips unchanged text must
    // therefore compare with what was really written, or the 77 coins would stay unsaved.
    game()->SavePlayerData("unchanged record");
    EXPECT_NE(RecordFileText().find("\"coin\":77"), std::string::npos) << "the same text is written again";
}

TEST_F(StartFlowTest, DayBookkeepingAndPlayTimeMilestones) {
    PlayerData seeded;
    // Chosen around the start on 15 March at 11:00. The install is five dates back. The first
    // daily challenge at 22:00 on the 13th is 37 hours ago, less than two full days, but two dates
    // back. The last opening was only twelve hours ago, on the day before.
    seeded.installDay = MyDate::From_y_m_d("2024/3/10", "/");
    seeded.firstDailyChallengeDay = MyDate::From_y_m_d("2024/3/13", "/").AddHours(22);
    seeded.lastOpenGameDate = MyDate::From_y_m_d("2024/3/14", "/").AddHours(23);
    seeded.nDayOpenedGame = 4;
    seeded.nDayGamesFinish = 6;
    // A hundredth of a second short of ten minutes, so the first frames of play cross that mark
    // while twelve minutes stay far off.
    seeded.elapsedTime = 599.99f;
    WriteRecordFile(engine::json::ToText(seeded));
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    // A reference to the live record, so the checks after the calls below see the new values
    // without fetching it again.
    PlayerData& data = game()->PlayerData();
    EXPECT_TRUE(data.comeBackAfterFirstDCLogged);
    const int comeBack = LogIndex("[SaveAndTrack] Adding Tracking: COME_BACK_AFTER_FIRST_DC");
    // Stops the test if the line is absent, because the index is used to look up the log line
    // next.
    ASSERT_GE(comeBack, 0);
    EXPECT_NE(LogLines()[static_cast<size_t>(comeBack)].text.find("day_pass"), std::string::npos);
    EXPECT_NE(LogLines()[static_cast<size_t>(comeBack)].text.find("2"), std::string::npos)
        << "two local days";
    EXPECT_EQ(game()->NDaysSinceInstallApp(), 5);
    EXPECT_TRUE(data.logged10Min) << "above 600 s of play";
    EXPECT_FALSE(data.logged12Min);
    EXPECT_EQ(CountLog("LEVEL_MILESTONE_10_MINUTES"), 1);

    // A finished game on a new day is counted on that day, not on yesterday's.
    game()->CountGameFinished();
    // The day turned from 4 to 5, and the six games of the day before were dropped before this one
    // was counted, giving 1 and not 7.
    EXPECT_EQ(data.nDayOpenedGame, 5);
    EXPECT_EQ(data.nDayGamesFinish, 1);
    EXPECT_TRUE(HasLog("nDayOpenedGame++ (4 -> 5)"));
    // Checking again on the same date must change nothing: the day count stays at 5 and the next
    // finished game makes 2.
    game()->CheckOpenGameTracking();
    game()->CountGameFinished();
    EXPECT_EQ(data.nDayOpenedGame, 5) << "once per local date";
    EXPECT_EQ(data.nDayGamesFinish, 2);
}

// The art files of a collect event.
struct WeeklyEventArt : TLWeeklyEvent {
    static const std::vector<std::string>& Pngs() { return TexturesToDownload(); }
};

std::string FileText(const std::filesystem::path& path) {
    // Binary mode keeps line ends and zero bytes as they are, so the comparison with the backend's
    // text is exact.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Damaged title data in the cache (a copy cut off, bytes that are no text, a value of another shape,
// an empty file, a folder in place of the file) holds up neither the start nor a feature: the start
// reaches the home screen, every lookup still asks the backend, and the backend's copy replaces a
// damaged one in the cache and reaches the feature in the same run.
TEST_F(StartFlowTest, DamagedCachedTitleDataNeitherHoldsTheStartNorKeepsAFeatureFromTheBackendsValue) {
    using nlohmann::json;
    // Built with the JSON library and not by hand, so that folder paths placed in the later values
    // are escaped correctly.
    const std::string schedule =
        json{{"duration", 144},
             {"notifyDuration", 24},
             {"schedules", {{{"eventKey", "spring"}, {"startNotifyDate", "2024/3/13"}}}}}
            .dump();
    const std::string event =
        json{{"eventType", "collect"}, {"assetFolder", WriteArtFolder("spring", WeeklyEventArt::Pngs())}}
            .dump();
    const std::string offers =
        json{{"schedules",
              {{{"offerId", "easter"}, {"offerStartDate", "2024/3/13"}, {"offerEndDate", "2024/3/26"}}}}}
            .dump();
    const std::string offer = json{{"sku", "com.tiluna.play.easter"},
                                   {"amountString", "coin: 100"},
                                   {"bonus", 2},
                                   {"assetFolder", WriteArtFolder("easter", HolidayOffersAssets::Pngs())}}
                                  .dump();
    const std::filesystem::path titleData = dataDir() / "titledata";
    std::filesystem::create_directories(titleData);
    const std::vector<std::pair<std::string, std::string>> backendValues = {{"weekly_events", schedule},
                                                                            {"we_spring", event},
                                                                            {"holiday_offers", offers},
                                                                            {"offer_easter", offer}};
    // Each stream is a temporary that closes at the end of its statement, so every file is
    // complete before the backend can read it.
    for (const auto& [key, value] : backendValues) std::ofstream(titleData / (key + ".json")) << value;
    auto backend = std::make_shared<engine::sdk::LocalBackend>();
    backend->SetTitleDataFolder(titleData.string());
    // The backend has to be in place before StartGame, since the lookups begin during the start.
    engine::sdk::SdkServices::Install(backend);

    // The two schedules are intact in the cache so that they lead the game to the event and the
    // offer, whose own cached copies are the damaged ones.
    WriteTitleDataCache("weekly_events", schedule);
    WriteTitleDataCache("we_spring", event.substr(0, event.size() / 2));
    WriteTitleDataCache("holiday_offers", offers);
    // The length is passed explicitly because the text contains a zero byte; without it the string
    // would end there and hold two bytes instead of five.
    WriteTitleDataCache("offer_easter", std::string("\xff\xfe\0\x01{", 5));
    WriteTitleDataCache("daily_quest", "[1,2,3]");
    WriteTitleDataCache("piggy_bank", "");
    WriteTitleDataCache("ftueDynamicJson", "{\"ftue\":");
    // A folder where the cached file belongs can be found but not read as a file, a different
    // failure from a file with bad content.
    std::filesystem::create_directories(*RemoteConfigUtils::CachePath("android_spending_config"));

    StartGame();
    // Runs toward the home screen in short slices until it is reached, so a start held up by a
    // damaged copy ends in a failed wait.
    ASSERT_TRUE(WaitUntil([&] { return RunUntilHome(0.1); }, 30));
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[GameController]"), 0);
    // These four keys have no file in the backend's folder. One not-found line for each shows that
    // the damaged copy was not taken as an answer and that the backend was asked once.
    for (const char* key : {"daily_quest", "piggy_bank", "ftueDynamicJson", "android_spending_config"})
        EXPECT_EQ(CountLog("[RemoteConfigUtils] playFabKeyNotFound: " + std::string(key)), 1) << key;

    // The event and the offer got the backend's copies, which replaced the damaged ones, and their art.
    ASSERT_TRUE(WaitUntil([&] {
        // Both conditions also need the art to have arrived, so they hold some time after the home
        // screen is up. The cache files are compared only then, when the backend's copies have
        // been stored.
        return HasLog("[WeeklyEvent] Current event spring ready for checking") &&
               TLHolidayOffers::Instance()->IsOfferDownloaded("easter");
    }));
    EXPECT_EQ(FileText(*RemoteConfigUtils::CachePath("we_spring")), event);
    EXPECT_EQ(FileText(*RemoteConfigUtils::CachePath("offer_easter")), offer);
}

}  // namespace
