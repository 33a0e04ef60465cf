/*
 * Plays the game's offers through the real scene: when each one is due, which one opens at a level
 * start, what its pop-up shows and what its buttons do. OffersTest runs the game to the home
 * screen; a test then sets the player's data through data(), moves the clock with HoursLater and
 * either starts a level with PlayLevel or calls a controller directly. TapOn goes through pointer
 * input, and Text and Part read the views back. HolidayOffersTest adds art and schedules. Moving
 * the clock runs no frame, so a countdown label is read after one more.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/CoreGameplayController.h"
#include "game/core/GameController.h"
#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/core/WordsManager.h"
#include "game/screens/HomeController.h"
#include "liveops/events/ArtFolderLink.h"
#include "liveops/offers/HolidayOffersJson.h"
#include "liveops/offers/LoopOfferView.h"
#include "liveops/offers/LoopOffersBase.h"
#include "liveops/offers/OfferCountdown.h"
#include "liveops/offers/OffersController.h"
#include "liveops/offers/OneTimeOfferView.h"
#include "liveops/offers/OneTimeOffersBase.h"
#include "liveops/offers/ShopController.h"
#include "liveops/offers/ShopView.h"
#include "liveops/offers/SpecialOfferController.h"
#include "liveops/offers/SpendingProfileBase.h"
#include "liveops/offers/TLHolidayOffers.h"
#include "liveops/offers/TLHolidayOffersView.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextGraphic.h"
#include "support/GameSceneTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

class OffersTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        // A fatal failure here keeps GoogleTest from running the test body, so a test of this
        // fixture can count on a game standing at its home screen.
        ASSERT_TRUE(RunUntilHome());
    }
    // A reference to the running game's own record: what a test writes here is what the offers
    // read next.
    PlayerData& data() { return game()->PlayerData(); }
    // Fractions and negative values work: 2.5 moves the clock 9000 s forward, and -2.5 takes it
    // back again. No frame runs, so labels keep their old text until StepFrames.
    void HoursLater(double hours) { engine::Clock::Advance(std::chrono::duration<double>(hours * 3600)); }

    static const UIView* Top() { return BaseUIManager::Base()->TopView(); }
    // The object at that path under the view's object.
    template <class T = engine::SceneObject>
    static T* Part(const engine::Component* view, const std::string& path) {
        engine::SceneObject* object = view->sceneObject()->Find(path);
        // A scene object is not a component, so it is returned as found; for a component type the
        // result is null when either the object or the component is absent.
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return object;
        } else {
            return object ? object->GetComponent<T>() : nullptr;
        }
    }
    static std::string Text(const engine::Component* view, const std::string& path) {
        const auto* label = Part<engine::TextGraphic>(view, path);
        // A missing label gives a text no offer shows, so the comparison fails with a readable
        // message instead of a crash.
        return label ? label->text() : "<none>";
    }
    // A tap on the middle of the object through the real pointer routing, then the transitions' time.
    void TapOn(const engine::Component* view, const std::string& path) {
        engine::SceneObject* object = Part(view, path);
        ASSERT_NE(object, nullptr) << path;
        const auto corners = object->rectTransform()->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre whatever the
        // pivot or size.
        const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        const engine::Vector2 screen = object->GetComponentInParent<engine::Canvas>()->WorldToScreen(middle);
        engine::InputFeed::PointerDown(0, screen);
        StepFrames(1);
        engine::InputFeed::PointerUp(0, screen);
        StepSeconds(0.6);
    }
    // Plays the level as the play screen does and runs its start animation and the transitions of
    // the pop-up its start opens, if any.
    void PlayLevel(int iLevel) {
        // A level needs the word list, which may still be loading when the home screen is up; the
        // wait is limited to ten seconds.
        ASSERT_NE(WordsManager::Instance()->WaitForWords(std::chrono::seconds(10)), nullptr);
        const UIView* before = Top();
        PlayController::Instance()->OnGamePlay(iLevel);
        ASSERT_NE(game()->CoreGameplay(), nullptr);
        // The loop ends when play is open to input, or when the top is neither the earlier screen
        // nor the play view, which means a pop-up has opened. The 300-frame limit keeps a start
        // that does neither from hanging the test.
        for (int frame = 0; frame < 300 && !BaseUIManager::Base()->IsEnablePlayInteract() &&
                            (Top() == before || Top() == PlayView::Instance());
             ++frame)
            StepFrames(1);
        StepSeconds(0.6);
    }
    // Marks the tutorial steps as run, so that the next one of their level is due.
    void StepsDone(const std::vector<std::string>& names) {
        for (const std::string& name : names) data().ftueData.proceeded.push_back(name);
    }
    void ArmTheFirstLoopOffer() {
        data().starterPackInited = true;
        // Six hours past the starter window is the earliest moment for the first loop offer.
        // RefreshOffers then arms it, and TriggerPopUp picks the package and starts its sale; a
        // test that wants the pop-up itself opens it afterwards.
        data().ftueOfferEndTime = game()->Now().AddHours(-6);
        LoopOffersBase::Instance()->RefreshOffers();
        LoopOffersBase::Instance()->TriggerPopUp();
    }
};

// The holiday offers of one shape: "coin: 100, normalHint: 2" for x2, the art downloaded from file
// content into the game's cache.
class HolidayOffersTest : public OffersTest {
protected:
    void OfferWithArt(const std::string& offerId, const std::string& sku, float bonus = 2) {
        const std::string folder = WriteArtFolder(offerId, HolidayOffersAssets::Pngs());
        // The offer's document is found under "offer_" plus its id. The bonus is written as a
        // number, so 1.5 becomes 1.500000 in the JSON and the pop-up still shows "x1.5".
        WriteTitleDataCache("offer_" + offerId,
                            R"({"sku":")" + sku + R"(","amountString":"coin: 100, normalHint: 2","bonus":)" +
                                std::to_string(bonus) + R"(,"assetFolder":")" + folder + R"("})");
    }
    static std::string Schedule(const std::string& offerId, const std::string& start,
                                const std::string& end) {
        // Months and days are written as given, without leading zeros, while the schedule's id
        // later pads them: 2024/3/13 becomes 13/03/2024.
        return R"({"offerId":")" + offerId + R"(","offerStartDate":")" + start + R"(","offerEndDate":")" +
               end + R"("})";
    }
    static TLHolidayOffers* holiday() { return TLHolidayOffers::Instance(); }
    bool WaitForArt(const std::string& offerId) {
        // Art loads after the schedules are applied, and until it is there no pop-up of the offer
        // can trigger, so tests wait here before opening one.
        return WaitUntil([&] { return holiday()->IsOfferDownloaded(offerId); });
    }
};

// At most one pop-up per level start, the first of: a tutorial step, the loyal pack, a one-time offer
// due at the level, the armed loop offer, the holiday pop-up. Each case has every later one ready too.
struct LevelStartCase {
    // Ends the test's name, where GoogleTest takes only letters, digits and underscores.
    const char* name;
    // The level index, which also decides whether a one-time offer is due: 39 has one, 40 and 41
    // have none.
    int iLevel;
    bool tutorialStep;  // the starter pack's step is due (level index 10)
    bool loyalPack;     // the loyal pack may start
    const char* top;    // the view on top after the start: its class name
};

class LevelStartOrderTest : public HolidayOffersTest, public ::testing::WithParamInterface<LevelStartCase> {};

TEST_P(LevelStartOrderTest, TheFirstDueOfferOfTheOrderShowsAlone) {
    const LevelStartCase& c = GetParam();
    OfferWithArt("holidaysale", "com.tiluna.play.holidaysale");
    holiday()->ApplySchedulesJson(
        R"({"schedules":[)" + Schedule("holidaysale", "2024/3/13", "2024/3/26") + "]}", true);
    ASSERT_TRUE(WaitForArt("holidaysale"));
    // A loop offer was shown before (the holiday offers wait for that) and the next one is armed.
    LoopOffersData& loop = data().loopOffersData;
    data().starterPackInited = true;
    // Far beyond the starter window and its six hours, so the window holds nothing back.
    data().ftueOfferEndTime = game()->Now().AddHours(-200);
    loop.firstTriggered = true;
    // A sale lasts 48 hours and its cool-down 48 more, so with the last offer 100 hours ago the
    // next one is due.
    loop.offerTime = game()->Now().AddHours(-100);
    loop.lastOffer = "com.tiluna.play.looptier2_1";
    loop.isWaitingForTriggeringPopUp = c.iLevel != 41;  // at 41 the loop offer is on sale instead
    // One hour into its 48 the loop offer is on sale, so it does not pop up again and leaves the
    // start to the holiday offer.
    if (c.iLevel == 41) loop.offerTime = game()->Now().AddHours(-1);
    // A pack already started cannot start again, which takes the loyal pack out of the later
    // cases.
    data().loyalPackInited = !c.loyalPack;
    data().coin = 100;
    data().iLevel = c.iLevel;
    // With bonus_coin behind it, the starter pack's step is the next one due at level index 10.
    if (c.tutorialStep) StepsDone({"bonus_coin"});

    PlayLevel(c.iLevel);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->TypeName(), std::string(c.top));
    if (std::string(c.top) == "SpecialOfferView") {
        // The starter and the loyal pack share SpecialOfferView, so the class name alone does not
        // tell them apart; the starter title is active only for the tutorial step.
        EXPECT_EQ(Part(SpecialOfferView::Instance(), "Panel/StarterTitle")->activeSelf(), c.tutorialStep);
    }
    StepSeconds(2);
    EXPECT_EQ(Top()->TypeName(), std::string(c.top)) << "nothing follows";
}

// Each row removes the winner of the one before: the step falls away at 39, then the loyal pack,
// then at 40 the one-time offer, and at 41 the loop offer, which leaves the holiday pop-up.
INSTANTIATE_TEST_SUITE_P(
    Offers, LevelStartOrderTest,
    ::testing::Values(LevelStartCase{"TutorialStep", 10, true, true, "SpecialOfferView"},
                      LevelStartCase{"LoyalPack", 39, false, true, "SpecialOfferView"},
                      LevelStartCase{"OneTimeOffer", 39, false, false, "OneTimeOfferView"},
                      LevelStartCase{"LoopOffer", 40, false, false, "LoopOfferView"},
                      LevelStartCase{"HolidayOffer", 41, false, false, "TLHolidayOffersView"}),
    [](const ::testing::TestParamInfo<LevelStartCase>& info) { return std::string(info.param.name); });

// Spending tiers with a gap leave a player without a segment (-1): no offer of an empty package opens,
// one line says why, and nothing is recorded, so the offer is still due later.
TEST_F(OffersTest, ATierSegmentWithoutOffersShowsNoOfferAndAResumedLevelNone) {
    // The low bound is excluded, so a player who has spent 0 is not in 0<A<=100, and as this is
    // the only tier the segment is -1.
    SpendingProfileBase::Instance()->applyJson(
        R"({"tiers":[{"tierName":"Paying","tierSegment":3,"excludedLowSpend":0,"includedHighSpend":100}]})",
        false);
    ASSERT_EQ(SpendingProfileBase::Instance()->GetProfileTierSegment(), -1);
    data().iLevel = 39;
    data().starterPackInited = true;
    data().loyalPackInited = true;
    data().ftueOfferEndTime = game()->Now().AddHours(-7);
    PlayLevel(39);
    EXPECT_EQ(Top(), PlayView::Instance()) << "no pop-up";
    EXPECT_EQ(CountLog("[OneTimeOffer] No one-time offers for tier segment -1"), 1);
    EXPECT_EQ(CountLog("[LoopOffer] No loop offers for tier segment -1"), 1) << "nor a loop offer armed";
    EXPECT_TRUE(data().oneTimeOffersData.levelsShown.empty());
    EXPECT_EQ(data().oneTimeOffersData.lastOffer, "");
    EXPECT_FALSE(data().loopOffersData.isWaitingForTriggeringPopUp);

    // With a segment again, the same level resumed: its saved progress shows no one-time offer either.
    SpendingProfileBase::Instance()->applyJson(
        R"({"tiers":[{"tierName":"All","tierSegment":2,"excludedLowSpend":-1,"includedHighSpend":100}]})",
        false);
    // The new tier covers -1<A<=100, so spending of 0 now falls in segment 2. The running level is
    // taken down and left for the home screen, so that PlayLevel enters it again from its saved
    // progress.
    game()->TryDestroyCoreGameplay();
    HomeController::Instance()->OnGameHome();
    StepSeconds(1);
    PlayLevel(39);
    EXPECT_EQ(Top(), PlayView::Instance());
    EXPECT_TRUE(data().oneTimeOffersData.levelsShown.empty());
    EXPECT_TRUE(data().loopOffersData.isWaitingForTriggeringPopUp) << "armed for a later level start";
}

TEST_F(OffersTest, LoopOffersWaitForTheStarterWindowThenRotateOnSaleAndCoolDown) {
    LoopOffersBase* loop = LoopOffersBase::Instance();
    ASSERT_NE(loop, nullptr);
    loop->RefreshOffers();
    EXPECT_FALSE(loop->CanTriggerPopUp()) << "before the starter pack";
    data().starterPackInited = true;
    // From here the clock counts towards 30 hours: 24 of starter window and 6 of waiting. At 29
    // the offer is still held back, and at 30 it is armed.
    data().ftueOfferEndTime = game()->Now().AddHours(24);
    loop->RefreshOffers();
    EXPECT_FALSE(loop->CanTriggerPopUp()) << "in the starter window";
    HoursLater(29);
    // Arming happens in RefreshOffers, so each move of the clock is followed by one before the
    // questions.
    loop->RefreshOffers();
    EXPECT_FALSE(loop->CanTriggerPopUp()) << "the first offer waits 6 h more";
    HoursLater(1);
    loop->RefreshOffers();
    ASSERT_TRUE(loop->CanTriggerPopUp());
    loop->TriggerPopUp();
    EXPECT_EQ(loop->GetOfferPackageId(), "com.tiluna.play.looptier2_1") << "the rotation starts at _1";
    EXPECT_TRUE(loop->IsFirstLoopOfferTriggered());
    EXPECT_TRUE(loop->CanShowOfferInShop());
    // 48 hours end the sale but not the cool-down; the next offer comes 96 hours after the
    // trigger.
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
    // The offers repeat every 300 level indexes: 39 comes back as 339 and 639, while 640, like 40,
    // has none.
    for (const auto& [iLevel, due] : cases) EXPECT_EQ(once->CanTriggerPopUp(iLevel), due) << iLevel;
    // TriggerPopUp notes the level as shown and moves to the next package; with two packages in
    // this tier, the calls for 39, 60 and 90 give _1, _2 and _1.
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
    // 240 coins is the highest count that still allows the pack, as the next step with 241 shows.
    data().coin = 240;
    EXPECT_TRUE(SpecialOfferController::CanTriggerLoyalPack());
    data().coin = 241;
    EXPECT_FALSE(SpecialOfferController::CanTriggerLoyalPack());
    data().coin = 0;
    data().loyalPackTriggerDayCount = 1;
    EXPECT_FALSE(SpecialOfferController::CanTriggerLoyalPack());
    data().loyalPackTriggerDayCount = 0;
    SpecialOfferController::Instance()->OnGameShowLoyalPack();
    StepSeconds(0.6);
    ASSERT_EQ(Top(), SpecialOfferView::Instance());
    const SpecialOfferView* view = SpecialOfferView::Instance();
    EXPECT_EQ(Text(view, "Panel/Buy/Label"), "$ 4.99") << "the loyal row's package in the catalogue";
    EXPECT_EQ(Text(view, "Panel/Time/Text"), "24 : 00 : 00");
    EXPECT_FALSE(Part(view, "Panel/StarterTitle")->activeSelf()) << "the loyal look";
    EXPECT_TRUE(Part(view, "Panel/LoyalTitle")->activeSelf());
    EXPECT_NE(RecordFileText().find(R"("loyalPackInited":true)"), std::string::npos) << "saved at once";
    // 24 hours less 2.5 leaves 21:30; the frame after it brings the label up to date.
    HoursLater(2.5);
    StepFrames(1);
    EXPECT_EQ(Text(view, "Panel/Time/Text"), "21 : 30 : 00");
    TapOn(view, "Panel/Buy");
    EXPECT_TRUE(HasLog("[Shop] FetchedAll false, stop buying item!")) << "no store list yet: refused";
    TapOn(view, "Panel/Close");
    EXPECT_NE(Top(), SpecialOfferView::Instance());
    // Takes back the 2.5 hours, so that the pack is inside its window now and the step of 24 hours
    // below reaches just the end of it.
    HoursLater(-2.5);
    EXPECT_TRUE(data().loyalPackInited);
    EXPECT_TRUE(SpecialOfferController::IsLoyalAvailable());
    EXPECT_FALSE(SpecialOfferController::CanTriggerLoyalPack()) << "once";
    HoursLater(24);
    EXPECT_FALSE(SpecialOfferController::IsLoyalAvailable()) << "its 24 hours are over";
}

// The starter pack opens at its tutorial step of level index 10 for 24 hours; the reminder of level
// index 22 continues that window, or opens a new one after it, and never moves what the first showing
// started (the loop offers' count and the loyal pack's days).
TEST_F(OffersTest, TheStarterPackOpensAtItsStepAndItsReminderKeepsOrRenewsTheWindow) {
    data().iLevel = 10;
    StepsDone({"bonus_coin"});
    PlayLevel(10);
    const SpecialOfferView* view = SpecialOfferView::Instance();
    ASSERT_EQ(Top(), view) << "the starter pack at the level start";
    EXPECT_TRUE(Part(view, "Panel/StarterTitle")->activeSelf()) << "the starter look";
    EXPECT_FALSE(Part(view, "Panel/LoyalTitle")->activeSelf());
    EXPECT_EQ(Text(view, "Panel/Buy/Label"), "$ 1.99");
    EXPECT_EQ(Text(view, "Panel/Time/Text"), "24 : 00 : 00");
    // Taken once the pop-up is open and used as its start; the checks then hold the window's end
    // against it, 24 * 3600 = 86400 seconds later.
    const MyDate shown = game()->Now();
    EXPECT_TRUE(data().starterPackInited);
    EXPECT_EQ(data().ftueOfferEndTime.Time(), shown.Time() + 24 * 3600);
    EXPECT_EQ(data().loyalPackTriggerDayCount, 7);
    EXPECT_NE(RecordFileText().find(R"("starterPackInited":true)"), std::string::npos) << "saved at once";
    EXPECT_TRUE(SpecialOfferController::IsStarterPackAvailable());
    TapOn(view, "Panel/Close");
    EXPECT_EQ(Top(), PlayView::Instance());

    // Five hours later, at level index 22: the same window, 19 hours left.
    HoursLater(5);
    data().iLevel = 22;
    // Moved off its starting 7 by hand, so that a reminder that set the count again would show.
    data().loyalPackTriggerDayCount = 3;
    StepsDone({"magic_touch_panel", "magic_touch"});
    PlayLevel(22);
    ASSERT_EQ(Top(), view) << "the reminder";
    // The expected text is computed from the window's end and the present clock, since playing the
    // level may take some time and a fixed text would miss it.
    EXPECT_EQ(Text(view, "Panel/Time/Text"), OfferCountdown::Text(shown.AddHours(24), game()->Now()))
        << "about 19 hours left of the first window";
    EXPECT_EQ(data().starterPackStartedTime.Time(), shown.Time());
    EXPECT_EQ(data().ftueOfferEndTime.Time(), shown.Time() + 24 * 3600);
    EXPECT_EQ(data().loyalPackTriggerDayCount, 3) << "the reminder leaves the loyal days alone";
    EXPECT_TRUE(HasLog("remind starter pack"));
}

TEST_F(OffersTest, ALateReminderOpensANewWindowAndABoughtPackIsNotRecalled) {
    SpecialOfferController* special = SpecialOfferController::Instance();
    special->OnGameShowStarterPack(false, false);
    StepSeconds(0.6);
    const MyDate firstEnd = data().ftueOfferEndTime;
    TapOn(SpecialOfferView::Instance(), "Panel/Close");
    // 30 hours is past the 24-hour window, so the reminder has nothing to continue and starts a
    // window of its own.
    HoursLater(30);
    EXPECT_FALSE(SpecialOfferController::IsStarterPackAvailable()) << "the first window is over";
    const MyDate reminded = game()->Now();
    special->OnGameTryRemindStarterPack();
    StepSeconds(0.6);
    ASSERT_EQ(Top(), SpecialOfferView::Instance());
    EXPECT_EQ(data().starterPackStartedTime.Time(), reminded.Time()) << "a new window";
    EXPECT_EQ(Text(SpecialOfferView::Instance(), "Panel/Time/Text"),
              OfferCountdown::Text(reminded.AddHours(24), game()->Now()));
    EXPECT_TRUE(SpecialOfferController::IsStarterPackAvailable()) << "the shop row is back";
    // Two times are kept apart here: starterPackStartedTime moves with the new window, while
    // ftueOfferEndTime stays at the first one's end.
    EXPECT_EQ(data().ftueOfferEndTime.Time(), firstEnd.Time())
        << "the loop offers still count from the first";
    TapOn(SpecialOfferView::Instance(), "Panel/Close");

    // A reminder came up a moment ago in the same state, so the purchase alone is what stops it
    // now.
    data().starterPackBought = true;
    special->OnGameTryRemindStarterPack();
    StepSeconds(0.6);
    EXPECT_NE(Top(), SpecialOfferView::Instance()) << "bought: no reminder";
}

// A reminder that comes before any first showing (its step was missed) is the first showing.
TEST_F(OffersTest, AReminderBeforeTheFirstShowingStartsWhatTheFirstShowingStarts) {
    ASSERT_FALSE(data().starterPackInited);
    SpecialOfferController::Instance()->OnGameTryRemindStarterPack();
    StepSeconds(0.6);
    ASSERT_EQ(Top(), SpecialOfferView::Instance());
    EXPECT_EQ(Text(SpecialOfferView::Instance(), "Panel/Time/Text"), "24 : 00 : 00");
    EXPECT_EQ(data().starterPackStartedTime.Time(), game()->Now().Time());
    EXPECT_EQ(data().ftueOfferEndTime.Time(), game()->Now().Time() + 24 * 3600);
    EXPECT_EQ(data().loyalPackTriggerDayCount, 7);
    EXPECT_TRUE(HasLog("init starter pack"));
}

TEST_F(OffersTest, TheSpendTierFollowsThePurchasesOfTheLastThirtyDays) {
    SpendingProfileBase* profile = SpendingProfileBase::Instance();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetProfileTierSegment(), 2) << "nothing spent: Freeloader";
    const MyDate bought = MyDate(2024, 3, 15, false).AddHours(13);
    engine::Clock::SetUnixSeconds(bought.Time());
    // The second argument marks a non-consumable, which matters twice below: it is recorded once,
    // and its record outlives the thirty days.
    profile->SubmitBoughtAPackage("com.tiluna.play.coin001", false);  // 1.99
    EXPECT_NEAR(profile->PurchasedMoney(), 1.99f, 1e-4f);
    EXPECT_EQ(profile->GetProfileTier()->tierName, "Minnow");
    profile->SubmitBoughtAPackage("com.tiluna.play.removeads001", true);
    profile->SubmitBoughtAPackage("com.tiluna.play.removeads001", true);
    EXPECT_EQ(data().spendingProfile.spendingItems.size(), 2u) << "a non-consumable is recorded once";
    // 1.99 + 3.99 = 5.98, as the second removeads001 left no record; that sum lifts the player
    // from Minnow to Dolphin, segment 3.
    EXPECT_EQ(profile->GetSummarizeString(),
              "15/03/2024 13h, coin001, Price: 1.99\n15/03/2024 13h, removeads001, Price: 3.99\n"
              "Sum: 5.98\nType: Dolphin\ntier segment: 3");
    // Thirty calendar days later (across the change to summer time) the purchases still count; a
    // second later neither counts, and the consumable is gone.
    engine::Clock::SetUnixSeconds(bought.AddDays(30).Time());
    EXPECT_NEAR(profile->PurchasedMoney(), 5.98f, 1e-4f);
    EXPECT_EQ(data().spendingProfile.spendingItems.size(), 2u);
    engine::Clock::Advance(std::chrono::seconds(1));
    // The record of the non-consumable stays but its price no longer counts, so the sum is exactly
    // 0 and not 3.99.
    EXPECT_EQ(profile->PurchasedMoney(), 0.0f);
    EXPECT_EQ(data().spendingProfile.spendingItems.size(), 1u) << "old consumables go, non-consumables stay";
    profile->applyJson(
        R"({"tiers":[{"tierName":"All","tierSegment":5,"excludedLowSpend":-1,"includedHighSpend":100}]})",
        false);
    EXPECT_EQ(profile->GetProfileTierSegment(), 5);
    EXPECT_EQ(profile->TierConfig().tiers[0].ToString(), "All, -1<A<=100, tier segment: 5");
}

TEST_F(OffersTest, TheOneTimeOfferShowsItsPackageAndAsksBeforeItIsGivenUp) {
    OneTimeOffersBase::Instance()->TriggerPopUp(39);
    OffersController::Instance()->OnGameShowOneTimeOffer();
    StepSeconds(0.6);
    const OneTimeOfferView* offer = OneTimeOfferView::Instance();
    ASSERT_EQ(Top(), offer);
    EXPECT_EQ(Text(offer, "Panel/Buy/Label"), "$ 0.99");
    EXPECT_EQ(Text(offer, "Panel/Bonus/Text"), "350%");
    const std::vector<std::pair<std::string, std::string>> amounts = {
        {"Coin", "900"}, {"Hint", "2"}, {"Mega", "1"}, {"Touch", "0"}};
    for (const auto& [item, amount] : amounts)
        EXPECT_EQ(Text(offer, "Panel/Items/" + item + "/Amount"), amount) << item;

    // Close on the offer does not close it but opens the question above it. Cancel returns to the
    // offer, and Sure closes both views.
    TapOn(offer, "Panel/Close");
    ASSERT_EQ(Top(), CloseOneTimeConfirmView::Instance());
    EXPECT_TRUE(offer->sceneObject()->activeInHierarchy()) << "the offer stays open below";
    TapOn(CloseOneTimeConfirmView::Instance(), "Panel/Buttons/Cancel");
    ASSERT_EQ(Top(), offer) << "kept";
    TapOn(offer, "Panel/Buy");
    EXPECT_TRUE(HasLog("[Shop] FetchedAll false, stop buying item!"));
    EXPECT_EQ(Top(), offer) << "a refused purchase leaves the pop-up open";
    TapOn(offer, "Panel/Close");
    TapOn(CloseOneTimeConfirmView::Instance(), "Panel/Buttons/Sure");
    EXPECT_FALSE(offer->sceneObject()->activeInHierarchy()) << "given up for good";
    EXPECT_FALSE(CloseOneTimeConfirmView::Instance()->sceneObject()->activeInHierarchy());
}

TEST_F(OffersTest, TheLoopOfferPopUpCountsItsSaleDown) {
    ArmTheFirstLoopOffer();
    OffersController::Instance()->OnGameShowLoopOffer();
    StepSeconds(0.6);
    const LoopOfferView* loop = LoopOfferView::Instance();
    ASSERT_EQ(Top(), loop);
    EXPECT_EQ(Text(loop, "Panel/Buy/Label"), "$1.99") << "looptier2_1";
    EXPECT_EQ(Text(loop, "Panel/Bonus/Text"), "250%");
    EXPECT_EQ(Text(loop, "Panel/Items/Coin/Amount"), "1400");
    EXPECT_TRUE(Part(loop, "Panel/Items/Hint")->activeSelf());
    // The coin row has a place of its own when the offer holds hints as well, which the active
    // hint row confirms here.
    EXPECT_FLOAT_EQ(Part(loop, "Panel/Items/Coin")->rectTransform()->anchoredPosition().y,
                    LoopOfferView::kCoinYWithHints);
    EXPECT_EQ(Text(loop, "Panel/Time/Text"), "2D 0Hrs");
    // 47 of the 48 hours leave one. With 48 hours left the label gives days and hours, with one
    // left it gives hours, minutes and seconds.
    HoursLater(47);
    StepFrames(1);
    EXPECT_EQ(Text(loop, "Panel/Time/Text"), "1 : 00 : 00");
    EXPECT_EQ(Top(), loop) << "nothing closes it when the sale ends";
    // 49 hours after the trigger the sale has been over for one, and the label stays at zero
    // instead of going negative.
    HoursLater(2);
    StepFrames(1);
    EXPECT_EQ(Text(loop, "Panel/Time/Text"), "0 : 00 : 00") << "the countdown stops at 0";
    TapOn(loop, "Panel/Buy");
    EXPECT_TRUE(HasLog("[LoopOffer] The loop offer's sale is over, not buying"));
    EXPECT_FALSE(HasLog("[Shop] FetchedAll false")) << "the purchase was not even asked for";
    TapOn(loop, "Panel/Close");
    EXPECT_FALSE(loop->sceneObject()->activeInHierarchy());
}

// Every button of the offer pop-ups is click-tracked as "btn_" + its screen + "_" + its
// name, and each tap reaches its screen's operation.
TEST_F(OffersTest, EveryOfferButtonIsTrackedUnderItsScreenAndName) {
    OneTimeOffersBase::Instance()->TriggerPopUp(39);
    OffersController::Instance()->OnGameShowOneTimeOffer();
    StepSeconds(0.6);
    const OneTimeOfferView* once = OneTimeOfferView::Instance();
    const CloseOneTimeConfirmView* confirm = CloseOneTimeConfirmView::Instance();
    TapOn(once, "Panel/Buy");
    TapOn(once, "Panel/Close");
    // The question's own close button acts like Cancel: the offer is on top again, and its close
    // button can be tapped once more.
    TapOn(confirm, "Panel/Close");
    ASSERT_EQ(Top(), once);
    TapOn(once, "Panel/Close");
    TapOn(confirm, "Panel/Buttons/Cancel");
    ASSERT_EQ(Top(), once);
    TapOn(once, "Panel/Close");
    TapOn(confirm, "Panel/Buttons/Sure");
    ASSERT_FALSE(once->sceneObject()->activeInHierarchy());

    // The loop offer must be on sale, because Buy asks the shop only then; the count of three
    // below depends on it.
    ArmTheFirstLoopOffer();
    OffersController::Instance()->OnGameShowLoopOffer();
    StepSeconds(0.6);
    TapOn(LoopOfferView::Instance(), "Panel/Buy");
    TapOn(LoopOfferView::Instance(), "Panel/Close");
    ASSERT_FALSE(LoopOfferView::Instance()->sceneObject()->activeInHierarchy());

    data().starterPackInited = true;
    SpecialOfferController::Instance()->OnGameShowLoyalPack();
    StepSeconds(0.6);
    TapOn(SpecialOfferView::Instance(), "Panel/Buy");
    TapOn(SpecialOfferView::Instance(), "Panel/Close");
    ASSERT_FALSE(SpecialOfferView::Instance()->sceneObject()->activeInHierarchy());

    StepSeconds(1);

    EXPECT_EQ(CountLog("[Shop] FetchedAll false, stop buying item!"), 3) << "each buy button asked the shop";
    // One entry for each of the eleven taps, in their order. The Buy of the special offer is
    // tracked as buy_special_offer, so the tracked name is not always that of the tapped object.
    EXPECT_EQ(ButtonEvents(), (std::vector<std::string>{
                                  "btn_OneTimeOffer_buy",
                                  "btn_OneTimeOffer_close",
                                  "btn_CloseOneTimeConfirm_close",
                                  "btn_OneTimeOffer_close",
                                  "btn_CloseOneTimeConfirm_cancel",
                                  "btn_OneTimeOffer_close",
                                  "btn_CloseOneTimeConfirm_sure",
                                  "btn_LoopOffer_buy",
                                  "btn_LoopOffer_close",
                                  "btn_SpecialOffer_buy_special_offer",
                                  "btn_SpecialOffer_close",
                              }));
}

// The shop's back button is not covered by the coin bar, which stays shown with the shop: a tap on
// it leaves the shop instead of opening it again.
TEST_F(OffersTest, TheShopsBackButtonTakesATapAndLeavesTheShop) {
    const UIView* before = Top();
    ShopController::Instance()->OnGameShop();
    StepSeconds(0.6);
    ASSERT_EQ(Top(), ShopView::Instance());
    TapOn(ShopView::Instance(), "Top/Close");
    StepSeconds(1);
    EXPECT_EQ(Top(), before);
    EXPECT_EQ(ButtonEvents(), std::vector<std::string>{"btn_Shop_close"});
}

// A tier configuration from title data that has no tier is not applied (and, from the backend, not
// cached: the lookup's check refuses it).
TEST_F(GameSceneTest, ASpendingConfigurationWithoutTiersKeepsTheDefaults) {
    // Written before StartGame, which is why this test uses GameSceneTest: OffersTest would have
    // started the game already.
    WriteTitleDataCache("android_spending_config", R"({"tiers":[]})");
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    SpendingProfileBase* profile = SpendingProfileBase::Instance();
    EXPECT_EQ(profile->TierConfig().tiers.size(), 4u) << "the defaults";
    EXPECT_EQ(profile->GetProfileTypeString(), "Freeloader");
    EXPECT_EQ(CountLog("[Spending Profile] tierConfig refused"), 1);
    EXPECT_FALSE(HasLog("[Spending Profile] Applying tierConfig from"));
    EXPECT_FALSE(SpendingProfileBase::VerifyTierConfig("not json"));
    EXPECT_FALSE(SpendingProfileBase::VerifyTierConfig(R"({"tiers":"none"})"));
    // A tier with nothing but a name passes: the check wants a list with an entry in it, and does
    // not insist on the spending bounds.
    EXPECT_TRUE(SpendingProfileBase::VerifyTierConfig(R"({"tiers":[{"tierName":"A"}]})"));
}

TEST(HolidayAmountTest, AmountTextsReadKeyByKey) {
    struct Case {
        std::string text;
        int32_t coin, hint, touch, mega;
        bool removeAds;
    };
    // Pairs of key and number, divided by commas, with or without a space. An unknown key is
    // skipped and a value that is missing or not a number counts as nothing, while the rest is
    // still read: "coin:ten, normalHint, megaHint:2" gives only megaHint 2. Removing ads needs a
    // number above zero, so 0, -2 and a bare key leave it false.
    const std::vector<Case> cases = {
        {"coin: 100, normalHint: 2", 100, 2, 0, 0, false},
        {"pickHint:3,megaHint:1,unknown:7", 0, 0, 3, 1, false},
        {"coin:500, removeads:0", 500, 0, 0, 0, false},
        {"removeads:1", 0, 0, 0, 0, true},
        {"removeads:-2, removeads", 0, 0, 0, 0, false},
        {"coin:ten, normalHint, megaHint:2", 0, 0, 0, 2, false},
        {"", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const TilunaAmountData amount = TLHolidayOffers::CustomStringToTLAmountData(c.text);
        EXPECT_EQ(amount.coin, c.coin) << c.text;
        EXPECT_EQ(amount.normalHint, c.hint) << c.text;
        EXPECT_EQ(amount.magicTouch, c.touch) << c.text;
        EXPECT_EQ(amount.megaHint, c.mega) << c.text;
        EXPECT_EQ(amount.removeads, c.removeAds) << c.text;
    }
    EXPECT_EQ(TLHolidayOffers::CustomStringToTLAmountData("coin:500,removeads:1").ToString(),
              "coin: 500, removeads");
    EXPECT_EQ(TilunaAmountData().ToString(), "");
}

TEST_F(HolidayOffersTest, AScheduleInTimeWithItsArtPopsUpOnceAfterTheFirstLoopOffer) {
    OfferWithArt("holidaysale", "com.tiluna.play.holidaysale");
    // The second schedule has a day that is not a number; it is left out by itself and does not
    // take the first one with it.
    holiday()->ApplySchedulesJson(R"({"enable":true,"schedules":[)" +
                                      Schedule("holidaysale", "2024/3/13", "2024/3/26") + "," +
                                      Schedule("broken", "2024/3/x", "2024/3/26") + "]}",
                                  true);
    EXPECT_TRUE(HasLog("[Holiday] Schedule left out, its dates do not read: broken"));
    EXPECT_FALSE(holiday()->CanTriggerAnyPopUp()) << "its art is not loaded yet";
    ASSERT_TRUE(WaitForArt("holidaysale"));
    // The folder is written again with no files only to get its link, whose cacheName is the
    // directory the art was downloaded to.
    const std::string cache = ArtFolderLink::Parse(WriteArtFolder("holidaysale", {}))->cacheName;
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "HolidayOfferCache" / cache / "popup_timeTag.png"));
    EXPECT_FALSE(holiday()->CanTriggerAnyPopUp()) << "not before the first loop offer";
    EXPECT_TRUE(HasLog("[Holiday] No trigger"));

    ArmTheFirstLoopOffer();
    // A schedule's id joins the offer id and both dates as dd/MM/yyyy with nothing between them,
    // so two schedules of one offer still differ.
    const std::string id = "holidaysale13/03/202426/03/2024";
    ASSERT_EQ(holiday()->GetScheduleIdsAvailablesForPopUp(), std::vector<std::string>{id});
    EXPECT_TRUE(holiday()->GetScheduleIdsAvailablesForShop().empty()) << "the shop waits for the pop-up";
    holiday()->OnGameTriggerPopUps();
    StepSeconds(0.6);
    const TLHolidayOffersView* view = TLHolidayOffersView::Instance();
    ASSERT_EQ(Top(), view);
    EXPECT_TRUE(Part(view, "PopUp1")->activeSelf());
    EXPECT_FALSE(Part(view, "PopUp2")->activeSelf());
    EXPECT_EQ(Text(view, "PopUp1/Coin/Text"), "100");
    EXPECT_TRUE(Part(view, "PopUp1/Items/Hint")->activeSelf());
    EXPECT_FALSE(Part(view, "PopUp1/Items/Mega")->activeSelf()) << "no mega hints in the offer";
    EXPECT_EQ(Text(view, "PopUp1/Buy/Label"), "Now $ 4.99");
    EXPECT_EQ(Text(view, "PopUp1/Bonus/Text"), "x2");
    EXPECT_FLOAT_EQ(Part(view, "PopUp1/Bonus/Text")->transform()->localScale().x, 1.15f) << "a short factor";
    // 10 days 12 hours before 26 March 00:00 is midday on 15 March, which lies inside the schedule
    // that began on the 13th.
    EXPECT_EQ(Text(view, "PopUp1/Time"), "10D 12Hrs") << "up to local midnight starting 26 March";
    EXPECT_NE(RecordFileText().find(id + "|false"), std::string::npos) << "recorded as shown and saved";

    // Showing the pop-up has two effects: it cannot trigger again, and the shop row it held back
    // is now available.
    EXPECT_FALSE(holiday()->CanTriggerAnyPopUp()) << "once";
    EXPECT_EQ(holiday()->GetScheduleIdsAvailablesForShop(), std::vector<std::string>{id});
    EXPECT_EQ(holiday()->GetNullableFirstEndDate()->Time(), MyDate(2024, 3, 26, false).Time());
    TapOn(view, "PopUp1/Close");
    EXPECT_FALSE(view->sceneObject()->activeInHierarchy()) << "its only pop-up closed the view";

    // On its end day it is off, and the next pass drops its entry.
    engine::Clock::SetUnixSeconds(MyDate(2024, 3, 26, false).Time());
    EXPECT_TRUE(holiday()->GetScheduleIdsAvailablesForShop().empty());
    holiday()->ApplySchedulesJson(
        R"({"schedules":[)" + Schedule("holidaysale", "2024/3/13", "2024/3/26") + "]}", false);
    EXPECT_FALSE(data().holidayOfferData.schedulesShown.ContainsKey(id));
}

// A pop-up left open past the schedule's end shows 0 and sells nothing; a bought schedule stays bought
// while its end has not come, even when the clock is set back before its start.
TEST_F(HolidayOffersTest, AnEndedPopUpDoesNotSellAndABoughtScheduleIsNotSoldAgain) {
    // The loop offer is armed first, since no holiday pop-up triggers before it has been shown.
    ArmTheFirstLoopOffer();
    OfferWithArt("holidaysale", "com.tiluna.play.holidaysale");
    const std::string document =
        R"({"schedules":[)" + Schedule("holidaysale", "2024/3/13", "2024/3/26") + "]}";
    holiday()->ApplySchedulesJson(document, true);
    ASSERT_TRUE(WaitForArt("holidaysale"));
    const std::string id = "holidaysale13/03/202426/03/2024";
    holiday()->OnGameTriggerPopUps();
    StepSeconds(0.6);
    const TLHolidayOffersView* view = TLHolidayOffersView::Instance();
    ASSERT_EQ(Top(), view);
    const int32_t end = MyDate(2024, 3, 26, false).Time();
    engine::Clock::SetUnixSeconds(end + 5);
    StepFrames(1);
    EXPECT_EQ(Text(view, "PopUp1/Time"), "0 : 00 : 00");
    // The view is still open, so the button can be tapped; the sale's end is checked at the tap,
    // before the shop is asked.
    TapOn(view, "PopUp1/Buy");
    EXPECT_TRUE(HasLog("[Holiday] Not on sale any more: " + id));
    EXPECT_FALSE(HasLog("[Shop] FetchedAll false")) << "no purchase asked for";

    // The same open pop-up an hour before the end: the tap now reaches the shop, so the refusal
    // came from the clock alone and left no mark.
    engine::Clock::SetUnixSeconds(end - 3600);
    TapOn(view, "PopUp1/Buy");
    EXPECT_TRUE(HasLog("[Shop] FetchedAll false")) << "on sale again inside its days";
    // Called directly in place of a purchase, which cannot go through while the store's list has
    // not been fetched.
    holiday()->OfferJustBought("com.tiluna.play.holidaysale");
    ASSERT_TRUE(holiday()->IsScheduleIdBought(id));

    // 1 March is before the start on the 13th. Applying the schedules drops entries that have
    // ended, and this one has not, so the purchase is kept.
    engine::Clock::SetUnixSeconds(MyDate(2024, 3, 1, false).Time());
    holiday()->ApplySchedulesJson(document, false);
    EXPECT_TRUE(holiday()->IsScheduleIdBought(id)) << "kept before its start";
    engine::Clock::SetUnixSeconds(MyDate(2024, 3, 20, false).Time());
    EXPECT_TRUE(holiday()->GetScheduleIdsAvailablesForPopUp().empty()) << "no second pop-up";
    EXPECT_TRUE(holiday()->GetScheduleIdsAvailablesForShop().empty()) << "no row";
    engine::Clock::SetUnixSeconds(end);
    holiday()->ApplySchedulesJson(document, false);
    EXPECT_FALSE(data().holidayOfferData.schedulesShown.ContainsKey(id)) << "dropped once it has ended";
}

TEST_F(HolidayOffersTest, TwoOffersShareThePopUpAndTheOtherMovesToTheMiddle) {
    ArmTheFirstLoopOffer();
    OfferWithArt("holidaysale", "com.tiluna.play.holidaysale", 1.5f);
    OfferWithArt("stpatrickdeal", "com.tiluna.play.stpatrickdeal");
    // Two schedules of one offer prepare its art once; the third in time waits for a later level.
    holiday()->ApplySchedulesJson(R"({"schedules":[)" + Schedule("holidaysale", "2024/3/13", "2024/3/26") +
                                      "," + Schedule("stpatrickdeal", "2024/3/14", "2024/3/18") + "," +
                                      Schedule("holidaysale", "2024/3/15", "2024/3/17") + "]}",
                                  true);
    EXPECT_EQ(CountLog("[Holiday] offer_holidaysale..."), 1);
    ASSERT_TRUE(WaitForArt("holidaysale") && WaitForArt("stpatrickdeal"));
    const std::vector<std::string> first = holiday()->GetScheduleIdsAvailablesForPopUp();
    // Three schedules are in time on 15 March, but the view has room for two pop-ups.
    ASSERT_EQ(first.size(), 2u);
    holiday()->OnGameTriggerPopUps();
    StepSeconds(0.6);
    const TLHolidayOffersView* view = TLHolidayOffersView::Instance();
    EXPECT_FLOAT_EQ(Part(view, "PopUp1")->rectTransform()->anchoredPosition().y, 460);
    EXPECT_FLOAT_EQ(Part(view, "PopUp2")->rectTransform()->anchoredPosition().y, -460);
    EXPECT_EQ(Text(view, "PopUp1/Bonus/Text"), "x1.5");
    EXPECT_FLOAT_EQ(Part(view, "PopUp1/Bonus/Text")->transform()->localScale().x, 1.0f);

    // The remaining offer moves from -460 to 0, and closing that one too closes the view.
    TapOn(view, "PopUp1/Close");
    EXPECT_FALSE(Part(view, "PopUp1")->activeSelf());
    EXPECT_FLOAT_EQ(Part(view, "PopUp2")->rectTransform()->anchoredPosition().y, 0) << "centred";
    EXPECT_EQ(Top(), view);
    TapOn(view, "PopUp2/Close");
    EXPECT_FALSE(view->sceneObject()->activeInHierarchy());
    // The third schedule names an offer already shown, yet its dates give it another id, so it is
    // still waiting.
    EXPECT_EQ(holiday()->GetScheduleIdsAvailablesForPopUp(),
              std::vector<std::string>{"holidaysale15/03/202417/03/2024"});
}

}  // namespace
