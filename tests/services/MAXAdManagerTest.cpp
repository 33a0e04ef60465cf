/*
 * Drives MAXAdManager against the local ad mediation on a clock the tests step by hand, and checks
 * loads, shows, retries and polls by what the listener, the log and the callbacks receive. A
 * typical test starts the SDK, steps past the load time, acts on the manager and then compares the
 * complete list of listener lines. Take() hands over the lines and empties the listener, so each
 * comparison covers only what happened since the previous one, and moving a Take() changes what
 * the next one must expect. Tests that need to decide when an ad closes or pays swap in a held
 * presenter and fire its callbacks themselves.
 */
#include "services/MAXAdManager.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <optional>

#include "KitServiceTest.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/sdk/SdkServices.h"
#include "support/HeldAdPresenter.h"

using engine::sdk::AdFormat;
using engine::sdk::LocalAdMediation;
using kit_service_test::KitServiceTest;
using Lines = std::vector<std::string>;

namespace {

constexpr const char* kInter = "inter-unit";
constexpr const char* kVideo = "video-unit";
// A std::string rather than a char pointer, so that the expected lines can be built as "literal" +
// kNet.
const std::string kNet = LocalAdMediation::kNetworkName;

// What the closed and earned callbacks of one show received.
struct ShowOutcome {
    // A list rather than a flag: comparing it with {true} also proves that the callback ran
    // exactly once.
    std::vector<bool> closed;
    std::vector<std::string> earned;  // "label amount"
};

}  // namespace

class MAXAdManagerTest : public KitServiceTest {
protected:
    // The base set-up runs first because the manager's constructor takes the inherited service_.
    // No rewarded unit is configured here; the tests pass its id with each rewarded call.
    void SetUp() override {
        KitServiceTest::SetUp();
        manager_ = std::make_unique<MAXAdManager>(
            "sdk-key", [this] { ++initializedCalls_; }, false, false, "banner-unit", kInter, service_, false,
            false, false, false);
        // The manager gets a plain pointer. listener_ is inherited and manager_ belongs to this
        // class, so the manager is destroyed before the listener it points to.
        manager_->SetAdEventsListener(&listener_);
    }

    // The SDK ready and the configured interstitial and the rewarded unit loaded.
    void LoadBoth() {
        StepUntilSdkReady();
        manager_->RequestInterstitial(true);
        manager_->RequestRewardedAd(kVideo, true);
        // The extra 0.05 s leaves room for the load to finish on a frame slightly after its
        // nominal time.
        StepSeconds(kLoad + 0.05);
        ASSERT_TRUE(manager_->IsInterstitialAdLoaded());
        ASSERT_TRUE(manager_->IsRewardedAdLoaded(kVideo));
        // Drops the lines and log entries of the preparation, so a test that calls this can expect
        // exact lists and counts starting from zero.
        listener_.Take();
        ClearLog();
    }
    // The callback keeps a reference to the outcome, so the ShowOutcome must stay alive until the
    // show has ended. The tests declare it in their own body for that reason.
    MAXAdManager::ClosedCallback closedInto(ShowOutcome& outcome) {
        return [&outcome](bool shown) { outcome.closed.push_back(shown); };
    }
    MAXAdManager::RewardEarnedCallback earnedInto(ShowOutcome& outcome) {
        return [&outcome](const std::string& label, double amount) {
            // The amount is cut to a whole number for a stable text: a reward of 1.0 labelled
            // test_reward is recorded as "test_reward 1".
            outcome.earned.push_back(label + " " + std::to_string(static_cast<int>(amount)));
        };
    }
    // Replaces the presenter, so an ad shown afterwards stays open until the test calls
    // current.closed(). The same goes for the displayed and countdown reports: without a call from
    // the test they do not come.
    std::shared_ptr<HeldAdPresenter> holdAds() {
        auto held = std::make_shared<HeldAdPresenter>();
        engine::sdk::SdkServices::Install(held);
        return held;
    }

    std::unique_ptr<MAXAdManager> manager_;
    int initializedCalls_ = 0;
};

