#pragma once

#include "services/IAnalyticsAgent.h"

// The base of attribution agents: the ad and loyalty hooks become fixed event names sent through the
// agent's own LogEvent ("loyal_users"; "show_ad" + "show_banner"; "show_ad" + "show_interstitial";
// "click_ad" + "click_banner_ad"; "click_ad" + "click_interstitial_ad"; "complete_rewarded_ads").
class UAAnalyticsAgent : public IAnalyticsAgent {
public:
    bool IsUAAgent() const final { return true; }
    void LogLoyalUser() override;
    void LogShowBannerAd() final;
    void LogShowInterstitialAd() final;
    void LogBannerAdClicked(const std::string& adUnitId, const std::string& adNetwork) final;
    void LogInterstitialAdClicked(const std::string& adUnitId, const std::string& adNetwork) final;
    void LogCompleteRewardedAd(const std::string& adUnitId, const std::string& adNetwork) final;
};
