/*
 * Checks what LogUtils writes to the log and what text it returns without logging, then pins the
 * build constants and the timing lines of MeasureUtils. A LogCapture records level, text and
 * context while a test runs, and the expectations read those lines back in order. Tracking lines
 * also depend on two switches held as static state in LogUtils, so the fixture removes them after
 * each of its tests. The timing test drives a Stopwatch from a hand-moved clock, which makes its
 * figures exact, while the scene test builds real objects to get a path.
 */
#include "foundation/LogUtils.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/ColorUtils.h"
#include "foundation/GameVersion.h"
#include "foundation/LogRedaction.h"
#include "foundation/MeasureUtils.h"
#include "foundation/PlatformUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

using engine::LogLevel;
using testing_support::LogCapture;

namespace {

// Stands in for a scene object handed to the log as context; only its address is used.
const engine::Object* fakeContext() {
    // The marker is static so that repeated calls give the same address; the tests compare the
    // pointer passed to the log with one fetched later. The object behind it isn't a real
    // engine::Object, so it must not be dereferenced.
    static const int marker = 0;
    return reinterpret_cast<const engine::Object*>(&marker);
}

class LogUtilsTest : public ::testing::Test {
protected:
    // The switches installed by a test may capture its local variables by reference. Removing them
    // here keeps a later LogTracking call from reading variables that no longer exist.
    void TearDown() override { LogUtils::SetTrackingLogSwitches({}, {}); }
    LogCapture log;
};

}  // namespace

TEST_F(LogUtilsTest, EntryPointsChooseTheLevelAndPassTextAndContextUnchanged) {
    LogUtils::Log("[UIManager] plain");
    LogUtils::Log(42, fakeContext());
    LogUtils::Log("coloured", ColorUtils::cloud(), 0, fakeContext());
    LogUtils::LogWarning(std::string("warn"));
    LogUtils::LogRed("red", fakeContext());
    LogUtils::LogError("error");
    LogUtils::LogError(1.5f, fakeContext(), 2);
    LogUtils::LogError("in colour", ColorUtils::blue());
    // A null message still produces a line, with empty text at Info level, so it counts as the
    // ninth.
    LogUtils::Log(nullptr);

    const auto lines = log.Lines();
    // This must be an ASSERT: the loop below indexes expected by the number of captured lines, and
    // a tenth line would read past the array.
    ASSERT_EQ(lines.size(), 9u);
    const std::tuple<LogLevel, const char*, const engine::Object*> expected[] = {
        {LogLevel::Info, "[UIManager] plain", nullptr},
        {LogLevel::Info, "42", fakeContext()},
        {LogLevel::Info, "coloured", fakeContext()},
        {LogLevel::Warning, "warn", nullptr},
        {LogLevel::Info, "red", fakeContext()},
        {LogLevel::Error, "error", nullptr},
        {LogLevel::Error, "1.5", fakeContext()},
        {LogLevel::Error, "in colour", nullptr},
        {LogLevel::Info, "", nullptr},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, std::get<0>(expected[i])) << i;
        EXPECT_EQ(lines[i].text, std::get<1>(expected[i])) << i;
        EXPECT_EQ(lines[i].context, std::get<2>(expected[i])) << i;
    }
}

TEST_F(LogUtilsTest, LongMessagesAreNeverSplitInThisBuild) {
    // The expectation below belongs to builds with this flag on, so a build with it off stops at
    // compile time instead of failing later.
    static_assert(PlatformUtils::PRODUCTION_NO_CHEAT);
    // At 20000 characters the text is two and a half times maxDebugLogLength, yet it must arrive
    // as one line.
    const std::string text(20000, 'x');
    LogUtils::Log(text);
    ASSERT_EQ(log.Texts(), std::vector<std::string>{text});
    EXPECT_EQ(LogUtils::maxDebugLogLength, 8000);
}

