#pragma once

#include <map>
#include <memory>
#include <optional>
#include <random>

#include "platform/engine/Math.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/DelayedCalls.h"

namespace engine::sdk {

// The embedded ad SDK: test ads that the installed presenter (SdkServices::AdPresenter) puts on the
// screen, with test revenue values: kBannerRevenue per banner impression, kInterstitialRevenue and
// kRewardedRevenue per full-screen ad, from the network kNetworkName. A rewarded ad gives kReward when
// its countdown has run out. Loads answer after Fill::loadSeconds and get an ad at Fill::fillRate;
// banners refresh every Fill::bannerRefreshSeconds. Banners are kStandardBannerHeight points high, or
// their adaptive height.
class LocalAdMediation : public IAdMediation, public std::enable_shared_from_this<LocalAdMediation> {
public:
    struct Fill {
        double fillRate = 1;  // 0 to 1
        double loadSeconds = 0.5;
        double bannerRefreshSeconds = 30;
        float interstitialSeconds = 5;  // countdown before the close control
        float rewardedSeconds = 10;
    };

    static constexpr double kInitializeSeconds = 0.3;
    static constexpr double kBannerRevenue = 0.0006;
    static constexpr double kInterstitialRevenue = 0.012;
    static constexpr double kRewardedRevenue = 0.025;
    static constexpr const char* kNetworkName = "Tiluna Test Ads";
    static constexpr float kStandardBannerHeight = 50;
    static inline const AdReward kReward{"test_reward", 1};
    // Error codes of the failure events.
    static constexpr int kNoFill = 204;
    static constexpr int kNotInitialized = -1;
    static constexpr int kNotReady = -2;
    static constexpr int kAnotherAdShowing = -3;

    AdMediationEvents& events() override { return events_; }
    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetTestDeviceAdvertisingIds(const std::vector<std::string>& advertisingIds) override;
    void SetMuted(bool muted) override { muted_ = muted; }
    void SetDataProcessingOptions(const std::string& network,
                                  const std::vector<std::string>& options) override;
    void ShowMediationDebugger() override;

    void LoadInterstitial(const std::string& adUnitId) override { load(adUnitId, AdFormat::Interstitial); }
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {}) override;
    void LoadRewardedAd(const std::string& adUnitId) override { load(adUnitId, AdFormat::Rewarded); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void CreateBanner(const std::string& adUnitId, float x, float y) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    float AdaptiveBannerHeight(float width) const override;

    void SetFill(const Fill& fill) { fill_ = fill; }
    const Fill& fill() const { return fill_; }
    bool muted() const { return muted_; }
    const std::vector<std::string>& testDevices() const { return testDevices_; }
    // Where a banner is drawn, in screen pixels from the top-left; nullopt for no such banner.
    std::optional<Rect> BannerRect(const std::string& adUnitId) const;

private:
    struct Fullscreen {
        AdFormat format;
        bool loading = false;
        bool ready = false;
    };
    struct Banner {
        std::optional<BannerPosition> position;  // none: at `point`
        Vector2 point;
        float width = -1;
        bool adaptive = false;
        bool visible = false;
        bool loaded = false;
        DelayedCalls::Id pending = 0;  // the next load or refresh
    };

    void load(const std::string& adUnitId, AdFormat format);
    void show(const std::string& adUnitId, AdFormat format, const std::string& placement);
    bool ready(const std::string& adUnitId, AdFormat format) const;
    AdInfo info(const std::string& adUnitId, AdFormat format, const std::string& placement = {}) const;
    bool fills();
    void createBanner(const std::string& adUnitId, Banner banner);
    void loadBanner(const std::string& adUnitId, double delay);
    // Puts a banner on screen when it is visible and loaded, else takes it off.
    void present(const std::string& adUnitId);
    float density() const;

    AdMediationEvents events_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool muted_ = false;
    bool showing_ = false;
    std::vector<std::string> testDevices_;
    std::map<std::string, std::vector<std::string>> dataProcessingOptions_;
    std::map<std::string, Fullscreen> fullscreen_;
    std::map<std::string, Banner> banners_;
    Fill fill_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace engine::sdk
