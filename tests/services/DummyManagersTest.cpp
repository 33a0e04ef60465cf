/*
 * Calls the dummy ad manager and the dummy remote configuration directly and checks what their
 * callers get back. The ad test gathers the callbacks' answers in one list, so their order and
 * number are checked together. The configuration test reads the apply requests counted by the
 * fixture's service.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "KitServiceTest.h"
#include "services/DummyAdManager.h"
#include "services/DummyRemoteConfigsManager.h"

using kit_service_test::KitServiceTest;

class DummyManagersTest : public KitServiceTest {};

TEST_F(DummyManagersTest, TheDummyAdManagerShowsNothingAndKeepsItsBannerSettings) {
    DummyAdManager ads(true, false, "banner-unit", "inter-unit", false);
    std::vector<std::string> answers;
    const auto closed = [&answers](bool shown) { answers.push_back(shown ? "closed true" : "closed false"); };
    const auto polled = [&answers](bool loaded, PollFullscreenAdErrorCode code) {
        // The bool prints as 0 or 1, so "not loaded" with the error code of value 2 reads "poll 0
        // 2".
        answers.push_back("poll " + std::to_string(loaded) + " " + std::to_string(static_cast<int>(code)));
    };
    ads.RequestInterstitial(true);
    ads.RequestRewardedAd("video", true);
    ads.ShowInterstitial("", closed, true);
    // A null callback must be accepted. It adds no answer: the three "closed false" lines below
    // belong to the three calls that pass `closed`.
    ads.ShowInterstitial("", nullptr, true);
    ads.ShowInterstitialAd("other", "", closed, true);
    ads.ShowRewardedAd(
        "", "video", [&answers](const std::string&, double) { answers.push_back("earned"); }, closed, true);
    // No frame is stepped before the answers are compared, so the poll has to answer while its
    // routine is being started.
    service_->StartRoutine(ads.WaitForRewardedAdLoadedAndCallback("video", polled, 0));
    EXPECT_EQ(answers,
              (std::vector<std::string>{"closed false", "closed false", "closed false", "poll 0 2"}));
    EXPECT_FALSE(ads.IsInterstitialAdLoaded());
    EXPECT_TRUE(ads.IsInterstitialAdFailedToLoad());
    EXPECT_FALSE(ads.IsRewardedAdLoaded("video"));
    EXPECT_FALSE(ads.IsBannerAdActive());
    EXPECT_FLOAT_EQ(ads.GetBannerPositionInPixelsY(), 0);

    int updates = 0;
    ads.SubscribeBannerDidUpdateConfigs([&updates] { ++updates; });
    // An empty unit with zero paddings must not raise an update; the call after it brings a new
    // unit and new paddings and is reported once.
    ads.RefreshBannerConfigs("", 0, 0, false);
    EXPECT_EQ(updates, 0);
    ads.RefreshBannerConfigs("banner-b", 4, 8, true);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ads.BannerAdId(), "banner-b");
    EXPECT_EQ(ads.PaddingBannerY(), 8);
    ads.RefreshInterstitialConfigs("inter-b");
    EXPECT_EQ(ads.InterstitialAdId(), "inter-b");
}

TEST_F(DummyManagersTest, TheDummyRemoteConfigurationAnswersItsDefaultsAndAppliesThemEachTime) {
    DummyRemoteConfigsManager remote(service_);
    remote.Initialize({{"padding_banner_x_value", int64_t{7}},
                       {"use_adaptive_banner", true},
                       {"MAX_banner_ad_id", std::string("banner-unit")}});
    EXPECT_TRUE(remote.IsInitialized());
    // Initialize accounts for two requests and Run for a third, since the service counts calls
    // without merging them.
    EXPECT_EQ(service_->applyRequests, 2);
    remote.Run();
    EXPECT_EQ(service_->applyRequests, 3);
    // No frame has been stepped, so the fetch time is still the fixture's start time in whole
    // seconds.
    EXPECT_EQ(remote.LastSuccessfulFetchTimeStamp(), static_cast<int64_t>(kStartUnixSeconds));
    EXPECT_TRUE(remote.IsFirstFetchSuccessful());
    EXPECT_EQ(remote.GetValue("padding_banner_x_value")->LongValue(), 7);
    EXPECT_TRUE(remote.GetValue("use_adaptive_banner")->BooleanValue());
    EXPECT_EQ(remote.GetValue("MAX_banner_ad_id")->StringValue(), "banner-unit");
    EXPECT_THROW(remote.GetValue("missing"), std::out_of_range);
}
