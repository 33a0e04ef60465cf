/*
 * Implements the parts of the kit's test fixture that touch the engine: the service on the scene,
 * the installed ad SDK and presenter, the clock steps and the recording of ad reports.
 */
#include "KitServiceTest.h"

#include <chrono>

#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/sdk/SdkServices.h"

namespace kit_service_test {

void TestAppService::RunOnMainThread(Action action) {
    engine::MainThread::Post(std::move(action));
}

void TestAppService::ShouldApplyFetchedConfigs() {
    ++applyRequests;
    if (onApply) onApply();
}

void RecordingListener::add(std::initializer_list<std::string> parts) {
    std::string line;
    // An empty part keeps its place: "A", "" and "B" give "A||B".
    for (const std::string& part : parts) line += (line.empty() ? "" : "|") + part;
    // Copies the line before the next statement moves it away. Take empties `lines` only, so
    // `timed` keeps the whole test's reports.
    timed.emplace_back(line, engine::Time::unscaledTime());
    lines.push_back(std::move(line));
}

void KitServiceTest::SetUp() {
    EngineTest::SetUp();
    engine::sdk::SdkServices::Reset();
    engine::sdk::SdkServices::Install(ads_);
    engine::sdk::SdkServices::Install(presenter_);
    service_ = engine::Scene::CreateObject("Kit")->AddComponent<TestAppService>();
}

void KitServiceTest::TearDown() {
    // The scene goes first, so that its components are destroyed while the SDK services are still
    // installed.
    engine::Scene::Reset();
    engine::sdk::SdkServices::Reset();
    EngineTest::TearDown();
}

void KitServiceTest::Jump(double seconds) {
    engine::Clock::Advance(std::chrono::duration<double>(seconds));
    engine::FrameLoop::Step(seconds);
}

void KitServiceTest::StepUntilSdkReady() {
    // The extra 0.05 seconds carry the steps past the moment at which initialisation is due.
    StepSeconds(engine::sdk::LocalAdMediation::kInitializeSeconds + 0.05);
    ASSERT_TRUE(ads_->IsInitialized());
}

}  // namespace kit_service_test
