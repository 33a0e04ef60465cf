/*
 * Exercises EngineContext::Reset by dirtying engine state, resetting, and comparing what is left
 * with a fresh start. State that belongs to the program must vanish, including callbacks still
 * waiting to run, while choices made by the host, such as the data folder, the manual clock and
 * the renderer, must stay. A reset is valid only between frames, so one requested from a
 * component's Update has to be refused with an error. The last test runs a demo twice around a
 * reset and requires the same log, timing and sampled pixels.
 */
#include "platform/engine/EngineContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/MultiMono.h"
#include "foundation/ScreenUtils.h"
#include "foundation/Singleton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/sdk/Backend.h"
#include "platform/sdk/DelayedCalls.h"
#include "platform/sdk/LocalBackend.h"
#include "platform/sdk/SdkServices.h"
#include "platform/tween/Manager.h"
#include "platform/tween/Shortcuts.h"
#include "support/EngineTest.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/TabTransition.h"

namespace {

using engine::EngineContext;

// A plain value whose default is 0, so any other number after a reset means the old store
// survived.
struct Counter {
    int value = 0;
};

class Listed final : public MultiMono<Listed> {
    ENGINE_TYPE_NAME(Listed)
};

// Asks for a reset from inside the frame.
class ResetsInUpdate final : public engine::Component {
    ENGINE_TYPE_NAME(ResetsInUpdate)

protected:
    // Runs while the frame loop is walking components, the moment at which a reset must change
    // nothing.
    void Update() override { EngineContext::Reset(); }
};

class EngineContextTest : public EngineTest {};

TEST_F(EngineContextTest, OneResetLeavesEveryStoreAsAFreshProgramHasIt) {
    // A run that leaves something behind in every kind of store.
    engine::SceneObject* object = engine::Scene::CreateObject("Left over");
    object->AddComponent<Listed>();
    bool late = false;
    tween::Move(object->transform(), {5, 0, 0}, 1).OnComplete([&] { late = true; });
    engine::sdk::DelayedCalls::After(0.1, [&] { late = true; });
    // Three frames are about 0.05 s, so the 1 s tween and the 0.1 s delayed call have started but
    // neither has finished.
    StepFrames(3);
    // Posted after the frames were stepped, since a frame would have drained the queue and left
    // nothing for the reset to clear.
    engine::MainThread::Post([&] { late = true; });
    engine::InputFeed::PointerDown(0, {10, 10});
    engine::Application::Quit();
    engine::Application::OpenURL("https://example.com");
    engine::Screen::SetSize(500, 700);
    engine::Prefs::SetInt("unsaved", 1);
    ScreenUtils::SetUIManagerLink({[] { return 99.0f; }, {}});
    ScreenUtils::BannerYInPixel = ScreenUtils::BannerHeightInPixel = 40;
    EngineContext::Store<TabPositions>().TabDistance = 3;
    Singleton<Counter>::Instance().value = 4;
    // The reference is held across the reset on purpose. Code that caches a store's address relies
    // on the object being renewed without moving.
    int& kept = EngineContext::Store<Counter>().value;
    kept = 5;
    // A distinct type lets the dynamic_cast below tell whether the installed backend is still the
    // active one.
    struct OtherBackend : engine::sdk::LocalBackend {};
    engine::sdk::SdkServices::Install(std::make_shared<OtherBackend>());
    const std::string dataFolder = engine::Files::persistentDataPath();
    const double now = engine::Clock::NowUnixSeconds();

    EngineContext::Reset();

    EXPECT_EQ(engine::Scene::rootCount(), 0);
    EXPECT_TRUE(Listed::Instances().empty());
    EXPECT_EQ(tween::Manager::ActiveCount(), 0);
    EXPECT_EQ(engine::sdk::DelayedCalls::PendingCount(), 0u);
    EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_EQ(engine::Time::time(), 0);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(engine::Application::openedUrls().empty());
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    // Getting the fallback of -1 shows that the value set without a save is gone.
    EXPECT_EQ(engine::Prefs::GetInt("unsaved", -1), -1);
    EXPECT_EQ(ScreenUtils::editorBannerHeight(), 150);
    EXPECT_EQ(ScreenUtils::BannerYInPixel, 0);
    EXPECT_EQ(ScreenUtils::BannerHeightInPixel, 0);
    EXPECT_EQ(TabTransition::TabDistance(), 0);
    EXPECT_EQ(Singleton<Counter>::Instance().value, 0);
    EXPECT_EQ(kept, 0);  // the same store, made fresh in place
    EXPECT_EQ(dynamic_cast<OtherBackend*>(&engine::sdk::SdkServices::Backend()), nullptr);
    // Ten frames are about 0.17 s, long enough for the 0.1 s call and the posted action to fire
    // had they survived. The tween needs longer, so its removal rests on the active count above.
    StepFrames(10);
    EXPECT_FALSE(late);  // nothing that was waiting runs after the reset
    EXPECT_EQ(engine::Input::touchCount(), 0);
    // What the host chose stays.
    EXPECT_EQ(engine::Files::persistentDataPath(), dataFolder);
    EXPECT_GE(engine::Clock::NowUnixSeconds(), now);
    EXPECT_TRUE(engine::Clock::IsManual());
    EXPECT_TRUE(HasLog("[Application] OpenURL"));  // the log still reaches the test
}

TEST_F(EngineContextTest, TheRenderersSizeOutlivesAResetAndAResetInsideAFrameIsRefused) {
    engine::OffscreenRenderer renderer(540, 960);
    engine::Display::SetRenderer(&renderer);
    EngineContext::Store<Counter>().value = 1;
    EngineContext::Reset();
    // The size comes from the attached renderer, not from the 1080 by 1920 default seen without
    // one.
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Screen::height(), 960);

