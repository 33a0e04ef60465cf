/*
 * Checks how DownloadTextureTaskManager fills its texture list from cache files and from a
 * scripted HTTP server. A test plants cache files or replies, registers names, marks the list
 * complete with TextureTasksInited() and then steps frames, so retry waits are measured in game
 * time. Results are read from the completion count, the server's record of requests, the log and
 * the files under the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Files.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/net/PixelBuffer.h"
#include "platform/render/Texture.h"
#include "services/DataFiles.h"
#include "services/DownloadTextureTaskManager.h"
#include "services/NetTest.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using Reply = ScriptedHttpServer::Reply;
using Strings = std::vector<std::string>;

namespace {

// The component a feature would hand the manager.
class ArtHost : public engine::Component {
    ENGINE_TYPE_NAME(ArtHost)
};

// Gives each test a fresh component and manager on top of the server, data folder and log helpers
// it inherits. `completions` counts how often the manager reported its list as done.
class TextureDownloadTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // The object's name shows up on disk: CachePath() below expects the files under
        // "WeeklyEventCache".
        host = engine::Scene::CreateObject("WeeklyEvent")->AddComponent<ArtHost>();
        manager = std::make_unique<DownloadTextureTaskManager>(host);
        manager->InitCompleteAction([this] { ++completions; });
    }
    void TearDown() override {
        // The manager goes first, while the server and the scene that the base class looks after
        // are still there.
        manager.reset();
        NetTest::TearDown();
    }

    // Ends with a slash, as Register() appends the file name directly to form the address.
    std::string Folder() const { return server.url("/art/"); }
    std::string CachePath(const std::string& name) const {
        return (dataDir() / "WeeklyEventCache" / "art" / name).string();
    }
    void Register(const std::string& name, bool load = true) {
        // One name serves as task name, end of the address and cache file name. Tests that need
        // these to differ call AddLoadTextureTask themselves.
        manager->CheckLoadTextureTask(Folder(), name, Folder() + name, CachePath(name), load);
    }
    void Serve(const std::string& name, std::vector<Reply> replies) {
        server.Answer("/art/" + name, replies);
    }
    int Hits(const std::string& name) const { return server.Hits("/art/" + name); }

    // Runs network-instant frames until the file was asked `hits` times (or `maxSeconds` passed); the
    // game seconds between one request and the next.
    std::vector<double> WaitsBetweenHits(const std::string& name, int hits, double maxSeconds) {
        // Holds the game time at which each request was first seen. Requests made before the call
        // count too and get the time of the first frame.
        std::vector<double> at;
        int seen = 0;
        // A second is 60 frames here, so a limit of 30 seconds allows 1800 frames.
        for (int frame = 0; frame < maxSeconds * 60 && seen < hits; ++frame) {
            StepFrames(1);
            // A request sent in that frame has reached the server once nothing is in flight.
            WaitForRequests();
            for (; seen < Hits(name); ++seen) at.push_back(engine::Time::unscaledTime());
        }
        std::vector<double> waits;
        // Three hits give two waits. Starting at 1 also leaves the result empty when there were no
        // hits or just one.
        for (size_t i = 1; i < at.size(); ++i) waits.push_back(at[i] - at[i - 1]);
        return waits;
    }
    static std::optional<engine::net::PixelBuffer> DecodeFile(const std::string& path) {
        // Bytes that are no picture give an empty optional, so callers assert on the result before
        // they use it.
        const auto bytes = engine::Files::ReadAllBytes(path);
        return engine::net::PixelBuffer::Decode(bytes);
    }

    ArtHost* host = nullptr;
    std::unique_ptr<DownloadTextureTaskManager> manager;
    int completions = 0;
};

TEST_F(TextureDownloadTest, CachedFilesLoadDuringRegistrationAndTheListCompletesOnce) {
    engine::Files::WriteAllText(CachePath("event_bg.png"), ScriptedHttpServer::Png(3, 2));
    engine::Files::WriteAllText(CachePath("wheel.png"), ScriptedHttpServer::Png(4, 5));
    Register("event_bg.png");
    Register("wheel.png");
    // Both files were loaded inside Register(), but the callback waits for TextureTasksInited(),
    // since more names could still follow.
    EXPECT_EQ(completions, 0) << "the list is not marked complete yet";
    EXPECT_FLOAT_EQ(manager->GetPercent(), 1.0f);

    manager->TextureTasksInited();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->GetTexture("wheel.png")->width(), 4);
    EXPECT_EQ(manager->GetTexture("wheel.png")->height(), 5);
    EXPECT_EQ(CountLog(LogLevel::Info, "[Download] Loaded cache: event_bg.png"), 1);
    // A cached file is enough by itself; the server isn't even asked whether it has a newer one.
    EXPECT_EQ(server.Requests().size(), 0u);

    // Without a registration in between, a second call only logs the error and leaves the callback
    // alone.
    manager->TextureTasksInited();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(CountLog("[DownloadTaskManager] error: _completed true but TaskJustSucceeded() called."), 1);

    // A new registration of the same list clears the marks and completes again.
    Register("event_bg.png");
    Register("wheel.png");
    manager->TextureTasksInited();
    EXPECT_EQ(completions, 2);
}

TEST_F(TextureDownloadTest, WithoutTheLoadFlagACachedFileOnlyCountsUntilALaterRunLoadsIt) {
    engine::Files::WriteAllText(CachePath("icon_AP.png"), ScriptedHttpServer::Png(3, 2));
    Register("icon_AP.png", false);
    manager->TextureTasksInited();
    EXPECT_EQ(completions, 1);
    // The cached picture is 3 pixels wide and the placeholder 2, so the width tells which of them
    // GetTexture() returned.
    EXPECT_EQ(manager->GetTexture("icon_AP.png")->width(), 2) << "still the placeholder";
    EXPECT_EQ(CountLog("[Download] Skiped cache: icon_AP.png"), 1);

    // Registering the same name again with the flag set loads the file within the call, with no
    // frame stepped.
    Register("icon_AP.png", true);
    EXPECT_EQ(manager->GetTexture("icon_AP.png")->width(), 3);
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(TextureDownloadTest, AFailingDownloadIsRetriedUntilTheServerAnswersAndThenCached) {
    const std::string png = ScriptedHttpServer::Png(5, 4);
    // One reply for each attempt: two failures, then the picture.
    Serve("wheel.png", {{500}, {500}, {200, png}});
    Register("wheel.png");
    manager->TextureTasksInited();
    EXPECT_FLOAT_EQ(manager->GetPercent(), 0.0f);

    // The third request ends the wait early; 30 seconds is enough for the longest case of 7 + 14 =
    // 21.
    const std::vector<double> waits = WaitsBetweenHits("wheel.png", 3, 30);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_GE(waits[0], 4.0);  // 4 to 7 s, then twice that
    EXPECT_LE(waits[0], 7.1);
    EXPECT_GE(waits[1], 8.0);
    EXPECT_LE(waits[1], 14.1);
    // One error and one retry line for each of the two 500 replies, and none for the success.
    EXPECT_EQ(CountLog("[Download] DownloadError: wheel.png: HttpError"), 2);
    EXPECT_EQ(CountLog("[Download] retrying wheel.png"), 2);
    // The helper stops as soon as the third request is seen, so a few more frames let its reply be
    // taken in.
    StepNetSeconds(0.1);

    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(manager->GetPercent(), 1.0f);
    EXPECT_EQ(CountLog("[Download] Downloaded: wheel.png"), 1);
    EXPECT_EQ(manager->GetTexture("wheel.png")->width(), 5);
    const auto cached = DecodeFile(CachePath("wheel.png"));
    ASSERT_TRUE(cached);
    // Compares decoded pixels, so the cached file needn't match the reply byte for byte.
    EXPECT_EQ(cached->rgba(),
              engine::net::PixelBuffer::Decode(std::vector<uint8_t>(png.begin(), png.end()))->rgba());
    StepNetSeconds(30);
    // After the success another 30 seconds bring no further request.
    EXPECT_EQ(Hits("wheel.png"), 3);
}

TEST_F(TextureDownloadTest, ClientErrorsEndTheRetriesOfTheirFileAndEverythingElseIsRetried) {
    struct Case {
        int status;
        std::string body;
        int hitsAfterEightSeconds;
    };
    // The count is 2 for a retried file: the first retry comes after 4 to 7 seconds and the next
    // at least 8 seconds later, so no earlier than second 12. The last case is a good status whose
    // body can't be decoded, which is retried like a server error.
    const Case cases[] = {{400, "", 1}, {403, "", 1}, {404, "", 1}, {408, "", 2},
                          {429, "", 2}, {500, "", 2}, {503, "", 2}, {200, "not a picture", 2}};
    for (const Case& c : cases) {
        const std::string name = "status" + std::to_string(c.status) + ".png";
        // A single reply is repeated for every attempt, so none of these files ever succeeds.
        Serve(name, {{c.status, c.body, "text/plain"}});
        Register(name);
    }
    manager->TextureTasksInited();
    StepNetSeconds(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(Hits("status" + std::to_string(c.status) + ".png"), c.hitsAfterEightSeconds);
    }
    // The three are 400, 403 and 404; 408 and 429 are client errors too, but they are retried.
    EXPECT_EQ(CountLog(LogLevel::Warning, "[Download] Not retried: "), 3);
    EXPECT_EQ(CountLog("DownloadError: status200.png: DecodeError"), 2);
    // Files that were given up still count as unfinished, so the list neither completes nor gains
    // any percentage.
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(manager->GetPercent(), 0.0f);
}

TEST_F(TextureDownloadTest, TheRetryWaitDoublesUpToAMinute) {
    Serve("wheel.png", {{500}});
    Register("wheel.png");
    // Seven requests take at most 7 + 14 + 28 + 56 + 60 + 60 = 225 seconds, well inside the limit
    // of 400.
    const std::vector<double> waits = WaitsBetweenHits("wheel.png", 7, 400);
    ASSERT_EQ(waits.size(), 6u);
    // The range of 4 to 7 seconds doubles with each failure until the cap: the fifth wait would be
    // 64 to 112 seconds and becomes 60.
    const double least[] = {4, 8, 16, 32, 60, 60};
    const double most[] = {7, 14, 28, 56, 60, 60};
    for (size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(waits[i], least[i]);
        // The extra 0.1 allows for a retry being noticed only on a frame, up to 1/60 second late.
        EXPECT_LE(waits[i], most[i] + 0.1);
    }
}

TEST_F(TextureDownloadTest, ACacheFileThatIsNoPictureIsDeletedAndDownloadedAgain) {
    engine::Files::WriteAllText(CachePath("wheel.png"), "half a file");
    Serve("wheel.png", {{200, ScriptedHttpServer::Png(2, 3)}});
    Register("wheel.png");
    manager->TextureTasksInited();
    EXPECT_EQ(CountLog(LogLevel::Warning, "is no picture; it is deleted and downloaded again"), 1);
    // No frame has run yet, so the bad file was already removed during registration and not merely
    // overwritten by the download.
    EXPECT_FALSE(fs::exists(CachePath("wheel.png")));

    StepNetSeconds(0.1);
    EXPECT_EQ(completions, 1);
    const auto cached = DecodeFile(CachePath("wheel.png"));
    ASSERT_TRUE(cached);
    // The reply is 2 x 3 pixels, so a height of 3 shows that the file was written anew.
    EXPECT_EQ(cached->height(), 3);
}

TEST_F(TextureDownloadTest, ACacheNameOutsideTheRuleIsDownloadedButNeverReadOrWritten) {
    const std::string root = (dataDir() / "WeeklyEventCache").string();
    // A planted picture where the "../" path would lead.
    engine::Files::WriteAllText(root + "/x.png", ScriptedHttpServer::Png(9, 9));
    // Taken after planting, so the planted picture belongs to the expected state.
    const Strings before = RegularFilesUnder(dataDir());
    // Each path breaks the naming rule in its own way: a parent step, a doubled slash, a space, a
    // wrong ending, a leading dot, a line break and a bare name without a folder.
    const std::string paths[] = {root + "/art/../x.png",
                                 root + "//x.png",
                                 root + "/a b/x.png",
                                 root + "/art/x.png.sh",
                                 root + "/art/.hidden.png",
                                 root + "/art/x\n.png",
                                 "x.png"};
    Serve("x.png", {{200, ScriptedHttpServer::Png(2, 2)}});
    int index = 0;
    for (const std::string& path : paths) {
        // The tasks are named f0.png to f6.png but share one address, so each refused cache path
        // should show up as one request for x.png.
        manager->AddLoadTextureTask(Folder(), "f" + std::to_string(index++) + ".png", Folder() + "x.png",
                                    path, true);
    }
    manager->TextureTasksInited();
    StepNetSeconds(0.1);

    EXPECT_EQ(completions, 1);
    // Had a task taken the planted picture from disk, it would have needed no download and the
    // count would be below seven.
    EXPECT_EQ(Hits("x.png"), static_cast<int>(std::size(paths))) << "a planted file was read";
    EXPECT_EQ(RegularFilesUnder(dataDir()), before);
    EXPECT_EQ(CountLog(LogLevel::Warning, "is no safe cache name"), static_cast<int>(std::size(paths)));
}

TEST_F(TextureDownloadTest, OnlyHttpsLoopbackAndFileAddressesAreAsked) {
    // The source lies outside the cache folder, so the cached copy checked below must have been
    // written by the manager.
    const std::string local = (dataDir() / "embedded" / "menu_icon.png").string();
    engine::Files::WriteAllText(local, ScriptedHttpServer::Png(6, 1));
    manager->AddLoadTextureTask("", "plain.png", "http://example.invalid/a.png", CachePath("plain.png"),
                                true);
    manager->AddLoadTextureTask("", "ftp.png", "ftp://example.invalid/a.png", CachePath("ftp.png"), true);
    manager->AddLoadTextureTask("", "menu_icon.png", "file://" + local, CachePath("menu_icon.png"), true);
    // The refusal is logged during registration, before any frame runs.
    EXPECT_EQ(CountLog("[Download] GetImage failed: http://example.invalid/a.png"), 1);
    EXPECT_EQ(CountLog("[Download] GetImage failed: ftp://example.invalid/a.png"), 1);

    // Twenty seconds is well past the longest first retry wait of 7, so a retry would have added a
    // line.
    StepNetSeconds(20);
    EXPECT_EQ(CountLog("GetImage failed"), 2) << "a refused address is never retried";
    EXPECT_EQ(manager->GetTexture("menu_icon.png")->width(), 6);
    EXPECT_TRUE(DecodeFile(CachePath("menu_icon.png")));
    // One of three tasks succeeded; the refused ones stay in the list as unfinished.
    EXPECT_FLOAT_EQ(manager->GetPercent(), 1.0f / 3.0f);
}

TEST_F(TextureDownloadTest, AListRegisteredTwiceWhileDownloadingCompletesOnceAndReportsTheLateSuccess) {
    // Held before registration, so that the first download can't finish before the list is
    // registered again.
    server.Hold("/art/wheel.png");
    Serve("wheel.png", {{200, ScriptedHttpServer::Png(2, 2)}});
    Register("wheel.png");
    manager->TextureTasksInited();
    Register("wheel.png");  // the configuration arrived a second time
    manager->TextureTasksInited();
    // The second registration finds no cached file yet and sends a request of its own. Held
    // requests are already counted as hits.
    ASSERT_TRUE(WaitUntil([&] { return Hits("wheel.png") == 2; }));

    server.Release("/art/wheel.png");
    ASSERT_TRUE(WaitUntil([&] { return CountLog("Downloaded: wheel.png") == 2; }));
    // One success completes the list; the other arrives when it is already complete and only logs
    // the error.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(CountLog("[DownloadTaskManager] error: _completed true but TaskJustSucceeded() called."), 1);
}

TEST_F(TextureDownloadTest, AnEmptyListIsDoneAndAnUnknownNameHasNoTexture) {
    // With no tasks the percentage is 1 and not the result of a division by zero.
    EXPECT_FLOAT_EQ(manager->GetPercent(), 1.0f);
    EXPECT_TRUE(manager->isAllTasksSucceeded());
    manager->TextureTasksInited();
    EXPECT_EQ(completions, 1);
    // An unknown name throws, while a registered one that isn't loaded yet gives the placeholder.
    EXPECT_THROW(manager->GetTexture("never.png"), std::out_of_range);
}

TEST_F(TextureDownloadTest, DownloadsEndWithTheirComponentOrTheirManager) {
    Serve("wheel.png", {{500}});
    Register("wheel.png");
    StepNetSeconds(0.1);
    engine::Scene::Destroy(host->sceneObject());
    // The first retry would be due within 7 seconds of the failure, so it falls into this stretch
    // if the destroyed component doesn't end it.
    StepNetSeconds(20);
    EXPECT_EQ(Hits("wheel.png"), 1);

    host = engine::Scene::CreateObject("WeeklyEvent")->AddComponent<ArtHost>();
    // The assignment also destroys the first manager, which by now has outlived its component.
    manager = std::make_unique<DownloadTextureTaskManager>(host);
    // Keeps the reply back, so that the manager is gone before its download can finish.
    server.Hold("/art/slow.png");
    Serve("slow.png", {{200, ScriptedHttpServer::Png(2, 2)}});
    Register("slow.png");
    manager->TextureTasksInited();
    manager.reset();  // while its download is in flight
    server.Release("/art/slow.png");
    // The reply arrives in this second, when there is no manager left to log or store it.
    StepNetSeconds(1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(HasLog("Downloaded: slow.png"));
}

}  // namespace
