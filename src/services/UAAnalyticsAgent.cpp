/*
 * Turns ad and loyalty hooks into LogEvent calls. Shows and clicks send a general event first and
 * one for the ad format second, so they can be counted together or by format; ad unit and network
 * are dropped.
 */
#include "services/UAAnalyticsAgent.h"

void UAAnalyticsAgent::LogLoyalUser() {
    LogEvent("loyal_users");
}

void UAAnalyticsAgent::LogShowBannerAd() {
    LogEvent("show_ad");
    LogEvent("show_banner");
}

void UAAnalyticsAgent::LogShowInterstitialAd() {
    LogEvent("show_ad");
    LogEvent("show_interstitial");
}

void UAAnalyticsAgent::LogBannerAdClicked(const std::string&, const std::string&) {
    LogEvent("click_ad");
    LogEvent("click_banner_ad");
}

void UAAnalyticsAgent::LogInterstitialAdClicked(const std::string&, const std::string&) {
    LogEvent("click_ad");
    LogEvent("click_interstitial_ad");
}

void UAAnalyticsAgent::LogCompleteRewardedAd(const std::string&, const std::string&) {
    LogEvent("complete_rewarded_ads");
}