    EngineContext::Store<Counter>().value = 2;
    engine::Scene::CreateObject("Resetter")->AddComponent<ResetsInUpdate>();
    StepFrames(1);
    // A reset that went through would have put this back to 0 and removed the root object, so both
    // checks show the refusal had no partial effect.
    EXPECT_EQ(EngineContext::Store<Counter>().value, 2);
    EXPECT_EQ(engine::Scene::rootCount(), 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[Engine] EngineContext::Reset called from inside a frame"),
              1);
    // The renderer is a local variable, so it is detached before it goes out of scope and leaves a
    // dangling pointer.
    engine::Display::SetRenderer(nullptr);
}

// The framework demo, restarted while a transition runs, a finger is down and calls wait, runs again
// exactly as it first ran.
TEST_F(EngineContextTest, ARestartInTheMiddleOfThingsRunsAgainExactlyAsTheFirstRun) {
    engine::OffscreenRenderer renderer(540, 960);
    struct Run {
        std::vector<std::string> log;
        std::vector<uint32_t> pixels;
        int64_t frames;
        double time;
        bool operator==(const Run&) const = default;
    };
    // Performs one full session and returns what it observed. The clock and seed are set before
    // any object exists, so both sessions start from the same inputs.
    const auto run = [&] {
        // What a host does at each start: its clock, its seed, its renderer.
        engine::Clock::SetUnixSeconds(kStartUnixSeconds);
        engine::Random::Seed(kRandomSeed);
        engine::Display::SetRenderer(&renderer);
        auto* camera = engine::Scene::CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        engine::Scene::Instantiate(*engine::Resources::Load<engine::Template>("Demo/FrameworkDemo"), nullptr);
        StepSeconds(1);   // the home fades in; input waits for it
        Tap({310, 420});  // Info: the pop-up's transition starts
        StepSeconds(0.1);
        // The snapshot is taken before the leftovers below are created, so they can influence only
        // a later run, which is where a leak would show.
        Run result{LogTexts(engine::LogLevel::Info), {}, engine::Time::frameCount(), engine::Time::time()};
        // Every eighth pixel in both directions gives 120 rows of 68 samples, 8,160 in all.
        for (int y = 0; y < 960; y += 8) {
            for (int x = 0; x < 540; x += 8) result.pixels.push_back(renderer.Pixel(x, y));
        }
        // Left in the middle: the transition, a finger on the close button, calls that wait.
        engine::InputFeed::PointerDown(0, DesignToScreen({540, 700}));
        // This frame lets the press be processed. The two calls below are queued after it, so no
        // frame of this run can execute them.
        StepFrames(1);
        engine::sdk::DelayedCalls::After(0.2, [] { engine::Log::Info("[Test] late call"); });
        engine::MainThread::Post([] { engine::Log::Info("[Test] late post"); });
        return result;
    };
    const Run first = run();
    // Guards against an empty comparison: if the tap missed its button, two runs that did nothing
    // would still match.
    ASSERT_TRUE(HasLog("[Demo] click: btn_DemoHome_Info"));
    EngineContext::Reset();
    // The captured log outlives a reset, so the first run's lines would otherwise be counted in
    // the second.
    ClearLog();
    const Run second = run();
    EXPECT_EQ(second.log, first.log);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.time, first.time);
    EXPECT_TRUE(second.pixels == first.pixels);
    // The second run lasts over a second, enough for the first run's 0.2 s call to fire. Its own
    // late calls are queued after its last frame and so cannot log.
    EXPECT_FALSE(HasLog("[Test] late"));
    engine::Display::SetRenderer(nullptr);
}

}  // namespace
