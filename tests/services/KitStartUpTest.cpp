#include <gtest/gtest.h>

#include "platform/engine/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/net/Network.h"
#include "platform/sdk/SdkServices.h"
#include "services/FeedbackManager.h"
#include "services/ZephraApp.h"
#include "support/EngineTest.h"

using engine::LogLevel;

namespace {

// What the kit object starts of the device registration and the feedback re-send, with the shipped
// configuration.
class KitStartUpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::sdk::SdkServices::Reset();
    }
    void TearDown() override {
        // The kit's ad manager lets go of the ad SDK when it goes, so it goes first.
        engine::Scene::Reset();
        engine::net::Network::ForceReachable(std::nullopt);
        engine::sdk::SdkServices::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(KitStartUpTest, TheKitRegistersTheDeviceAtStartAndOnEveryResumeAndResendsAPendingFeedback) {
    engine::Prefs::SetString(FeedbackManager::kPendingFeedbackKey, "{\"feedback\":\"left over\"}");
    engine::net::Network::ForceReachable(false);
    ZephraApp* app = engine::Scene::CreateObject("ZephraApp")->AddComponent<ZephraApp>();
    ASSERT_NE(app->GameService(), nullptr);
    ASSERT_NE(app->FeedbackManager(), nullptr);
    EXPECT_EQ(CountLog(LogLevel::Info, "[ZGS] No internet!"), 1);
    EXPECT_EQ(CountLog(LogLevel::Info, "[FeedbackManager] Sending pending feedback..."), 1);

    app->OnAppPaused.Raise(true);
    EXPECT_EQ(CountLog("[ZGS] No internet!"), 1);
    app->OnAppPaused.Raise(false);
    EXPECT_EQ(CountLog("[ZGS] No internet!"), 2);
}

}  // namespace