TEST_F(MAXAdManagerTest, LoadsWaitForTheSdkToStartAndRepeatedRequestsChangeNothing) {
    manager_->RequestInterstitial(true);
    manager_->RequestInterstitial(true);
    StepFrames(5);
    // Only the second of the two requests logs this; the first is accepted and waits for the SDK.
    EXPECT_EQ(CountLog("[MAXAdManager] Waiting for last interstitial response!"), 1);
    EXPECT_TRUE(listener_.Take().empty());  // nothing asked of the SDK before it started
    EXPECT_EQ(initializedCalls_, 0);

    StepUntilSdkReady();
    EXPECT_EQ(initializedCalls_, 1);
    // One line for two requests: the early calls were merged into a single load, which starts once
    // the SDK is ready.
    EXPECT_EQ(listener_.Take(), Lines{"InterstitialAdStartLoading|inter-unit"});
    EXPECT_EQ(CountLog("[MAXAdManager] Requesting interstitial ad..."), 1);
    EXPECT_FALSE(manager_->IsInterstitialAdLoaded());
    StepSeconds(kLoad);
    EXPECT_EQ(listener_.Take(), Lines{"InterstitialAdLoaded|inter-unit|" + kNet});
    EXPECT_TRUE(manager_->IsInterstitialAdLoaded());
    EXPECT_TRUE(manager_->CheckInterstitialAdLoaded(kInter));

    // Both overloads are called on a loaded unit. Their messages differ only by the word "ad", so
    // one count of each below shows that both calls found the loaded ad and started nothing.
    manager_->RequestInterstitial(true);
    manager_->RequestInterstitial(kInter, true);
    manager_->RequestRewardedAd(kVideo, true);
    // Sent while the first rewarded load is still running, so it logs "Waiting"; the request after
    // the step finds the ad loaded and logs "Use last".
    manager_->RequestRewardedAd(kVideo, true);
    StepSeconds(kLoad + 0.05);
    manager_->RequestRewardedAd(kVideo, true);
    EXPECT_EQ(CountLog("[MAXAdManager] Use last interstitial response!"), 1);
    EXPECT_EQ(CountLog("[MAXAdManager] Use last interstitial ad response!"), 1);
    EXPECT_EQ(CountLog("[MAXAdManager] Waiting for last rewarded ad response!"), 1);
    EXPECT_EQ(CountLog("[MAXAdManager] Use last rewarded ad response!"), 1);
    EXPECT_EQ(listener_.Take(),
              (Lines{"RewardedAdStartLoading|video-unit", "RewardedAdLoaded|video-unit|" + kNet}));
    EXPECT_TRUE(manager_->IsRewardedAdLoaded(kVideo));
    EXPECT_FALSE(manager_->IsRewardedAdLoaded(kInter));  // a unit of the other kind
    EXPECT_FALSE(manager_->IsRewardedAdLoaded("unknown"));
}

