/*
 * Drives the confirmation pop-up inside a running game: an opener of the controller is called,
 * time is stepped until the pop-up is up, and its texts, rows and claim flags are read back before
 * the claim. View and controller are single instances reused from showing to showing, so running
 * several in a row also covers what an earlier one might leave behind. A showing asked for while
 * another is open is queued. The tests that look at the balance put the coins into the player
 * record themselves; the claim starts the flight after which the coin bar shows them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/core/MoneyInfoView.h"
#include "game/core/WatchView.h"
#include "game/screens/ConfirmController.h"
#include "game/screens/HomeView.h"
#include "liveops/events/DailyQuestView.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextGraphic.h"
#include "support/GameSceneTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

class ConfirmTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        StepSeconds(0.5);
    }
    static ConfirmView* view() { return ConfirmView::Instance(); }
    static ConfirmController* controller() { return ConfirmController::Instance(); }
    static const UIView* Top() { return BaseUIManager::Base()->TopView(); }
    // The marker text stands for an object without a label; the path itself must name an object of
    // the view.
    static std::string Text(const std::string& path) {
        const auto* label = view()->sceneObject()->Find(path)->GetComponent<engine::TextGraphic>();
        return label ? label->text() : "<none>";
    }
    // Hidden parents count too: a badge in a hidden booster row is not shown even if the badge
    // itself is active.
    static bool Shown(const std::string& path) {
        return view()->sceneObject()->Find(path)->activeInHierarchy();
    }
    static float Y(const std::string& path) {
        return view()->sceneObject()->Find(path)->rectTransform()->anchoredPosition().y;
    }
    void TapClaim() { TapOn(view(), "Panel/Claim"); }
    // The key is held for one frame so that the game sees a press, and released before the wait so
    // that a later call is a new press.
    void Back() {
        engine::InputFeed::KeyDown(engine::Key::Escape);
        StepFrames(1);
        engine::InputFeed::KeyUp(engine::Key::Escape);
        StepSeconds(0.6);
    }
    static std::shared_ptr<engine::Texture> Picture(int width) {
        return std::make_shared<engine::Texture>("test", std::make_shared<engine::Bitmap>(width, 20));
    }
    // Counts taps on the pop-up's own button whatever the claim is called, as the name varies
    // between purchased, watched and piggy.
    int ClaimEvents() const {
        const auto events = ButtonEvents();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& name) {
            return name.starts_with("btn_Confirm_");
        }));
    }
};

TEST_F(ConfirmTest, AWatchedVideosCoinsAreConfirmedAndClaimedOnce) {
    ASSERT_NE(view(), nullptr) << "built from its template";
    controller()->OnGameWatchComplete(25);
    StepSeconds(0.6);
    EXPECT_EQ(Top(), view());
    EXPECT_EQ(Text("Panel/Title"), "Thank You");
    EXPECT_EQ(Text("Panel/Description"), "Thank you for watching!");
    EXPECT_EQ(Text("Panel/Amount/Text"), "25");
    EXPECT_TRUE(controller()->CurrentInit().SpawnCoinFX);

    TapClaim();
    TapClaim();
    EXPECT_EQ(Top(), HomeView::Instance()) << "claimed and closed";
    EXPECT_EQ(ButtonEvents(), std::vector<std::string>{"btn_Confirm_watched_claim"})
        << "the claim is tracked, and a showing is claimed once";
}

// Every opener's layout and claim behaviour. A layout is: description, amount, claim name, whether the
// small icon, the centre picture and the booster row show, and the flags of the showing's claim.
TEST_F(ConfirmTest, EachOpenerLaysOutItsRewardAndKeepsItsOwnClaim) {
    // Taken before the first opener can change the centre image; the coin purchases in the table
    // pass it in as their sprite.
    const auto coinSprite =
        view()->sceneObject()->Find("Panel/CenterIcon/Image")->GetComponent<engine::Image>()->sprite();
    const struct Case {
        const char* what;
        std::function<void()> open;
        const char* description;
        const char* amount;
        const char* claim;
        bool smallIcon, picture, boosters;
        bool coins, weekly, token, quest;
    } cases[] = {
        {"coin pack",
         [&] {
             // The first argument is the coin amount and the next three are booster counts; -1
             // stands for no bundle. With the three counts at 0 the booster row stays hidden.
             controller()->OnGameConfirmPurchasedPackage(400, 0, 0, 0, coinSprite, false, false, -1, false,
                                                         false, nullptr, false, nullptr);
         },
         "Your purchase is successful!", "400", "btn_Confirm_purchased_claim", true, true, false, true, false,
         false, false},
        {"remove ads",
         [&] {
             // No coins are granted, so the amount line reads Ads Removed, the small icon is
             // hidden and no coins fly at the claim.
             controller()->OnGameConfirmPurchasedPackage(0, 0, 0, 0, nullptr, true, false, -1, false, false,
                                                         nullptr, false, nullptr);
         },
         "Your purchase is successful!", "Ads Removed", "btn_Confirm_purchased_claim", false, true, false,
         false, false, false, false},
        {"remove ads restored",
         [&] {
             // The second of the two true flags marks a restored purchase; against the case above
             // it changes only the description.
             controller()->OnGameConfirmPurchasedPackage(0, 0, 0, 0, nullptr, true, true, -1, false, false,
                                                         nullptr, false, nullptr);
         },
         "Your purchase is restored successful!", "Ads Removed", "btn_Confirm_purchased_claim", false, true,
         false, false, false, false, false},
        {"bundle",
         [&] {
             controller()->OnGameConfirmPurchasedPackage(600, 2, 1, 0, coinSprite, false, false, 1, false,
                                                         false, nullptr, false, nullptr);
         },
         "Your purchase is successful!", "600", "btn_Confirm_purchased_claim", true, true, true, true, false,
         false, false},
        {"offer",
         [&] {
             // An offer hides the centre picture even though a sprite is passed.
             controller()->OnGameConfirmPurchasedPackage(900, 2, 0, 1, coinSprite, false, false, -1, true,
                                                         false, nullptr, false, nullptr);
         },
         "Your purchase is successful!", "900", "btn_Confirm_purchased_claim", true, false, true, true, false,
         false, false},
        {"holiday",
         [&] {
             controller()->OnGameConfirmPurchasedPackage(100, 2, 0, 0, coinSprite, false, false, -1, false,
                                                         true, Picture(30), false, nullptr);
         },
         "Your purchase is successful!", "100", "btn_Confirm_purchased_claim", true, true, true, true, false,
         false, false},
        {"piggy",
         [&] {
             // Apart from the amount, this row differs from the coin pack only in its claim name:
             // the piggy flag turns btn_Confirm_purchased_claim into btn_Confirm_piggy_claim.
             controller()->OnGameConfirmPurchasedPackage(1850, 0, 0, 0, coinSprite, false, false, -1, false,
                                                         false, nullptr, true, Picture(40));
         },
         "Your purchase is successful!", "1850", "btn_Confirm_piggy_claim", true, true, false, true, false,
         false, false},
        {"weekly coins", [&] { controller()->OnGameWatchCompleteFromWeeklyEvent(50); },
         "Thank you for watching!", "50", "btn_Confirm_watched_claim", true, true, false, true, true, false,
         false},
        {"weekly item",
         [&] { controller()->OnGameWatchCompleteFromWeeklyEventSpin(3, Picture(60), Picture(10)); },
         "Thank you for watching!", "3", "btn_Confirm_watched_claim", true, true, false, false, true, false,
         false},
        {"weekly tokens", [&] { controller()->OnGameWatchTokenFromWeeklyEvent(5, Picture(60), Picture(10)); },
         "Thank you for watching!", "5", "btn_Confirm_watched_claim", true, true, false, false, true, true,
         false},
        {"free piggy", [&] { controller()->OnGamePiggyGetFree(4000); }, "Your free pig is opened", "4000",
         "btn_Confirm_piggy_claim", true, false, false, true, false, false, false},
        // Last: its claim hands over to the daily quests, which block input a moment and open their pop-up.
        {"daily quest", [&] { controller()->OnGameWatchDailyQuestReward(40); }, "Thank you for watching!",
         "40", "btn_Confirm_watched_claim", true, true, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        StepSeconds(0.6);
        ASSERT_EQ(Top(), view());
        EXPECT_EQ(Text("Panel/Title"), "Thank You");
        EXPECT_EQ(Text("Panel/Description"), c.description);
        EXPECT_EQ(Text("Panel/Amount/Text"), c.amount);
        EXPECT_EQ(Shown("Panel/Amount/SmallIcon") || Shown("Panel/Amount/SmallRaw"), c.smallIcon);
        EXPECT_EQ(Shown("Panel/CenterIcon"), c.picture);
        EXPECT_EQ(Shown("Panel/Boosters"), c.boosters);
        // Read before the claim, since the claim ends this showing and may bring in the flags of
        // the next one.
        const ConfirmController::ConfirmInit& init = controller()->CurrentInit();
        EXPECT_EQ(init.SpawnCoinFX, c.coins);
        EXPECT_EQ(init.FromWeeklyEvent, c.weekly);
        EXPECT_EQ(init.FromWeeklyEventWatchToken, c.token);
        EXPECT_EQ(init.FromDailyQuest, c.quest);
        const std::vector<std::string> before = ButtonEvents();
        TapClaim();
        // Not compared with Home, because the daily quest case goes on to its own pop-up after the
        // claim.
        EXPECT_NE(Top(), view());
        EXPECT_EQ(ButtonEvents().back(), c.claim);
        EXPECT_EQ(ButtonEvents().size(), before.size() + 1);
    }
    StepSeconds(2);
    EXPECT_EQ(Top(), DailyQuestView::Instance()) << "the daily quests resumed after their showing's claim";
    // The three weekly rows, coins, item and tokens, each log the line once.
    EXPECT_EQ(CountLog("[ConfirmController] The weekly event has no way back from the confirmation yet."), 3);
}

TEST_F(ConfirmTest, TheRowsSitWhereTheLayoutPutsThemAndBadgesShowOnlyWhatWasGranted) {
    // No sprite is passed here, so the centre picture checked below must come from bundle number
    // 2.
    controller()->OnGameConfirmPurchasedPackage(600, 2, 0, 0, nullptr, false, false, 2, false, false, nullptr,
                                                false, nullptr);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Y("Panel/Amount"), ConfirmView::kBundleAmountY);
    EXPECT_FLOAT_EQ(Y("Panel/Boosters"), ConfirmView::kBundleBoosterY);
    EXPECT_TRUE(Shown("Panel/Boosters/Hint"));
    EXPECT_EQ(Text("Panel/Boosters/Hint/Text"), "2");
    // Badges are per booster: with counts 2, 0 and 0 only the hint badge shows, with its number.
    EXPECT_FALSE(Shown("Panel/Boosters/Magic"));
    EXPECT_FALSE(Shown("Panel/Boosters/Mega"));
    EXPECT_EQ(view()
                  ->sceneObject()
                  ->Find("Panel/CenterIcon/Image")
                  ->GetComponent<engine::Image>()
                  ->sprite()
                  ->path(),
              "sprites/bundle_2");
    TapClaim();

    // An offer with its booster counts at 0 hides the row, and the amount has a position of its
    // own for that; the same offer with one booster, next, uses the pair of offer positions.
    controller()->OnGameConfirmPurchasedPackage(900, 0, 0, 0, nullptr, false, false, -1, true, false, nullptr,
                                                false, nullptr);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Y("Panel/Amount"), ConfirmView::kOfferNoBoosterAmountY) << "an offer without boosters";
    EXPECT_FALSE(Shown("Panel/Boosters"));
    TapClaim();
    controller()->OnGameConfirmPurchasedPackage(900, 1, 0, 0, nullptr, false, false, -1, true, false, nullptr,
                                                false, nullptr);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Y("Panel/Amount"), ConfirmView::kOfferAmountY);
    EXPECT_FLOAT_EQ(Y("Panel/Boosters"), ConfirmView::kOfferBoosterY);
    TapClaim();
    // After a bundle and two offers have placed the rows, a plain showing must set the amount to
    // its own position again instead of keeping the last one.
    controller()->OnGameWatchComplete(25);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Y("Panel/Amount"), ConfirmView::kPlainAmountY);
    TapClaim();
}

TEST_F(ConfirmTest, ABundleNumberWithoutAnIconIsRefusedWithALine) {
    // Counts 2 and 1 bring up the booster row for a known bundle, as bundle 1 does in the table
    // above; number 7 falls back to the coin pack layout, so the row is hidden while the 600 still
    // shows.
    controller()->OnGameConfirmPurchasedPackage(600, 2, 1, 0, nullptr, false, false, 7, false, false, nullptr,
                                                false, nullptr);
    StepSeconds(0.6);
    EXPECT_TRUE(HasLog("[ConfirmController] Bundle 7 has no icon"));
    EXPECT_FALSE(Shown("Panel/Boosters")) << "confirmed as the coin pack it otherwise is";
    EXPECT_EQ(Text("Panel/Amount/Text"), "600");
}

// A showing asked for while another is open waits for it: each keeps its own claim.
TEST_F(ConfirmTest, AShowingAskedForWhileOneIsOpenWaitsForItsClaim) {
    controller()->OnGameWatchComplete(25);
    StepSeconds(0.6);
    controller()->OnGameConfirmPurchasedPackage(0, 0, 0, 0, nullptr, true, false, -1, false, false, nullptr,
                                                false, nullptr);
    StepSeconds(0.6);
    EXPECT_EQ(controller()->WaitingCount(), 1u);
    EXPECT_EQ(Text("Panel/Amount/Text"), "25") << "the first showing stays";
    EXPECT_TRUE(controller()->CurrentInit().SpawnCoinFX);

    TapClaim();
    // One tap both starts the first showing's coins and opens the next showing, with no time
    // stepped by the test in between.
    EXPECT_TRUE(game()->CoinFX->activeSelf()) << "the first claim let its coins fly";
    ASSERT_EQ(Top(), view()) << "then the second showing opened";
    EXPECT_EQ(controller()->WaitingCount(), 0u);
    EXPECT_EQ(Text("Panel/Amount/Text"), "Ads Removed");
    EXPECT_FALSE(controller()->CurrentInit().SpawnCoinFX) << "with its own claim";
    TapClaim();
    EXPECT_EQ(Top(), HomeView::Instance());
    EXPECT_EQ(ClaimEvents(), 2);
}

TEST_F(ConfirmTest, TheBackKeyClaimsAsTheButtonDoesOnce) {
    // The record already holds the reward when the pop-up opens, and the claim only lets the bar
    // catch up. Starting from 100, the record is set to 125 and the bar must read 125 after the
    // flight; a claim that paid out again would lead to 150.
    const int coins = game()->PlayerData().coin;
    game()->PlayerData().coin = coins + 25;
    controller()->OnGameWatchComplete(25);
    StepSeconds(0.6);
    Back();
    EXPECT_EQ(Top(), HomeView::Instance()) << "closed by its claim";
    EXPECT_EQ(ClaimEvents(), 0) << "the back key is no tap on the button";
    // The bar starts counting after kCountAfter and then rolls for kCoinRollTime, so the final
    // number is due only once both have passed.
    StepSeconds(MoneyInfoView::kCountAfter + MoneyInfoView::kCoinRollTime);
    EXPECT_EQ(MoneyInfoView::Instance()->CoinText()->text(), std::to_string(coins + 25)) << "the coins flew";
    // With no showing open the key must not claim again, nor move away from Home.
    Back();
    EXPECT_EQ(Top(), HomeView::Instance()) << "nothing more to claim";
}

// The free coins of the video offer pop-up replace it, and the bar shows the new balance after the
// claim's flight.
TEST_F(ConfirmTest, FreeCoinsOfTheVideoOfferReplaceItAndReachTheCoinBar) {
    WatchView::Instance()->PushUI();
    StepSeconds(0.6);
    const int coins = game()->PlayerData().coin;
    game()->PlayerData().coin = coins + 25;
    controller()->OnGameWatchComplete(25);
    StepSeconds(0.6);
    EXPECT_FALSE(WatchView::Instance()->sceneObject()->activeInHierarchy()) << "replaced";
    TapClaim();
    // Home rather than the offer is on top: the confirmation took the offer's place on the stack
    // instead of lying over it, so one claim gets back to Home.
    EXPECT_EQ(Top(), HomeView::Instance()) << "claiming returns below the video offer";
    StepSeconds(MoneyInfoView::kCountAfter + MoneyInfoView::kCoinRollTime);
    EXPECT_EQ(MoneyInfoView::Instance()->CoinText()->text(), std::to_string(coins + 25));
}

}  // namespace
