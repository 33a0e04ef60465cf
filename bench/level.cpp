// A level in play in the real game scene (the shipped data, level 40: BUT BAT BOAT AUTO ABOUT):
// - one frame with a finger down on the wheel moving over it, the swipe line following, headless
//   without rendering (budget: a median of 0.5 ms) and drawn offscreen at 540 x 960 (budget 4 ms) and
//   at 1080 x 1920 (budget 6 ms);
// - one frame of the level in play without input, headless (budget 0.1 ms), beside the engine's frame
//   of an empty scene;
// - judging one typed word (the target check, the bonus-word check and, for a target word, the
//   crediting and the set-up of its reveal), budget 20 us. The record's write is left out: saves are
//   held back by the save-and-track gate while a word is judged (the write itself is bench/saving's).
// Beside the frame at 1080 x 1920, its floors in the same run: the frame's draws alone (recorded once and
// replayed into the renderer, without the scene's update and walk), the same with the portable pixel
// loops (for comparison), and as many pixels as the draws cover blended by a plain loop.
// Budgets are checked on CPU time. The program exits non-zero when a median misses its budget.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BudgetReporter.h"
#include "RecordingRenderer.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/GameController.h"
#include "game/core/LetterBlockController.h"
#include "game/core/LetterBlocksManager.h"
#include "game/core/PlayController.h"
#include "game/core/PlayerData.h"
#include "game/core/WordsManager.h"
#include "game/screens/HomeView.h"
#include "game/screens/TrackAndSaveManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SoftwareBlend.h"
#include "platform/sdk/SdkServices.h"
#include "ui/framework/BaseUIManager.h"

namespace {

constexpr int kLevel = 40;

// The game started from an empty data folder (with the given record), the level played from the play
// screen, a finger pressed on the wheel's first block.
class LevelFixture {
public:
    explicit LevelFixture(const std::string& record) {
        folder_ = std::filesystem::temp_directory_path() / "tiluna-bench-level";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::Files::SetPersistentDataPath(folder_.string());
        std::ofstream(folder_ / GameController::kPlayerDataFile) << record;
        engine::Clock::SetUnixSeconds(1710496800.0);
        engine::Random::Seed(20240315);
        engine::Screen::SetSize(540, 960);
        engine::Scene::Reset();
        engine::FrameLoop::Reset();
        engine::sdk::SdkServices::Reset();

        engine::SceneObject* camera = engine::Scene::CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        engine::Scene::Instantiate(*engine::Resources::Load<engine::Template>("Game"), nullptr);
        for (int frame = 0; frame < 600 && !atHome(); ++frame) engine::HeadlessRunner::RunFrames(1);
        WordsManager::Instance()->WaitForWords(std::chrono::seconds(10));
        PlayController::Instance()->OnGamePlay(kLevel);
        engine::HeadlessRunner::RunSeconds(2);
    }
    ~LevelFixture() {
        engine::Display::SetRenderer(nullptr);
        engine::Scene::Reset();
        engine::sdk::SdkServices::Reset();
        engine::Files::SetPersistentDataPath({});
        std::filesystem::remove_all(folder_);
    }

    CoreGameplayController* level() const {
        return GameController::Instance()->CoreGameplay()->GetCoreGameplay();
    }
    LetterBlocksManager* wheel() const { return level()->GetLetterBlocksManager(); }
    engine::Vector2 screenOf(engine::Vector3 world) const {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

private:
    static bool atHome() {
        const BaseUIManager* manager = BaseUIManager::Base();
        return manager && HomeView::Instance() && manager->CurrentUI() == HomeView::Instance();
    }

    std::filesystem::path folder_;
};

// A finger pressed on the wheel's first block; it moves to and fro between two points inside the ring
// (over no block).
struct Swipe {
    LevelFixture fixture{R"({"iLevel":40})"};
    engine::Vector2 a, b;

    Swipe() {
        const engine::Vector3 centre = fixture.wheel()->transform()->position();
        const engine::Vector2 block =
            fixture.screenOf(fixture.wheel()->LetterBlocksList()[0]->transform()->position());
        a = fixture.screenOf(centre + engine::Vector3{-0.3f, 0.2f, 0});
        b = fixture.screenOf(centre + engine::Vector3{0.3f, -0.2f, 0});
        engine::InputFeed::PointerDown(0, block);
        engine::HeadlessRunner::RunFrames(2);
    }
};

// The swipe, one frame an iteration.
void swipeFrames(benchmark::State& state, bool render, int width = 540, int height = 960) {
    Swipe swipe;
    LevelFixture& fixture = swipe.fixture;
    const engine::Vector2 a = swipe.a, b = swipe.b;
    engine::OffscreenRenderer renderer(width, height);
    if (render) engine::Display::SetRenderer(&renderer);
    bool toA = true;
    for (auto _ : state) {
        engine::InputFeed::PointerMove(0, toA ? a : b);
        toA = !toA;
        engine::HeadlessRunner::RunFrames(1);
    }
    state.counters["typed"] = static_cast<double>(fixture.wheel()->TyperTextValue().size());
    engine::InputFeed::PointerUp(0, a);
    engine::HeadlessRunner::RunFrames(1);
}

void BM_SwipeFrame(benchmark::State& state) {
    swipeFrames(state, false);
}
BENCHMARK(BM_SwipeFrame)->Unit(benchmark::kMicrosecond);

void BM_SwipeFrameOffscreen540x960(benchmark::State& state) {
    swipeFrames(state, true);
}
BENCHMARK(BM_SwipeFrameOffscreen540x960)->Unit(benchmark::kMicrosecond);

void BM_SwipeFrameOffscreen1080x1920(benchmark::State& state) {
    swipeFrames(state, true, 1080, 1920);
}
BENCHMARK(BM_SwipeFrameOffscreen1080x1920)->Unit(benchmark::kMicrosecond);

// One frame of the swipe at 1080 x 1920 recorded.
struct RecordedSwipe {
    static constexpr int kWidth = 1080, kHeight = 1920;
    Swipe swipe;
    engine::OffscreenRenderer renderer{kWidth, kHeight};
    bench::RecordingRenderer recorder{kWidth, kHeight};

