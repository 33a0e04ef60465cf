#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "KitServiceTest.h"
#include "foundation/ScreenUtils.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/SdkServices.h"
#include "services/MAXAdManager.h"

using engine::Rect;
using engine::Screen;
using engine::sdk::LocalAdMediation;
using kit_service_test::KitServiceTest;
using Lines = std::vector<std::string>;

namespace {

constexpr const char* kBanner = "banner-unit";
const std::string kNet = LocalAdMediation::kNetworkName;

struct Settings {
    bool paddingEnabled = false;
    bool adaptive = false;
    int paddingX = 0;
    int paddingY = 0;
};

}  // namespace

class MAXAdManagerBannerTest : public KitServiceTest {
protected:
    void SetUp() override {
        KitServiceTest::SetUp();
        ScreenUtils::BannerYInPixel = 0;
    }
    void TearDown() override {
        manager_.reset();
        KitServiceTest::TearDown();
    }

    // A manager on a fresh SDK, with the settings the kit would hand it, the SDK started.
    void Build(const Settings& settings, const std::string& unit = kBanner) {
        manager_.reset();
        ads_ = std::make_shared<LocalAdMediation>();
        engine::sdk::SdkServices::Install(ads_);
        manager_ =
            std::make_unique<MAXAdManager>("sdk-key", nullptr, settings.paddingEnabled, settings.adaptive,
                                           unit, "inter-unit", service_, false, false, false, false);
        manager_->SetAdEventsListener(&listener_);
        manager_->SetBannerPlacementId("null");
        completions_ = 0;
        manager_->SetRequestBannerCompleteCallback([this] { ++completions_; });
        manager_->RefreshBannerConfigs("", settings.paddingX, settings.paddingY, settings.adaptive);
        StepUntilSdkReady();
    }
    // The banner on the screen (loaded and shown), in pixels from the top-left.
    std::optional<Rect> onScreen(const std::string& unit = kBanner) const {
        const auto& banners = presenter_->banners();
        const auto found = banners.find(unit);
        return found == banners.end() ? std::nullopt : std::optional<Rect>(found->second);
    }

    std::unique_ptr<MAXAdManager> manager_;
    int completions_ = 0;
};

