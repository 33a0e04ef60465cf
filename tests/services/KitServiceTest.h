#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KitFakes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/sdk/HeadlessAdPresenter.h"
#include "platform/sdk/LocalAdMediation.h"
#include "services/IAdEventsListener.h"
#include "services/IMainAppService.h"
#include "support/EngineTest.h"

namespace kit_service_test {

// The kit's service as a component of the scene, so that the services' routines run on the real frame
// loop and posted actions on the real main-thread queue; the flags and answers are the test's.
class TestAppService : public engine::Component, public kit_fakes::FakeAppService {
    ENGINE_TYPE_NAME(TestAppService)

public:
    TestAppService() { firebaseReady = true; }

    void RunOnMainThread(Action action) override;
    RoutineHandle StartRoutine(engine::Routine routine) override {
        return Component::StartRoutine(std::move(routine));
    }
    void StopRoutine(RoutineHandle handle) override { Component::StopRoutine(handle); }
    bool ShouldMuteVideoAd() override { return mute; }
    void SetAppInputActive(bool active) override { inputActive.push_back(active); }
    void ShouldApplyFetchedConfigs() override;

    bool mute = false;
    std::vector<bool> inputActive;  // every SetAppInputActive, in order
    std::function<void()> onApply;  // run by each ShouldApplyFetchedConfigs (counted in applyRequests)
};

// Every report of the ad manager as one line: the callback's name without "On", then its arguments
// separated by "|" (estimated values left out).
class RecordingListener : public IAdEventsListener {
public:
    void OnBannerAdRefresh(const std::string& placement, const std::string& unit, const std::string& network,
                           float) override {
        add({"BannerAdRefresh", placement, unit, network});
    }
    void OnBannerAdFailedToLoad(const std::string& unit, const std::string& message) override {
        add({"BannerAdFailedToLoad", unit, message});
    }
    void OnBannerAdClicked(const std::string& placement, const std::string& unit,
                           const std::string& network) override {
        add({"BannerAdClicked", placement, unit, network});
    }
    void OnBannerAdPaid(const std::string&, const std::string& unit, const std::string&, int64_t,
                        const std::string&, const std::string&) override {
        add({"BannerAdPaid", unit});
    }
    void OnInterstitialAdStartLoading(const std::string& unit) override {
        add({"InterstitialAdStartLoading", unit});
    }
    void OnInterstitialAdLoaded(const std::string& unit, const std::string& network) override {
        add({"InterstitialAdLoaded", unit, network});
    }
    void OnInterstitialAdShow(const std::string& placement, const std::string& unit,
                              const std::string& network, float) override {
        add({"InterstitialAdShow", placement, unit, network});
    }
    void OnInterstitialAdClosed(const std::string& placement, const std::string& unit) override {
        add({"InterstitialAdClosed", placement, unit});
    }
    void OnInterstitialAdFailedToLoad(const std::string& unit, const std::string& message) override {
        add({"InterstitialAdFailedToLoad", unit, message});
    }
    void OnInterstitialAdClicked(const std::string& placement, const std::string& unit,
                                 const std::string& network) override {
        add({"InterstitialAdClicked", placement, unit, network});
    }
    void OnInterstitialAdPaid(const std::string&, const std::string& unit, const std::string&, int64_t,
                              const std::string&, const std::string&) override {
        add({"InterstitialAdPaid", unit});
    }
    void OnRewardedAdStartLoading(const std::string& unit) override { add({"RewardedAdStartLoading", unit}); }
    void OnRewardedAdLoaded(const std::string& unit, const std::string& network) override {
        add({"RewardedAdLoaded", unit, network});
    }
    void OnRewardedAdShow(const std::string& placement, const std::string& unit,
                          const std::string& network) override {
        add({"RewardedAdShow", placement, unit, network});
    }
    void OnRewardedAdClosed(const std::string& placement, const std::string& unit) override {
        add({"RewardedAdClosed", placement, unit});
    }
    void OnRewardedAdUserEarned(const std::string& placement, const std::string& unit,
                                const std::string& network, float) override {
        add({"RewardedAdUserEarned", placement, unit, network});
    }
    void OnRewardedAdFailedToLoad(const std::string& unit, const std::string& message) override {
        add({"RewardedAdFailedToLoad", unit, message});
    }
    void OnRewardedAdFailedToShow(const std::string& placement, const std::string& unit,
                                  const std::string& network) override {
        add({"RewardedAdFailedToShow", placement, unit, network});
    }
    void OnRewardedAdPaid(const std::string&, const std::string& unit, const std::string&, int64_t,
                          const std::string&, const std::string&) override {
        add({"RewardedAdPaid", unit});
    }

    // The lines so far, and forgets them.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    // The realtime (seconds) at which each line was reported.
    std::vector<std::pair<std::string, float>> timed;
    std::vector<std::string> lines;

private:
    void add(std::initializer_list<std::string> parts);
};

// A scene test with fresh SDK services: the embedded ad SDK (answers after `kLoad` seconds), the
// headless presenter, the embedded remote configuration, and the kit's service on an object of the
// scene.
class KitServiceTest : public EngineTest {
protected:
    static constexpr double kLoad = engine::sdk::LocalAdMediation::Fill{}.loadSeconds;

    void SetUp() override;
    void TearDown() override;
    // Until the SDK has reported itself initialised.
    void StepUntilSdkReady();
    // One frame that moves the clocks `seconds` forward at once (a long wait without its frames).
    void Jump(double seconds);

    std::shared_ptr<engine::sdk::LocalAdMediation> ads_ = std::make_shared<engine::sdk::LocalAdMediation>();
    std::shared_ptr<engine::sdk::HeadlessAdPresenter> presenter_ =
        std::make_shared<engine::sdk::HeadlessAdPresenter>();
    TestAppService* service_ = nullptr;
    RecordingListener listener_;
};

}  // namespace kit_service_test