    RecordedSwipe() {
        engine::InputFeed::PointerMove(0, swipe.a);
        engine::HeadlessRunner::RunFrames(1);
        engine::Display::RenderFrame(recorder);
    }
};

void drawingOnly(benchmark::State& state, bool wide) {
    RecordedSwipe frame;
    const bool was = engine::SoftwareBlend::WideLoops();
    engine::SoftwareBlend::SetWideLoops(wide);
    for (auto _ : state) frame.recorder.Replay(frame.renderer);
    engine::SoftwareBlend::SetWideLoops(was);
    state.counters["draws"] = static_cast<double>(frame.recorder.draws.size());
}

void BM_SwipeFrame1080x1920DrawingOnly(benchmark::State& state) {
    drawingOnly(state, true);
}
BENCHMARK(BM_SwipeFrame1080x1920DrawingOnly)->Unit(benchmark::kMicrosecond);

void BM_SwipeFrame1080x1920DrawingOnlyPortable(benchmark::State& state) {
    drawingOnly(state, false);
}
BENCHMARK(BM_SwipeFrame1080x1920DrawingOnlyPortable)->Unit(benchmark::kMicrosecond);

void BM_SwipeFrame1080x1920PixelsBlended(benchmark::State& state) {
    long pixels = 0;
    {
        RecordedSwipe frame;
        pixels = frame.recorder.CoveredPixels();
    }
    bench::BlendPixels(state, pixels, RecordedSwipe::kWidth, RecordedSwipe::kHeight);
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_SwipeFrame1080x1920PixelsBlended)->Unit(benchmark::kMicrosecond);

// The level waiting for the player: the frame's layout, updates and tweens, nothing drawn.
void BM_LevelFrameHeadless(benchmark::State& state) {
    LevelFixture fixture(R"({"iLevel":40})");
    for (auto _ : state) engine::HeadlessRunner::RunFrames(1);
}
BENCHMARK(BM_LevelFrameHeadless)->Unit(benchmark::kMicrosecond);

// The engine's own frame with nothing in the scene but a camera: what every headless frame costs.
void BM_EmptyFrameHeadless(benchmark::State& state) {
    engine::Scene::Reset();
    engine::FrameLoop::Reset();
    engine::Scene::CreateObject("Main Camera")->AddComponent<engine::Camera>();
    engine::HeadlessRunner::RunFrames(2);
    for (auto _ : state) engine::HeadlessRunner::RunFrames(1);
    engine::Scene::Reset();
}
BENCHMARK(BM_EmptyFrameHeadless)->Unit(benchmark::kMicrosecond);

// A target word accepted: found on the board, credited, its reveal and combo set up. Between two
// iterations (not timed) the frame runs the reveal and the level's record is put back.
void BM_JudgeTargetWord(benchmark::State& state) {
    LevelFixture fixture(R"({"iLevel":40})");
    TrackAndSaveManager* gate = TrackAndSaveManager::Instance();
    PlayerData& player = GameController::Instance()->PlayerData();
    const PlayerData start = player;
    gate->DisableSavingAndTracking();
    for (auto _ : state) {
        fixture.level()->TryAnswer("BOAT");
        state.PauseTiming();
        engine::HeadlessRunner::RunFrames(1);
        player = start;
        state.ResumeTiming();
    }
    gate->EnableSavingAndTracking();
}
BENCHMARK(BM_JudgeTargetWord)->Unit(benchmark::kMicrosecond);

// A word that no list holds, on a replayed level (its only save is the gate's): the target check, the
// bonus check against the word list, the repeated and too-short tests, the wrong-word feedback.
void BM_JudgeWrongWord(benchmark::State& state) {
    LevelFixture fixture(R"({"iLevel":100})");
    for (auto _ : state) fixture.level()->TryAnswer("TOUBA");
}
BENCHMARK(BM_JudgeWrongWord)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudgets(
        argc, argv,
        {{"BM_SwipeFrame", 500, "us a frame", nullptr, 0, true},
         {"BM_SwipeFrameOffscreen540x960", 4000, "us a frame", nullptr, 0, true},
         {"BM_SwipeFrameOffscreen1080x1920", 6000, "us a frame", "BM_SwipeFrame1080x1920DrawingOnly", 0,
          true},
         {"BM_SwipeFrameOffscreen1080x1920", 6000, "us a frame", "BM_SwipeFrame1080x1920DrawingOnlyPortable",
          0, true},
         {"BM_SwipeFrameOffscreen1080x1920", 6000, "us a frame", "BM_SwipeFrame1080x1920PixelsBlended", 0,
          true},
         {"BM_LevelFrameHeadless", 100, "us a frame", "BM_EmptyFrameHeadless", 0, true},
         {"BM_JudgeTargetWord", 20, "us a word", nullptr, 0, true},
         {"BM_JudgeWrongWord", 20, "us a word", nullptr, 0, true}});
}