// Reads the back-off from the times of the listener's lines instead of asking the manager, so the
// test covers when loads really start.
TEST_F(MAXAdManagerTest, FailedLoadsRetryWithADoublingDelayThatASuccessResets) {
    // The seconds from each failure to the next load, as the listener heard them.
    const auto delays = [this] {
        std::vector<int> seconds;
        std::optional<float> failedAt;
        for (const auto& [line, at] : listener_.timed) {
            if (line.starts_with("InterstitialAdFailedToLoad")) failedAt = at;
            // A start with no failure before it, such as the first load, has no delay to measure
            // and is skipped. Rounding absorbs the fraction of a second by which a frame misses
            // the exact moment.
            if (line.starts_with("InterstitialAdStartLoading") && failedAt)
                seconds.push_back(static_cast<int>(std::lround(at - *failedAt)));
        }
        // Clearing here makes each call report only the delays since the previous call. failedAt
        // is local, so a failure seen by an earlier call is not carried over either.
        listener_.timed.clear();
        return seconds;
    };
    StepUntilSdkReady();
    ads_->SetFill({.fillRate = 0, .loadSeconds = 0.1});
    manager_->RequestInterstitial(true);
    // The delays add up to 190 s and stop growing at 64. The seven loads that fail before the last
    // measured start take 0.1 s each, so that start comes at about 190.7 s; the final 2 s cover
    // this.
    StepSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 2);
    EXPECT_EQ(delays(), (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));

    ads_->SetFill({.fillRate = 1, .loadSeconds = 0.1});
    // The eighth load failed at about 190.8 s, so its retry is due near 254.8 s. Stepping from 192
    // to 256 s reaches it, and this time it is filled.
    StepSeconds(64);
    ASSERT_TRUE(manager_->IsInterstitialAdLoaded());
    // Set before the show, so that the reload following the close is the one that fails.
    ads_->SetFill({.fillRate = 0, .loadSeconds = 0.1});
    // Called only to discard the lines so far; the result is not needed.
    delays();
    manager_->ShowInterstitial("", nullptr, true);  // used up, so the unit loads again after it
    // The reload starts at the close, fails 0.1 s later and retries after 2 s, which fits in the 3
    // s. Without the reset the next delay would be 64 s and no retry would be seen.
    StepSeconds(LocalAdMediation::Fill{}.interstitialSeconds + 3);
    EXPECT_EQ(delays(), std::vector<int>{2});
}

TEST_F(MAXAdManagerTest, ARequestDuringTheBackOffOnlyChangesAutoRetry) {
    StepUntilSdkReady();
    ads_->SetFill({.fillRate = 0, .loadSeconds = 0.1});
    manager_->RequestInterstitial(true);
    // The load failed after 0.1 s and the retry is due about 2 s later, so this moment lies inside
    // the back-off.
    StepSeconds(0.5);
    EXPECT_FALSE(manager_->IsInterstitialAdFailedToLoad());  // waiting for its retry: loading
    manager_->RequestInterstitial(false);
    EXPECT_EQ(CountLog("[MAXAdManager] Waiting for last interstitial response!"), 1);
    // Far longer than the 4 s that a further retry would wait, so a third load would show up in
    // the lines.
    StepSeconds(60);
    // The retry already scheduled still ran; its failure, without auto-retry, ends the loads.
    EXPECT_EQ(
        listener_.Take(),
        (Lines{"InterstitialAdStartLoading|inter-unit", "InterstitialAdFailedToLoad|inter-unit|No fill",
               "InterstitialAdStartLoading|inter-unit", "InterstitialAdFailedToLoad|inter-unit|No fill"}));
    // The same kind of failure counts as failed only now, because no retry is pending any more.
    EXPECT_TRUE(manager_->IsInterstitialAdFailedToLoad());
    EXPECT_TRUE(manager_->CheckInterstitialAdFailedToLoad(kInter));
}

TEST_F(MAXAdManagerTest, AnInterstitialShowsBlocksInputAndReloadsWhenClosed) {
    LoadBoth();
    ShowOutcome outcome;
    manager_->ShowInterstitial("", closedInto(outcome), true);
    EXPECT_TRUE(manager_->IsPlayingFullscreenlAds());
    EXPECT_FALSE(manager_->IsInterstitialAdLoaded());  // used
    // Checked before any frame is stepped: input is blocked inside the show call itself, not when
    // the ad appears.
    EXPECT_EQ(service_->inputActive, std::vector<bool>{false});
    StepFrames(1);
    EXPECT_EQ(listener_.Take(), Lines{"InterstitialAdShow||inter-unit|" + kNet});
    StepSeconds(LocalAdMediation::Fill{}.interstitialSeconds + 0.1);
    EXPECT_EQ(outcome.closed, std::vector<bool>{true});
    EXPECT_EQ(service_->inputActive, (std::vector<bool>{false, true}));
    EXPECT_FALSE(manager_->IsPlayingFullscreenlAds());
    // The close is reported before the reload starts, and both have happened by the time the
    // closed callback is checked.
    EXPECT_EQ(listener_.Take(),
              (Lines{"InterstitialAdClosed||inter-unit", "InterstitialAdStartLoading|inter-unit"}));
    StepSeconds(kLoad);
    EXPECT_TRUE(manager_->IsInterstitialAdLoaded());
    // Drops the line of the finished reload, so the second show is compared on its own.
    listener_.Take();

    // Shown without preloading: the unit waits, used, for the next request.
    ShowOutcome second;
    manager_->ShowInterstitial("", closedInto(second), false);
    StepSeconds(LocalAdMediation::Fill{}.interstitialSeconds + 0.1);
    EXPECT_EQ(second.closed, std::vector<bool>{true});
    EXPECT_EQ(listener_.Take(),
              (Lines{"InterstitialAdShow||inter-unit|" + kNet, "InterstitialAdClosed||inter-unit"}));
    EXPECT_FALSE(manager_->IsInterstitialAdLoaded());
}