TEST_F(LogUtilsTest, MarkupOperationsLeaveTheTextPlain) {
    EXPECT_EQ(LogUtils::LogColor("a", ColorUtils::red()), "a");
    EXPECT_EQ(LogUtils::LogColor(7, "red"), "7");
    EXPECT_EQ(LogUtils::LogBold("b"), "b");
    // Keys do gain quotation marks even though colour and bold add nothing; booleans below read
    // "False" with a capital.
    EXPECT_EQ(LogUtils::LogKey("level"), "\"level\"");
    EXPECT_EQ(LogUtils::LogKeyColor("level", ColorUtils::red()), "\"level\"");
    EXPECT_EQ(LogUtils::LogString("s", ColorUtils::red(), 3), "s");
    EXPECT_EQ(LogUtils::LogString(false), "False");
    EXPECT_EQ(LogUtils::ShortScriptLink(), "");
    EXPECT_EQ(LogUtils::GenerateFormatedStackTrace(1, false), "");
    EXPECT_EQ(LogUtils::GenerateFullStackTrace(), "");

    const std::string dash = LogUtils::_dashLine();
    // One byte for the leading newline and 41 dashes of three bytes each give 124.
    ASSERT_EQ(dash.size(), 1u + 41u * 3u);  // an em dash is three bytes of UTF-8
    EXPECT_EQ(dash.substr(0, 4), "\n\u2014");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LogUtilsTest, ExceptionsAreBuiltNotThrownNorLogged) {
    // The exception comes back as a value and the caller decides whether to throw it; a throw
    // inside the helper would fail this test.
    const GeneralException e = LogUtils::Exception("bad thing");
    EXPECT_STREQ(e.what(), "bad thing");

    EXPECT_STREQ(LogUtils::CallerNullException("IList<UIState>", "Pop").what(),
                 "Calling IList<UIState>.Pop() but IList<UIState> is null.");
    EXPECT_STREQ(LogUtils::CallerNullException("QuickObjectUtils", "SetActive", true).what(),
                 "Calling QuickObjectUtils.SetActive(True) but QuickObjectUtils is null.");
    EXPECT_STREQ(LogUtils::CallerNullException("RectUtils", "SetSize", 3, 4.5f).what(),
                 "Calling RectUtils.SetSize(3, 4.5) but RectUtils is null.");
    // A single null argument gives the same message as no argument, with empty parentheses.
    EXPECT_STREQ(LogUtils::CallerNullException("Target", "Do", nullptr).what(),
                 LogUtils::CallerNullException("Target", "Do").what());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LogUtilsTest, TrackingLineShowsTheEventAndItsParametersInOrder) {
    const std::vector<std::pair<std::string, std::variant<int, std::string>>> params{{"level", 12},
                                                                                     {"mode", "daily"}};
    LogUtils::LogTracking("level_start", &params);
    LogUtils::LogTracking("session_start", nullptr);
    // The null map pointer is typed to cover the container form of the call. It gives the same
    // line as a bare nullptr: the event name, then a trailing space where the parameters would
    // stand.
    const std::map<std::string, int>* noMap = nullptr;
    LogUtils::LogTracking("app_open", noMap);

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "[Tracking] \"level_start\" (level:12), (mode:daily)");
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[1].text, "[Tracking] \"session_start\" ");
    EXPECT_EQ(lines[2].text, "[Tracking] \"app_open\" ");
}

TEST_F(LogUtilsTest, TrackingLineShowsSecretParametersOnlyAsHashes) {
    // Only product_id stays readable. The hashes in the expected text come from
    // LogRedaction::ShortHash itself, so this test fixes where a hash appears, and the quotes kept
    // around the receipt's, but not how it is computed.
    const std::vector<std::pair<std::string, std::string>> params{
        {"product_id", "coins_1"}, {"transaction_id", "GPA.3312-7788"}, {"receipt", "{\"Store\":\"x\"}"}};
    LogUtils::LogTracking("bi_business_event", &params);

    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"[Tracking] \"bi_business_event\" (product_id:coins_1), "
                                       "(transaction_id:" +
                                       LogRedaction::ShortHash("GPA.3312-7788") + "), (receipt:\"" +
                                       LogRedaction::ShortHash("{\"Store\":\"x\"}") + "\")"});
}

