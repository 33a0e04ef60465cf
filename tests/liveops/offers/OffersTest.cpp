#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "liveops/offers/LoopOffersBase.h"
#include "liveops/offers/OneTimeOffersBase.h"
#include "liveops/offers/ShopController.h"
#include "liveops/offers/SpecialOfferController.h"
#include "liveops/offers/SpendingProfileBase.h"
#include "platform/engine/Clock.h"
#include "support/GameSceneTest.h"

namespace {

class OffersTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        ASSERT_TRUE(RunUntilHome());
    }
    PlayerData& data() { return game()->PlayerData(); }
    void HoursLater(double hours) { engine::Clock::Advance(std::chrono::duration<double>(hours * 3600)); }
};

TEST_F(OffersTest, LoopOffersWaitForTheStarterWindowThenRotateOnSaleAndCoolDown) {
    LoopOffersBase* loop = LoopOffersBase::Instance();
    ASSERT_NE(loop, nullptr);
    loop->RefreshOffers();
    EXPECT_FALSE(loop->CanTriggerPopUp()) << "before the starter pack";
    data().starterPackInited = true;
    data().ftueOfferEndTime = game()->Now().AddHours(24);
    loop->RefreshOffers();
    EXPECT_FALSE(loop->CanTriggerPopUp()) << "in the starter window";
    HoursLater(29);
    loop->RefreshOffers();
    EXPECT_FALSE(loop->CanTriggerPopUp()) << "the first offer waits 6 h more";
    HoursLater(1);
    loop->RefreshOffers();
    ASSERT_TRUE(loop->CanTriggerPopUp());
    loop->TriggerPopUp();
    EXPECT_EQ(loop->GetOfferPackageId(), "com.tiluna.play.looptier2_1") << "the rotation starts at _1";
    EXPECT_TRUE(loop->IsFirstLoopOfferTriggered());
    EXPECT_TRUE(loop->CanShowOfferInShop());
    HoursLater(48);
    loop->RefreshOffers();
    EXPECT_FALSE(loop->CanShowOfferInShop()) << "the sale is over";
    EXPECT_FALSE(loop->CanTriggerPopUp()) << "cool-down";
    HoursLater(48);
    loop->RefreshOffers();
    ASSERT_TRUE(loop->CanTriggerPopUp());
    loop->TriggerPopUp();
    EXPECT_EQ(loop->GetOfferPackageId(), "com.tiluna.play.looptier2_2");
    EXPECT_TRUE(ShopController::IsAnySaleAvailable());
}

TEST_F(OffersTest, OneTimeOffersAreDueAtTheirLevelNumbersEveryThreeHundredLevels) {
    OneTimeOffersBase* once = OneTimeOffersBase::Instance();
    ASSERT_NE(once, nullptr);
    const std::vector<std::pair<int, bool>> cases = {{39, true},  {38, false}, {40, false}, {60, true},
                                                     {293, true}, {339, true}, {639, true}, {640, false}};
    for (const auto& [iLevel, due] : cases) EXPECT_EQ(once->CanTriggerPopUp(iLevel), due) << iLevel;
    once->TriggerPopUp(39);
    EXPECT_FALSE(once->CanTriggerPopUp(39)) << "once per level";
    EXPECT_EQ(once->GetCurrentPackageId(), "com.tiluna.play.1timetier2_1");
    once->TriggerPopUp(60);
    EXPECT_EQ(once->GetCurrentPackageId(), "com.tiluna.play.1timetier2_2");
    once->TriggerPopUp(90);
    EXPECT_EQ(once->GetCurrentPackageId(), "com.tiluna.play.1timetier2_1") << "the cycle starts over";
    EXPECT_TRUE(once->IsOneTimeOfferPackage("com.tiluna.play.1timetier5_2"));
}

TEST_F(OffersTest, TheLoyalPackNeedsTheStarterPackADayCountDoneAndFewCoins) {
    EXPECT_FALSE(SpecialOfferController::CanTriggerLoyalPack());
    data().starterPackInited = true;
    data().coin = 240;
    EXPECT_TRUE(SpecialOfferController::CanTriggerLoyalPack());
    data().coin = 241;
    EXPECT_FALSE(SpecialOfferController::CanTriggerLoyalPack());
    data().coin = 0;
    data().loyalPackTriggerDayCount = 1;
    EXPECT_FALSE(SpecialOfferController::CanTriggerLoyalPack());
    data().loyalPackTriggerDayCount = 0;
    SpecialOfferController::Instance()->OnGameShowLoyalPack();
    EXPECT_TRUE(data().loyalPackInited);
    EXPECT_TRUE(SpecialOfferController::IsLoyalAvailable());
    EXPECT_FALSE(SpecialOfferController::CanTriggerLoyalPack()) << "once";
    HoursLater(24);
    EXPECT_FALSE(SpecialOfferController::IsLoyalAvailable()) << "its 24 hours are over";
}

TEST_F(OffersTest, TheSpendTierFollowsThePurchasesOfTheLastThirtyDays) {
    SpendingProfileBase* profile = SpendingProfileBase::Instance();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetProfileTierSegment(), 2) << "nothing spent: Freeloader";
    profile->SubmitBoughtAPackage("com.tiluna.play.coin001", false);  // 1.99
    EXPECT_NEAR(profile->PurchasedMoney(), 1.99f, 1e-4f);
    EXPECT_EQ(profile->GetProfileTier()->tierName, "Minnow");
    profile->SubmitBoughtAPackage("com.tiluna.play.removeads001", true);
    profile->SubmitBoughtAPackage("com.tiluna.play.removeads001", true);
    EXPECT_EQ(data().spendingProfile.spendingItems.size(), 2u) << "a non-consumable is recorded once";
    HoursLater(31 * 24);
    EXPECT_EQ(profile->PurchasedMoney(), 0.0f);
    EXPECT_EQ(data().spendingProfile.spendingItems.size(), 1u) << "old consumables go, non-consumables stay";
    profile->applyJson(
        R"({"tiers":[{"tierName":"All","tierSegment":5,"excludedLowSpend":-1,"includedHighSpend":100}]})",
        false);
    EXPECT_EQ(profile->GetProfileTierSegment(), 5);
    EXPECT_EQ(profile->TierConfig().tiers[0].ToString(), "All, -1<A<=100, tier segment: 5");
}

}  // namespace