TEST_F(MAXAdManagerTest, ShowsThatCannotPlayAnswerFalseAtOnce) {
    StepUntilSdkReady();
    ShowOutcome notLoaded, unknownInterstitial, unknownRewarded;
    manager_->ShowInterstitial("", closedInto(notLoaded), true);
    manager_->ShowInterstitialAd("unknown", "", closedInto(unknownInterstitial), true);
    manager_->ShowRewardedAd("", "unknown", earnedInto(unknownRewarded), closedInto(unknownRewarded), true);
    // No time is stepped between the shows and these checks, so each callback must have run inside
    // its call.
    EXPECT_EQ(notLoaded.closed, std::vector<bool>{false});
    EXPECT_EQ(unknownInterstitial.closed, std::vector<bool>{false});
    EXPECT_EQ(unknownRewarded.closed, std::vector<bool>{false});
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "[MAXAdManager] VideoAd is not loaded yet!"), 1);
    // The input block of the one that got as far as the show is lifted again.
    EXPECT_EQ(service_->inputActive, (std::vector<bool>{false, true}));
    EXPECT_FALSE(manager_->IsPlayingFullscreenlAds());
    StepSeconds(1);
    EXPECT_TRUE(listener_.Take().empty());  // the state was left as it was: nothing loads
}

// Covers both orders of two overlapping ads, because the listener hears about a failed rewarded
// display but not about a failed interstitial one.
TEST_F(MAXAdManagerTest, ADisplayFailureAnswersFalseAndReloadsAtOnce) {
    LoadBoth();
    auto held = holdAds();
    // The SDK shows one full-screen ad at a time: the second fails to display.
    ShowOutcome video, inter;
    manager_->ShowRewardedAd("", kVideo, earnedInto(video), closedInto(video), true);
    manager_->ShowInterstitial("", closedInto(inter), true);
    StepFrames(1);
    EXPECT_EQ(inter.closed, std::vector<bool>{false});
    // The video has no show line here either: it is held, and the test never calls displayed() for
    // it.
    EXPECT_EQ(listener_.Take(), Lines{"InterstitialAdStartLoading|inter-unit"});  // no failure report
    // Two blocks, one for each show, and one lift that comes from the failed interstitial. The
    // held video is still open at this point.
    EXPECT_EQ(service_->inputActive, (std::vector<bool>{false, false, true}));
    // Closing the video makes its unit reload, so that both units are loaded again for the
    // opposite order.
    held->current.closed();
    StepSeconds(kLoad + 0.05);
    ASSERT_TRUE(manager_->IsInterstitialAdLoaded());
    ASSERT_TRUE(manager_->IsRewardedAdLoaded(kVideo));
    listener_.Take();

    ShowOutcome inter2, video2;
    manager_->ShowInterstitial("", closedInto(inter2), true);
    // Now the interstitial occupies the screen and the rewarded ad is the one refused.
    manager_->ShowRewardedAd("", kVideo, earnedInto(video2), closedInto(video2), true);
    StepFrames(1);
    EXPECT_EQ(video2.closed, std::vector<bool>{false});
    EXPECT_EQ(listener_.Take(),
              (Lines{"RewardedAdFailedToShow||video-unit|" + kNet, "RewardedAdStartLoading|video-unit"}));
    EXPECT_FALSE(manager_->IsPlayingFullscreenlAds());  // as the SDK's failure reports it
}