TEST_F(LogUtilsTest, TrackingFollowsTheUIManagerSwitches) {
    bool buttons = false;
    bool views = false;
    // One event for each case: select_content follows the buttons switch, screen_view follows the
    // views switch, and level_end is logged whatever they say.
    auto logAll = [] {
        LogUtils::LogTracking("select_content", nullptr);
        LogUtils::LogTracking("screen_view", nullptr);
        LogUtils::LogTracking("level_end", nullptr);
    };

    logAll();  // no UI manager yet: everything is logged
    EXPECT_EQ(log.Lines().size(), 3u);

    // The lambdas capture by reference, so changing a local below takes effect without installing
    // them again. That works because LogTracking asks the switches at the time of the call.
    LogUtils::SetTrackingLogSwitches([&] { return buttons; }, [&] { return views; });
    log.Clear();
    logAll();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[Tracking] \"level_end\" "});

    buttons = true;
    log.Clear();
    logAll();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[Tracking] \"select_content\" ", "[Tracking] \"level_end\" "}));

    views = true;
    log.Clear();
    logAll();
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(LogUtilsTest, SourceLinksOfAStackTraceLine) {
    const std::string line =
        "  at Game.Home.Open () [0x00012] in /Users/dev/tiluna/Assets/Scripts/Home.cs:42 ";
    // The result starts at "Assets/", dropping the folders before it, and the trailing space is
    // gone too. The link built from it keeps the whole path in href but shows just the file name
    // and line number.
    const std::string full = LogUtils::toFullCsLink(line);
    EXPECT_EQ(full, "Assets/Scripts/Home.cs:42");
    EXPECT_EQ(LogUtils::toRefLink(full), "<a href=\"Assets/Scripts/Home.cs\" line=\"42\">Home.cs:42</a>");

    EXPECT_EQ(LogUtils::toFullCsLink("no brackets here"), "no brackets here");
    EXPECT_EQ(LogUtils::toFullCsLink(""), "");
    // Text that doesn't end in a colon and a number can't become a link and comes back unchanged.
    EXPECT_EQ(LogUtils::toRefLink("no line number"), "no line number");
    EXPECT_EQ(LogUtils::toRefLink("File.cs:x"), "File.cs:x");
    // No call stack is this deep, so the lookup gives its fallback text.
    EXPECT_EQ(LogUtils::getStackTraceOneline(100000), "Can't find stack trace");
}

TEST(BuildConstants, FlagsAndVersionOfTheDeviceBuild) {
    EXPECT_TRUE(PlatformUtils::IS_ANDROID);
    EXPECT_FALSE(PlatformUtils::IS_IOS || PlatformUtils::IS_EDITOR || PlatformUtils::CHEAT ||
                 PlatformUtils::EDITOR_CHEAT_REMOTE_DEV);
    EXPECT_TRUE(PlatformUtils::REMOTE_PROD);
    EXPECT_EQ(std::string(GameVersion::versionString) + "-" + std::to_string(GameVersion::buildNumber),
              "1.4.0-178");
}

TEST(MeasureUtils, TimingLineRoundsMillisecondsAndFrames) {
    LogCapture log;
    auto now = Stopwatch::Clock::time_point{};
    // The source reads now by reference, so adding to now moves the watch without any real
    // waiting.
    auto source = [&] { return now; };

    Stopwatch watch = MeasureUtils::StartWatch(source);
    now += std::chrono::milliseconds(50);
    MeasureUtils::StopWatchAndPrint(watch, "Parse");
    EXPECT_FALSE(watch.IsRunning());

    watch = MeasureUtils::StartWatch(source);
    // 12.346 ms rounds to 12.35 ms. The frame figure fits 60 frames a second: 12.346 * 60 / 1000
    // is about 0.74, just as 50 ms above gives 3.
    now += std::chrono::microseconds(12346);
    MeasureUtils::StopAndRestart(watch, "Step");
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    now += std::chrono::microseconds(100);
    // A tick is 100 nanoseconds, so 100 microseconds make 1000 ticks, counted from the restart and
    // not from the first start.
    EXPECT_EQ(watch.ElapsedTicks(), 1000);

    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Parse: 50 ms (~3 frames)", "Step: 12.35 ms (~0.74 frames)"}));
}

TEST(MeasureUtils, MeasuresOneRunOfTheAction) {
    LogCapture log;
    int runs = 0;
    MeasureUtils::MeasureCodeExecutionTime("Work", [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    const auto texts = log.Texts();
    ASSERT_EQ(texts.size(), 1u);
    // The action runs on real time, so the amount can't be predicted; only the label at the start
    // and the shape of the rest are checked.
    EXPECT_EQ(texts[0].rfind("Work: ", 0), 0u);
    EXPECT_NE(texts[0].find(" ms (~"), std::string::npos);
}

class LogUtilsSceneTest : public EngineTest {};

TEST_F(LogUtilsSceneTest, ObjectPathNamesTheAncestorsOutermostFirst) {
    engine::SceneObject* root = engine::Scene::CreateObject("Canvas");
    engine::SceneObject* panel = engine::Scene::CreateObject("Panel", root->transform());
    engine::SceneObject* button = engine::Scene::CreateObject("Button", panel->transform());
    EXPECT_EQ(LogUtils::GenerateObjectPath(*button), "Canvas > Panel > Button");
    EXPECT_EQ(LogUtils::GenerateObjectPath(*root), "Canvas");
}