TEST_F(MAXAdManagerBannerTest, TheBannerStandsAtTheBottomOrInsideItsPaddingsOnEveryScreen) {
    struct Case {
        const char* name;
        int width, height;
        float dpi;
        Rect safe;
        Settings settings;
        engine::Vector2 position;  // the banner's padding and top edge, pixels from the bottom-left
        Rect created;              // where the SDK draws it, pixels from the top-left
    };
    const Case cases[] = {
        // 50 points at 3 pixels a point, full width.
        {"plain", 1080, 1920, 480, Rect(0, 0, 1080, 1920), {}, {0, 150}, Rect(0, 1770, 1080, 150)},
        // 412 points wide (1080 / 2.5 - 2 x 10), adaptive height 62, 20 points above a safe bottom of 60.
        {"padded adaptive",
         1080,
         1920,
         400,
         Rect(0, 60, 1080, 1800),
         {true, true, 10, 20},
         {25, 265},
         Rect(25, 1655, 1030, 155)},
        // Paddings enabled but both 0: the plain bottom-centre banner above the safe bottom.
        {"padding 0",
         1080,
         1920,
         420,
         Rect(0, 40, 1080, 1840),
         {true, false, 0, 0},
         {0, 171.25f},
         Rect(0, 1748.75f, 1080, 131.25f)},
        // Paddings given but not enabled count as none.
        {"padding off",
         1080,
         1920,
         480,
         Rect(0, 0, 1080, 1920),
         {false, false, 10, 20},
         {0, 150},
         Rect(0, 1770, 1080, 150)},
        // Adaptive over the whole width: 411 points give a height of 62.
        {"adaptive",
         1440,
         2560,
         560,
         Rect(0, 0, 1440, 2560),
         {false, true},
         {0, 217},
         Rect(0, 2343, 1440, 217)},
        // A large tablet's standard banner is 90 points, a tiny screen's 32.
        {"tablet", 1536, 2048, 160, Rect(0, 0, 1536, 2048), {}, {0, 90}, Rect(0, 1998, 1536, 50)},
        {"tiny", 240, 320, 160, Rect(0, 0, 240, 320), {}, {0, 32}, Rect(0, 270, 240, 50)},
        // A safe area without size leaves the whole height usable (the bottom edge still counts).
        {"empty safe area",
         1080,
         1920,
         480,
         Rect(0, 30, 0, 0),
         {true, false, 5, 10},
         {15, 210},
         Rect(15, 1740, 1050, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        Screen::SetDpi(c.dpi);
        Screen::SetSafeArea(c.safe);
        Build(c.settings);
        EXPECT_FLOAT_EQ(manager_->GetBannerPositionInPixelsY(), c.position.y);
        manager_->RequestBanner();
        EXPECT_FLOAT_EQ(manager_->BannerPositionInPixels().x, c.position.x);
        EXPECT_FLOAT_EQ(manager_->BannerPositionInPixels().y, c.position.y);
        EXPECT_FLOAT_EQ(ScreenUtils::BannerYInPixel, c.position.y);
        const std::optional<Rect> drawn = ads_->BannerRect(kBanner);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_NEAR(drawn->x, c.created.x, 0.01);
        EXPECT_NEAR(drawn->y, c.created.y, 0.01);
        EXPECT_NEAR(drawn->width, c.created.width, 0.01);
        EXPECT_NEAR(drawn->height, c.created.height, 0.01);
    }
}

TEST_F(MAXAdManagerBannerTest, TheBannerIsCreatedOnceTheSdkIsReadyAndOnlyOnce) {
    manager_ = std::make_unique<MAXAdManager>("sdk-key", nullptr, false, false, kBanner, "inter-unit",
                                              service_, false, false, false, false);
    manager_->SetAdEventsListener(&listener_);
    manager_->SetBannerPlacementId("null");
    manager_->SetRequestBannerCompleteCallback([this] { ++completions_; });
    manager_->RequestBanner();
    manager_->RequestBanner();
    StepFrames(5);
    EXPECT_FALSE(ads_->BannerRect(kBanner).has_value());
    EXPECT_EQ(completions_, 0);

    StepUntilSdkReady();
    EXPECT_TRUE(ads_->BannerRect(kBanner).has_value());
    EXPECT_EQ(completions_, 1);
    EXPECT_FALSE(manager_->IsBannerAdActive());  // created, not loaded yet
    manager_->RequestBanner();
    StepSeconds(kLoad);
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(manager_->IsBannerAdActive());
    EXPECT_TRUE(onScreen().has_value());
    EXPECT_EQ(listener_.Take(), Lines{"BannerAdRefresh|null|banner-unit|" + kNet});
    StepSeconds(1);
    EXPECT_TRUE(onScreen().has_value());  // the re-show a moment after the load leaves it visible
}

TEST_F(MAXAdManagerBannerTest, AFailedBannerStaysCreatedAndLoadsAtItsNextRefresh) {
    Build({});
    ads_->SetFill({.fillRate = 0});
    manager_->RequestBanner();
    StepSeconds(kLoad + 0.05);
    EXPECT_EQ(listener_.Take(), Lines{"BannerAdFailedToLoad|banner-unit|No fill"});
    EXPECT_FALSE(manager_->IsBannerAdActive());
    manager_->RequestBanner();  // still created: nothing new
    EXPECT_EQ(completions_, 1);
    ads_->SetFill({});
    StepSeconds(ads_->fill().bannerRefreshSeconds + 0.1);
    EXPECT_TRUE(manager_->IsBannerAdActive());
    EXPECT_TRUE(onScreen().has_value());
}

TEST_F(MAXAdManagerBannerTest, TheBannerIsVisibleOnlyWhileNeitherHideMarkIsSet) {
    Build({});
    // Asked to hide before it exists: created, shown and hidden at once, and hidden through refreshes.
    manager_->DeactiveBannerAd();
    manager_->RequestBanner();
    StepSeconds(2 * ads_->fill().bannerRefreshSeconds + 1);
    EXPECT_TRUE(manager_->IsBannerAdActive());
    EXPECT_FALSE(onScreen().has_value());
    manager_->ActiveBannerAd();
    EXPECT_TRUE(onScreen().has_value());

    // Slow frames hide it; the game's wish to show it waits for them to pass.
    manager_->OnAppPerfChanged(true);
    EXPECT_FALSE(onScreen().has_value());
    manager_->ActiveBannerAd();
    EXPECT_FALSE(onScreen().has_value());
    manager_->OnAppPerfChanged(false);
    EXPECT_TRUE(onScreen().has_value());
    EXPECT_EQ(LogTexts(engine::LogLevel::Warning),
              (Lines{"[MAXAdManager] OnAppPerfChanged(True) - Hide banner ad!",
                     "[MAXAdManager] OnAppPerfChanged(False) - Show banner ad!"}));
    manager_->OnAppPerfChanged(false);
    EXPECT_EQ(CountLog("OnAppPerfChanged"), 2);
}

TEST_F(MAXAdManagerBannerTest, ABannerHiddenJustAfterItsLoadStaysHidden) {
    Build({});
    manager_->RequestBanner();
    StepSeconds(kLoad + 0.02);
    ASSERT_TRUE(manager_->IsBannerAdActive());
    StepSeconds(0.2);
    manager_->DeactiveBannerAd();
    StepSeconds(1);  // past the re-show after the load
    EXPECT_FALSE(onScreen().has_value());
}

TEST_F(MAXAdManagerBannerTest, NewSettingsRebuildACreatedBannerAndNeverLeaveTwo) {
    Build({true, false});
    int updates = 0;
    manager_->SubscribeBannerDidUpdateConfigs([&updates] { ++updates; });
    // Before any banner: stored, and the first creation uses them.
    manager_->RefreshBannerConfigs("", 10, 20, false);
    EXPECT_EQ(updates, 0);
    manager_->RequestBanner();
    EXPECT_EQ(manager_->PaddingBannerX(), 10);
    EXPECT_FLOAT_EQ(ads_->BannerRect(kBanner)->x, 10 * 2.625f);
    StepSeconds(kLoad + 0.05);

    manager_->RefreshBannerConfigs("", 10, 20, false);
    manager_->RefreshBannerConfigs(kBanner, 10, 20, false);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(CountLog("re-create banner"), 0);

    manager_->RefreshBannerConfigs("banner-b", 10, 20, true);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(CountLog("[MAXAdManager] Banner ad configs are updated! Let re-create banner ad!"), 1);
    EXPECT_EQ(manager_->BannerAdId(), "banner-b");
    EXPECT_TRUE(manager_->IsUsingAdaptiveBanner());
    EXPECT_FALSE(ads_->BannerRect(kBanner).has_value());
    EXPECT_FALSE(onScreen(kBanner).has_value());
    EXPECT_FALSE(manager_->IsBannerAdActive());
    StepSeconds(kLoad + 0.05);
    EXPECT_TRUE(manager_->IsBannerAdActive());
    EXPECT_TRUE(onScreen("banner-b").has_value());
    EXPECT_EQ(presenter_->banners().size(), 1u);
    EXPECT_EQ(completions_, 2);
}

TEST_F(MAXAdManagerBannerTest, AnAdaptiveBannerShrinksToStayBelowTheTopLine) {
    Screen::SetDpi(400);  // 2.5 pixels a point: 432 points wide, adaptive height 65, top at 162.5
    for (const float line : {200.0f, 140.0f}) {
        SCOPED_TRACE(line);
        Build({false, true});
        manager_->SetSafeTopAdaptiveBanner(line);
        manager_->RequestBanner();
        const Rect drawn = *ads_->BannerRect(kBanner);
        EXPECT_LE(manager_->BannerPositionInPixels().y, line);
        if (line > 162.5f) {
            EXPECT_EQ(drawn, Rect(0, 1920 - 162.5f, 1080, 162.5f));
        } else {
            // 56 points high at the same aspect, centred, its top on the line.
            EXPECT_FLOAT_EQ(manager_->BannerPositionInPixels().y, 140);
            EXPECT_NEAR(drawn.height, 140, 0.01);
            EXPECT_NEAR(drawn.width, 56 / (65.0f / 432) * 2.5f, 0.05);
            EXPECT_NEAR(drawn.x + drawn.width / 2, 540, 0.05);
            EXPECT_NEAR(drawn.yMax(), 1920, 0.05);
        }
    }
    // A new line under a created banner rebuilds it; the same line again changes nothing.
    int updates = 0;
    manager_->SubscribeBannerDidUpdateConfigs([&updates] { ++updates; });
    manager_->SetSafeTopAdaptiveBanner(140.7f);
    EXPECT_EQ(updates, 0);
    manager_->SetSafeTopAdaptiveBanner(0);
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(manager_->BannerPositionInPixels().y, 162.5f);
    EXPECT_EQ(completions_, 2);
}