TEST_F(MAXAdManagerTest, ARewardedVideoWatchedToTheEndPaysAndReloads) {
    LoadBoth();
    // Set after the load and before the show, so the check right after the call proves that the
    // manager passes the setting to the SDK when it shows the ad.
    service_->mute = true;
    ShowOutcome outcome;
    manager_->ShowRewardedAd("", kVideo, earnedInto(outcome), closedInto(outcome), true);
    EXPECT_TRUE(ads_->muted());
    StepFrames(1);
    EXPECT_EQ(listener_.Take(), Lines{"RewardedAdShow||video-unit|" + kNet});
    StepSeconds(LocalAdMediation::Fill{}.rewardedSeconds);
    StepFrames(2);
    EXPECT_EQ(outcome.earned, Lines{"test_reward 1"});
    EXPECT_EQ(outcome.closed, std::vector<bool>{true});
    // When the video is watched to the end, the reward is reported before the close, and the
    // reload comes last.
    EXPECT_EQ(listener_.Take(), (Lines{"RewardedAdUserEarned||video-unit|" + kNet,
                                       "RewardedAdClosed||video-unit", "RewardedAdStartLoading|video-unit"}));
    // LoadBoth cleared the log, so the one request counted is the reload after the close.
    EXPECT_EQ(CountLog("[MAXAdManager] Requesting rewarded ad..."), 1);
    StepSeconds(kLoad);
    EXPECT_TRUE(manager_->IsRewardedAdLoaded(kVideo));
}

TEST_F(MAXAdManagerTest, EachRewardPaysOnceAlsoWhenItComesTwiceOrAfterTheAdClosed) {
    LoadBoth();
    auto held = holdAds();
    ShowOutcome outcome;
    manager_->ShowRewardedAd("", kVideo, earnedInto(outcome), closedInto(outcome), true);
    held->current.displayed();
    // Closed first, and the reward reported twice after it.
    held->current.closed();
    EXPECT_EQ(outcome.closed, std::vector<bool>{true});
    EXPECT_TRUE(outcome.earned.empty());
    // The reward may arrive after the close, so the earned callback has to survive the closed one.
    // It is then used up by the first report: the second adds nothing to the outcome, although the
    // listener still hears both.
    held->current.countdownFinished();
    held->current.countdownFinished();
    EXPECT_EQ(outcome.earned, Lines{"test_reward 1"});
    EXPECT_EQ(listener_.Take(),
              (Lines{"RewardedAdShow||video-unit|" + kNet, "RewardedAdClosed||video-unit",
                     "RewardedAdStartLoading|video-unit", "RewardedAdUserEarned||video-unit|" + kNet,
                     "RewardedAdUserEarned||video-unit|" + kNet}));

    // Closed early: no reward, and the callback of the next show is the one that pays.
    StepSeconds(kLoad + 0.05);
    ShowOutcome early, next;
    manager_->ShowRewardedAd("", kVideo, earnedInto(early), closedInto(early), true);
    // Closed without the countdown finishing. The earned callback of this show must be dropped
    // here, or the next reward would land in early instead of next.
    held->current.closed();
    StepSeconds(kLoad + 0.05);
    manager_->ShowRewardedAd("", kVideo, earnedInto(next), closedInto(next), true);
    held->current.countdownFinished();
    held->current.closed();
    EXPECT_TRUE(early.earned.empty());
    EXPECT_EQ(early.closed, std::vector<bool>{true});
    EXPECT_EQ(next.earned, Lines{"test_reward 1"});
}

// The parameter picks who discovers the lost ad: true for a show, false for a request.
class LostAdTest : public MAXAdManagerTest, public testing::WithParamInterface<bool> {};

