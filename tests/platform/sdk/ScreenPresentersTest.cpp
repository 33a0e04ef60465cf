/*
 * Plays the part of the user in front of the test ads, the banner and the purchase sheet. A test
 * asks a service to show something, steps frames, feeds in taps or keys, and then checks the scene
 * objects, the reported events and, where looks matter, the pixels of one drawn frame. The fixture
 * sets up the ad service and its presenter and gathers the ad events in one list, so tests can
 * compare their order as well as their number. Purchases are recorded by a listener inside their
 * own test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/ScreenAdPresenter.h"
#include "platform/sdk/ScreenPurchaseSheet.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/SdkTest.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/ui/Text.h"
#include "support/RenderTest.h"

using engine::SceneObject;
using engine::sdk::AdInfo;
using engine::sdk::AdReward;
using engine::sdk::BannerPosition;
using engine::sdk::LocalAdMediation;
using engine::sdk::SdkServices;

namespace {

// Design points of the controls (1080 x 1920, from the bottom-left).
constexpr engine::Vector2 kAdClose{950, 1790};
constexpr engine::Vector2 kAdCard{540, 920};
// Taps measure y from the bottom, while At() counts pixel rows from the top: y 135 here is row
// 1785 of a frame 1920 high.
constexpr engine::Vector2 kSheetBuy{780, 135};
constexpr engine::Vector2 kSheetCancel{300, 135};

constexpr Rgb kInk{0x2E, 0x3A, 0x59};
constexpr Rgb kCard{255, 239, 218};  // the panel sprite tinted cream
constexpr Rgb kTeal{0x3F, 0xB8, 0xAF};

// A path that finds nothing gives "(missing)", so the comparison fails with a readable text and
// the test goes on. An object that is found must have a Text component.
std::string text(SceneObject* root, std::string_view path) {
    SceneObject* object = root->Find(path);
    return object != nullptr ? object->GetComponent<engine::Text>()->text() : "(missing)";
}

}  // namespace

class ScreenPresentersTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        SdkServices::Install(ads_);
        SdkServices::Install(presenter_);
        ads_->SetSdkKey("sdk-key");
        ads_->Initialize();
        // Leaves time for the initialisation to finish before a test loads an ad.
        StepSeconds(0.4);
        auto& events = ads_->events();
        // All handlers write to the same list as "event unit", which lets a test check that a
        // reward comes before the ad is hidden.
        events.InterstitialHidden.Subscribe(
            [this](const std::string& unit, const AdInfo&) { log_.push_back("hidden " + unit); });
        events.InterstitialClicked.Subscribe(
            [this](const std::string& unit, const AdInfo&) { log_.push_back("clicked " + unit); });
        events.RewardedReceivedReward.Subscribe([this](const std::string& unit, const AdReward&,
                                                       const AdInfo&) { log_.push_back("reward " + unit); });
        events.RewardedHidden.Subscribe(
            [this](const std::string& unit, const AdInfo&) { log_.push_back("hidden " + unit); });
        events.BannerClicked.Subscribe(
            [this](const std::string& unit, const AdInfo&) { log_.push_back("clicked " + unit); });
    }
    // Draws one frame (only these frames are drawn, as drawing is slow) and keeps it as a PNG to look at.
    void capture(const std::string& file) {
        // The renderer is attached for one frame and then detached. Its pixels stay in renderer_,
        // so At() can read them after this returns.
        engine::Display::SetRenderer(&renderer_);
        StepFrames(1);
        engine::Display::SetRenderer(nullptr);
        renderer_.SavePng(file);
    }
    // Loads an ad, steps 0.6 seconds so that it is ready, and shows it. The last frame gives the
    // presenter time to put the ad in the scene before the caller looks for it. The units "video"
    // and "inter" are the names expected in log_.
    void loadAndShow(bool rewarded) {
        if (rewarded) {
            ads_->LoadRewardedAd("video");
        } else {
            ads_->LoadInterstitial("inter");
        }
        StepSeconds(0.6);
        if (rewarded) {
            ads_->ShowRewardedAd("video");
        } else {
            ads_->ShowInterstitial("inter");
        }
        StepFrames(1);
    }

    std::shared_ptr<LocalAdMediation> ads_ = std::make_shared<LocalAdMediation>();
    std::shared_ptr<engine::sdk::ScreenAdPresenter> presenter_ =
        std::make_shared<engine::sdk::ScreenAdPresenter>();
    engine::OffscreenRenderer renderer_{1080, 1920};
    std::vector<std::string> log_;
};

TEST_F(ScreenPresentersTest, TheTestAdCoversTheScreenAndClosesOnlyAfterItsCountdown) {
    loadAndShow(false);
    SceneObject* ad = engine::Scene::Find("TestAd");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(text(ad, "Body/Kind"), "Interstitial - inter");
    EXPECT_EQ(text(ad, "Countdown/Seconds"), "5");
    EXPECT_FALSE(ad->Find("Close")->activeSelf());
    capture("sdk_test_ad.png");
    EXPECT_TRUE(Near(At(renderer_, 20, 20), kInk, 16));      // the backdrop hides the game
    EXPECT_TRUE(Near(At(renderer_, 540, 1400), kCard, 16));  // the card

    // A tap on the card is reported as a click and leaves the ad open.
    Tap(kAdCard);
    Tap(kAdClose);  // not there yet
    // One entry after two taps shows that the place of the close button does nothing while the
    // countdown runs.
    EXPECT_EQ(log_, std::vector<std::string>{"clicked inter"});
    // The waiting time is read from the ad service's own settings, so it follows them if they
    // change.
    StepSeconds(ads_->fill().interstitialSeconds);
    EXPECT_TRUE(ad->Find("Close")->activeSelf());
    EXPECT_FALSE(ad->Find("Countdown")->activeSelf());
    Tap(kAdClose);
    EXPECT_EQ(log_, (std::vector<std::string>{"clicked inter", "hidden inter"}));
    EXPECT_EQ(engine::Scene::Find("TestAd"), nullptr);
}

TEST_F(ScreenPresentersTest, TheTestAdCardFitsScreensOfAnyShape) {
    // The design shape is 1080 / 1920 = 0.5625. The first screen is narrower at 720 / 1600 = 0.45
    // and the second wider at 1536 / 2048 = 0.75, so the card is tried on both sides of it.
    for (const auto& [width, height] : {std::pair{720, 1600}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        engine::Screen::SetSize(width, height);
        loadAndShow(false);
        SceneObject* ad = engine::Scene::Find("TestAd");
        ASSERT_NE(ad, nullptr);
        StepFrames(1);
        // An overlay canvas's world space is the screen's pixels.
        for (const engine::Vector3& corner : ad->Find("Body")->rectTransform()->GetWorldCorners()) {
            EXPECT_GE(corner.x, 0);
            EXPECT_LE(corner.x, width);
            EXPECT_GE(corner.y, 0);
            EXPECT_LE(corner.y, height);
        }
        // Cleared away unclosed, the ad still ends, so the next one can show.
        engine::Scene::DestroyImmediate(ad);
        StepFrames(1);
        // An ASSERT, because an ad still counted as showing would stop the next round from showing
        // its own.
        ASSERT_EQ(log_.back(), "hidden inter");
    }
}

TEST_F(ScreenPresentersTest, ARewardedTestAdRewardsAtTheEndOfItsCountdown) {
    // Muting comes before the ad is shown, and the ad must then carry its "Muted" label.
    ads_->SetMuted(true);
    loadAndShow(true);
    SceneObject* ad = engine::Scene::Find("TestAd");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(text(ad, "Body/Kind"), "Rewarded video - video");
    EXPECT_TRUE(ad->Find("Body/Muted")->activeSelf());
    // Halfway through the countdown there must be no reward yet.
    StepSeconds(ads_->fill().rewardedSeconds / 2);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(text(ad, "Countdown/Seconds"), "5");
    // The extra 0.1 second takes the total past the end, so rounding in the frame steps cannot
    // leave the countdown just short.
    StepSeconds(ads_->fill().rewardedSeconds / 2 + 0.1);
    // The reward is reported as the countdown ends, before the ad is closed. Closing it then adds
    // only "hidden".
    EXPECT_EQ(log_, std::vector<std::string>{"reward video"});
    Tap(kAdClose);
    EXPECT_EQ(log_, (std::vector<std::string>{"reward video", "hidden video"}));
}

TEST_F(ScreenPresentersTest, TheBannerIsATappableStripAtTheBottom) {
    ads_->CreateBanner("banner", BannerPosition::BottomCenter);
    ads_->ShowBanner("banner");
    StepSeconds(0.6);
    ASSERT_NE(presenter_->banner("banner"), nullptr);
    capture("sdk_test_banner.png");
    // 50 points at 2.625 pixels a point: the lowest 131 pixel rows.
    EXPECT_TRUE(Near(At(renderer_, 20, 1900), kTeal, 16));
    // The strip begins at row 1920 - 131 = 1789, so row 1795 is still inside it and row 1780 is
    // above it.
    EXPECT_TRUE(Near(At(renderer_, 20, 1795), kTeal, 16));
    EXPECT_FALSE(Near(At(renderer_, 20, 1780), kTeal, 16));
    // Measured from the bottom, y 60 lies within the 131 pixels of the strip.
    Tap({100, 60});
    EXPECT_EQ(log_, std::vector<std::string>{"clicked banner"});
    ads_->HideBanner("banner");
    StepFrames(1);
    // Hiding must both make the presenter forget the banner and take its object out of the scene.
    EXPECT_EQ(presenter_->banner("banner"), nullptr);
    EXPECT_EQ(engine::Scene::Find("TestBanner"), nullptr);
}

TEST_F(ScreenPresentersTest, ThePurchaseSheetShowsTheProductAndAnswersBuyOrCancel) {
    // This sheet waits for a tap or a key, so the test decides how each purchase ends.
    SdkServices::Install(std::make_shared<engine::sdk::ScreenPurchaseSheet>());
    // Writes every purchase outcome as one text into a single list, so that successes and failures
    // can be compared in order.
    struct Listener : engine::sdk::IStoreListener {
        void OnInitializeFailed(engine::sdk::InitializationFailureReason) override {}
        engine::sdk::ProcessingResult ProcessPurchase(const engine::sdk::PurchaseEvent& e) override {
            outcomes.push_back("bought " + e.purchasedProduct.definition.id);
            // Complete finishes the consumable at once. Left pending, it would block the third
            // purchase of the same product below.
            return engine::sdk::ProcessingResult::Complete;
        }
        void OnPurchaseFailed(const engine::sdk::Product& p, engine::sdk::PurchaseFailureReason r) override {
            outcomes.push_back(std::string("failed ") + p.definition.id + " " +
                               engine::sdk::PurchaseFailureReasonName(r));
        }
        void OnInitialized(engine::sdk::IStoreController&, engine::sdk::IStoreExtensions&) override {}
        std::vector<std::string> outcomes;
    } listener;
    engine::sdk::StoreConfiguration configuration;
    configuration.AddProduct("com.tiluna.play.coin001", engine::sdk::ProductType::Consumable);
    auto store = std::make_shared<engine::sdk::LocalStore>();
    // No catalogue file is set, so the title and price checked below come from the store's default
    // catalogue.
    store->Initialize(listener, configuration);
    StepSeconds(0.3);

    store->InitiatePurchase("com.tiluna.play.coin001");
    StepFrames(1);
    SceneObject* sheet = engine::Scene::Find("PurchaseSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(text(sheet, "Sheet/Title"), "400 Coins");
    EXPECT_EQ(text(sheet, "Sheet/Price"), "$1.99");
    capture("sdk_purchase_sheet.png");
    EXPECT_LT(At(renderer_, 540, 600).r, 80);                // the game behind is dimmed
    // Row 1420 is 500 pixels above the bottom edge, so the sheet must reach at least that high.
    EXPECT_TRUE(Near(At(renderer_, 540, 1420), kCard, 16));  // the sheet at the bottom

    Tap(kSheetCancel);
    StepFrames(1);
    EXPECT_EQ(engine::Scene::Find("PurchaseSheet"), nullptr);
    store->InitiatePurchase("com.tiluna.play.coin001");
    StepFrames(1);
    Tap(kSheetBuy);
    StepFrames(1);
    EXPECT_EQ(listener.outcomes, (std::vector<std::string>{"failed com.tiluna.play.coin001 UserCancelled",
                                                           "bought com.tiluna.play.coin001"}));

    // The back key cancels, and the key goes no further than the sheet.
    store->InitiatePurchase("com.tiluna.play.coin001");
    StepFrames(1);
    ASSERT_NE(engine::Scene::Find("PurchaseSheet"), nullptr);
    // Stands for game code behind the sheet. BackKeyDown() adds 0 or 1 each frame, so seen counts
    // the frames in which the key got through.
    struct KeyWatcher : engine::Component {
        void Update() override { seen += engine::Input::BackKeyDown(); }
        int seen = 0;
    };
    KeyWatcher* watcher = engine::Scene::CreateObject("Game")->AddComponent<KeyWatcher>();
    engine::InputFeed::KeyDown(engine::Key::Escape);
    StepFrames(1);
    engine::InputFeed::KeyUp(engine::Key::Escape);
    // Two further frames run after the release, so the watcher would also notice a key let through
    // once the sheet has closed.
    StepFrames(2);
    EXPECT_EQ(engine::Scene::Find("PurchaseSheet"), nullptr);
    EXPECT_EQ(listener.outcomes.back(), "failed com.tiluna.play.coin001 UserCancelled");
    EXPECT_EQ(watcher->seen, 0) << "the game behind did not see the key";
}