TEST_P(LostAdTest, AUnitTheSdkNoLongerHoldsIsLoadedAgain) {
    LoadBoth();
    // Shown past the manager, the SDK's ad is gone while the manager still counts it loaded.
    ads_->ShowInterstitial(kInter);
    StepSeconds(LocalAdMediation::Fill{}.interstitialSeconds + 0.1);
    // These two checks establish the mismatch the test is about. If either fails, the rest would
    // exercise an ordinary load.
    ASSERT_TRUE(manager_->IsInterstitialAdLoaded());
    ASSERT_FALSE(ads_->IsInterstitialReady(kInter));
    listener_.Take();

    if (GetParam()) {
        ShowOutcome outcome;
        manager_->ShowInterstitial("", closedInto(outcome), true);
        EXPECT_EQ(outcome.closed, std::vector<bool>{false});
    } else {
        manager_->RequestInterstitial(true);
        // The manager must ask the SDK as well as its own record; going by the record alone, it
        // would log this and load nothing.
        EXPECT_EQ(CountLog("Use last interstitial response"), 0);
    }
    // Both ways of finding the loss lead to the same single load. The show answers false first,
    // the request just starts it.
    EXPECT_EQ(listener_.Take(), Lines{"InterstitialAdStartLoading|inter-unit"});
    StepSeconds(kLoad + 0.05);
    EXPECT_TRUE(manager_->IsInterstitialAdLoaded());
    ShowOutcome again;
    manager_->ShowInterstitial("", closedInto(again), true);
    StepSeconds(LocalAdMediation::Fill{}.interstitialSeconds + 0.1);
    EXPECT_EQ(again.closed, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(FoundByAShowOrARequest, LostAdTest, testing::Bool());

TEST_F(MAXAdManagerTest, ANewInterstitialUnitTakesOverTheRecord) {
    StepUntilSdkReady();
    manager_->RequestInterstitial(true);
    // Changed while the SDK loads the old unit: the old answer is nobody's, the new unit loads.
    manager_->RefreshInterstitialConfigs("inter-b");
    EXPECT_EQ(manager_->InterstitialAdId(), "inter-b");
    StepSeconds(kLoad + 0.05);
    // The SDK still finishes the old unit's load and the listener is told, but the checks below
    // show that only the new id counts as loaded.
    EXPECT_EQ(listener_.Take(),
              (Lines{"InterstitialAdStartLoading|inter-unit", "InterstitialAdStartLoading|inter-b",
                     "InterstitialAdLoaded|inter-unit|" + kNet, "InterstitialAdLoaded|inter-b|" + kNet}));
    EXPECT_TRUE(manager_->IsInterstitialAdLoaded());
    EXPECT_TRUE(manager_->CheckInterstitialAdLoaded("inter-b"));
    EXPECT_FALSE(manager_->CheckInterstitialAdLoaded(kInter));

    // Changed once loaded: the record keeps its state; empty and equal ids change nothing.
    manager_->RefreshInterstitialConfigs("");
    manager_->RefreshInterstitialConfigs("inter-b");
    manager_->RefreshInterstitialConfigs("inter-c");
    EXPECT_TRUE(manager_->IsInterstitialAdLoaded());
    EXPECT_TRUE(listener_.Take().empty());
    ShowOutcome outcome;
    // The record says loaded while the SDK has no ad for inter-c, which is the same mismatch as in
    // LostAdTest and is resolved the same way.
    manager_->RequestInterstitial(true);  // the SDK holds nothing under the new id: it loads
    StepSeconds(kLoad + 0.05);
    manager_->ShowInterstitial("", closedInto(outcome), true);
    StepSeconds(LocalAdMediation::Fill{}.interstitialSeconds + 0.1);
    EXPECT_EQ(outcome.closed, std::vector<bool>{true});
    // Only membership is checked, since the steps above also collect the load, close and reload
    // lines.
    EXPECT_THAT(listener_.Take(), testing::Contains("InterstitialAdShow||inter-c|" + kNet));
}

TEST_F(MAXAdManagerTest, AnInterstitialLoadedWithSoundIsReloadedMutedWhenAsked) {
    LoadBoth();
    service_->mute = true;
    // An unknown id does nothing, so the single log line and the single load below belong to the
    // call without an id, which uses the configured unit.
    manager_->AskToReloadMutedInterstitialAd("unknown");
    manager_->AskToReloadMutedInterstitialAd();
    EXPECT_EQ(CountLog("[MAXAdManager] Ask to reload muted interstitial ad: inter-unit"), 1);
    EXPECT_EQ(listener_.Take(), Lines{"InterstitialAdStartLoading|inter-unit"});
    // The reload applies the mute setting too; otherwise the new ad would be loaded with sound
    // again.
    EXPECT_TRUE(ads_->muted());
    StepSeconds(kLoad + 0.05);
    EXPECT_TRUE(manager_->IsInterstitialAdLoaded());
    manager_->AskToReloadMutedInterstitialAd(kInter);  // loaded muted already
    EXPECT_EQ(CountLog("Ask to reload muted"), 1);
}

// Runs several polls side by side, each with its own name in the map, and compares the code and
// the time of each answer.
TEST_F(MAXAdManagerTest, PollsAnswerByTheUnitsState) {
    struct Answer {
        bool loaded;
        PollFullscreenAdErrorCode code;
        float at;
    };
    std::map<std::string, std::optional<Answer>> answers;
    const auto into = [&answers](const std::string& name) {
        // Creates an empty entry, which stands for a poll that has not answered yet.
        answers[name];
        return [&answers, name](bool loaded, PollFullscreenAdErrorCode code) {
            answers[name] = Answer{loaded, code, engine::Time::unscaledTime()};
        };
    };
    StepUntilSdkReady();
    const float start = engine::Time::unscaledTime();
    manager_->RequestRewardedAd(kVideo, true);
    // The SDK would answer this unit only after a minute.
    ads_->SetFill({.loadSeconds = 60});
    // The fill is changed after the rewarded request, so kVideo keeps its short load and only this
    // unit takes 60 s, well past the 5 s limit of its poll.
    manager_->RequestInterstitial("never", false);
    service_->StartRoutine(manager_->WaitForRewardedAdLoadedAndCallback("unknown", into("unknown"), 5));
    service_->StartRoutine(manager_->WaitForRewardedAdLoadedAndCallback(kVideo, into("video"), 5));
    // The configured interstitial was never requested, yet this poll keeps waiting, unlike the one
    // for the unknown rewarded id, which answers NotRequested. The limit of 0 means it waits
    // without end.
    service_->StartRoutine(manager_->WaitForInterstitialAdLoadedAndCallback(into("not requested"), 0));
    service_->StartRoutine(manager_->WaitForInterstitialAdLoadedAndCallback("never", into("never"), 5));
    // No time has been stepped yet: starting the routine runs it up to its first wait, and an
    // unknown unit is answered before that.
    ASSERT_TRUE(answers["unknown"].has_value());  // at once
    EXPECT_EQ(answers["unknown"]->code, PollFullscreenAdErrorCode::NotRequested);
    StepSeconds(6);

    ASSERT_TRUE(answers["video"].has_value());
    EXPECT_TRUE(answers["video"]->loaded);
    EXPECT_EQ(answers["video"]->code, PollFullscreenAdErrorCode::Success);
    EXPECT_FALSE(answers["not requested"].has_value());  // no limit, and the unit never loads
    ASSERT_TRUE(answers["never"].has_value());
    EXPECT_EQ(answers["never"]->code, PollFullscreenAdErrorCode::Timeout);
    EXPECT_NEAR(answers["never"]->at - start, 5, 0.05);

    ads_->SetFill({.fillRate = 0, .loadSeconds = 0.1});
    // Requested without auto-retry, so the failure after 0.1 s is final. With auto-retry the unit
    // would count as loading during the back-off and the poll would go on waiting.
    manager_->RequestInterstitial(false);
    service_->StartRoutine(manager_->WaitForInterstitialAdLoadedAndCallback(into("failed"), 5));
    StepSeconds(0.5);
    ASSERT_TRUE(answers["failed"].has_value());
    EXPECT_EQ(answers["failed"]->code, PollFullscreenAdErrorCode::Failed);
}
