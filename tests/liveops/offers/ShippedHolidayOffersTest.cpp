/*
 * Checks the holiday offers as they ship, reading the schedules, offers and pictures under the
 * resources folder instead of made-up test data. The first test works on the data alone: ten years
 * of schedules, then each offer against the product catalogue and its art. The other two start the
 * game through StartOn on a chosen date, then move the engine clock or start a level and look at
 * which offer comes up. Windows are half-open: the start second lies inside, the end date outside.
 * An edit to the shipped data can therefore fail these tests with no code touched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/core/WordsManager.h"
#include "liveops/events/ArtFolderLink.h"
#include "liveops/offers/HolidayOffersJson.h"
#include "liveops/offers/IAPPackage.h"
#include "liveops/offers/TLHolidayOffers.h"
#include "liveops/offers/TLHolidayOffersView.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/json/Json.h"
#include "platform/render/Texture.h"
#include "platform/sdk/LocalBackend.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextGraphic.h"
#include "support/GameSceneTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

namespace fs = std::filesystem;

// The key "offer_easter" reads titledata/offer_easter.json, byte for byte. A file that can't be
// opened gives an empty string, because the iterators then meet the end at once.
std::string shippedValue(const std::string& key) {
    std::ifstream in(engine::Resources::FullPath("titledata/" + key + ".json"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The offerId does three jobs: it picks the schedules, completes the "offer_" title data key and
// names the art folder under holiday_offers.
struct Holiday {
    const char* offerId;
    int month, day;  // the holiday itself, in 2030
};

// The holidays of 2030 (Easter Sunday 21 April, Thanksgiving 28 November); New Year's window begins in
// the year before.
const Holiday kHolidays2030[] = {{"newyear", 1, 1},    {"valentine", 2, 14}, {"stpatrick", 3, 17},
                                 {"easter", 4, 21},    {"halloween", 10, 31}, {"thanksgiving", 11, 28},
                                 {"christmas", 12, 25}};

// Easter Sunday and Thanksgiving move; the other holidays keep their dates.
const std::map<int, std::pair<int, int>> kEaster = {{2026, {4, 5}},  {2027, {3, 28}}, {2028, {4, 16}},
                                                    {2029, {4, 1}},  {2030, {4, 21}}, {2031, {4, 13}},
                                                    {2032, {3, 28}}, {2033, {4, 17}}, {2034, {4, 9}},
                                                    {2035, {3, 25}}};
// The fourth Thursday of November: in 2030 the Thursdays fall on 7, 14, 21 and 28, so 28. Both
// maps are read with at(), which throws for a year they lack, so covering more years means
// extending both.
const std::map<int, int> kThanksgivingDay = {{2026, 26}, {2027, 25}, {2028, 23}, {2029, 22}, {2030, 28},
                                             {2031, 27}, {2032, 25}, {2033, 24}, {2034, 23}, {2035, 22}};

class ShippedHolidayOffersTest : public GameSceneTest {
protected:
    // Parses the file anew at each call and returns the result by value; whoever keeps a pointer
    // to one of its schedules must keep the document too.
    HolidayOffersJson Schedules() const {
        return engine::json::FromText<HolidayOffersJson>(shippedValue("holiday_offers"));
    }
    // The game started at local noon of that day with the shipped title data, after its first loop offer.
    void StartOn(int year, int month, int day) {
        // The clock and the backend are set before StartGame, so the game already comes up on that
        // date.
        engine::Clock::SetUnixSeconds(MyDate(year, month, day, false).AddHours(12).Time());
        engine::sdk::SdkServices::Install(std::make_shared<engine::sdk::LocalBackend>());
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        // Set once home is reached, because it changes the player data of the running game.
        game()->PlayerData().loopOffersData.firstTriggered = true;
    }
    static TLHolidayOffers* holiday() { return TLHolidayOffers::Instance(); }
    static const UIView* Top() { return BaseUIManager::Base()->TopView(); }
};

// Every year from 2026 to 2035 has an offer around each common holiday, the windows never overlap,
// and each offer sells a product of the catalogue, granting what the catalogue says, with its art
// shipped inside the resources.
TEST_F(ShippedHolidayOffersTest, TheShippedSchedulesCoverEveryHolidayOfTheYearsWithOffersAndArt) {
    const HolidayOffersJson document = Schedules();
    // Counts the matches instead of stopping at the first, so that a gap (0) and a doubled window
    // (2) both differ from the 1 expected. Noon keeps the probe away from the midnight edges.
    const auto covered = [&](const std::string& offerId, const MyDate& day) {
        int found = 0;
        for (const HolidayOfferSchedule& entry : document.schedules)
            if (entry.offerId == offerId && entry.IsInTime(day.AddHours(12))) ++found;
        return found;
    };
    for (int year = 2026; year <= 2035; ++year) {
        // Thanksgiving stands here twice because its offer has to hold on the Friday too: in 2029
        // on both 22 and 23 November.
        const std::vector<std::pair<std::string, MyDate>> days = {
            {"newyear", MyDate(year, 1, 1, false)},
            {"valentine", MyDate(year, 2, 14, false)},
            {"stpatrick", MyDate(year, 3, 17, false)},
            {"easter", MyDate(year, kEaster.at(year).first, kEaster.at(year).second, false)},
            {"halloween", MyDate(year, 10, 31, false)},
            {"thanksgiving", MyDate(year, 11, kThanksgivingDay.at(year), false)},
            {"thanksgiving", MyDate(year, 11, kThanksgivingDay.at(year), false).AddDays(1)},  // Black Friday
            {"christmas", MyDate(year, 12, 25, false)},
        };
        for (const auto& [offerId, day] : days)
            EXPECT_EQ(covered(offerId, day), 1) << offerId << " " << day.ToString();
    }
    // Seven offers in each of ten years.
    EXPECT_EQ(document.schedules.size(), 70u);
    // Comparing neighbours is enough once the list is in date order. An end equal to the next
    // start passes, as the end date is already outside its window.
    for (size_t i = 1; i < document.schedules.size(); ++i)
        EXPECT_TRUE(document.schedules[i - 1].EndDate().IsSoonerOrEqual(document.schedules[i].StartDate()))
            << document.schedules[i].ScheduleId() << ": in date order, apart from the one before";

    for (const Holiday& h : kHolidays2030) {
        const auto offer =
            engine::json::FromText<HolidayOfferJson>(shippedValue(std::string("offer_") + h.offerId));
        // The catalogue answers with a pointer that is dereferenced below, hence the ASSERT; the
        // EXPECT checks let the loop go on to the other holidays.
        const IAPPackage* package = IAPPackageData::Catalogue().GetIAPPackage(offer.sku);
        ASSERT_NE(package, nullptr) << h.offerId << ": " << offer.sku;
        // Both amounts are turned into JSON text, so a mismatch prints the full contents of each
        // side.
        EXPECT_EQ(engine::json::ToText(TLHolidayOffers::CustomStringToTLAmountData(offer.amountString)),
                  engine::json::ToText(*TilunaIAPController_::GetAmountData(package)))
            << h.offerId << ": the pop-up shows and grants what the product is";
        EXPECT_GT(offer.bonus, 1) << h.offerId;
        const std::optional<ArtFolderLink> link = ArtFolderLink::Parse(offer.AssetFolder());
        ASSERT_TRUE(link) << h.offerId << ": " << offer.assetFolder;
        EXPECT_EQ(link->name, h.offerId);
        // One list of file names serves all the offers, so a picture added to it must be added to
        // each holiday's folder.
        for (const std::string& png : HolidayOffersAssets::Pngs())
            EXPECT_TRUE(fs::exists(engine::Resources::FullPath(std::string("holiday_offers/") + h.offerId + "/" +
                                                               png)))
                << h.offerId << "/" << png;
    }
}

// On each holiday the game offers that holiday's schedule, and nothing the day before its window or
// on its end day; the art comes from the shipped folders into the game's cache.
TEST_F(ShippedHolidayOffersTest, EachHolidayOffersItsOwnScheduleInsideItsWindowOnly) {
    StartOn(2029, 12, 1);  // every offer of 2030 lies ahead and gets its art prepared
    // All the art is awaited before the clock moves, since the loop below jumps from date to date
    // without running the game in between.
    for (const Holiday& h : kHolidays2030)
        ASSERT_TRUE(WaitUntil([&] { return holiday()->IsOfferDownloaded(h.offerId); }, 20)) << h.offerId;
    for (const Holiday& h : kHolidays2030) {
        // The entry points into this document, so the document has to live as long as the entry is
        // used.
        const HolidayOffersJson document = Schedules();
        const HolidayOfferSchedule* entry = nullptr;
        for (const HolidayOfferSchedule& e : document.schedules)
            if (e.offerId == h.offerId && e.IsInTime(MyDate(2030, h.month, h.day, false).AddHours(12)))
                entry = &e;
        ASSERT_NE(entry, nullptr) << h.offerId;
        const std::string id = entry->ScheduleId();
        engine::Clock::SetUnixSeconds(MyDate(2030, h.month, h.day, false).AddHours(12).Time());
        // Comparing the whole list also rules out a second offer on that day. No frame runs after
        // the clock is set, so the answer has to follow the clock by itself.
        EXPECT_EQ(holiday()->GetScheduleIdsAvailablesForPopUp(), std::vector<std::string>{id}) << h.offerId;
        // Three probes at the window's edges: the last second before it, its first second, and the
        // end date itself.
        engine::Clock::SetUnixSeconds(entry->StartDate().Time() - 1);
        EXPECT_TRUE(holiday()->GetScheduleIdsAvailablesForPopUp().empty()) << h.offerId << ": before";
        engine::Clock::SetUnixSeconds(entry->StartDate().Time());
        EXPECT_EQ(holiday()->GetScheduleIdsAvailablesForPopUp(), std::vector<std::string>{id}) << h.offerId;
        engine::Clock::SetUnixSeconds(entry->EndDate().Time());
        EXPECT_TRUE(holiday()->GetScheduleIdsAvailablesForPopUp().empty()) << h.offerId << ": its end day";
    }
}

// On Christmas Eve a level start shows the Christmas offer, built from its shipped art.
TEST_F(ShippedHolidayOffersTest, OnChristmasEveALevelStartShowsTheChristmasOffer) {
    StartOn(2027, 12, 24);
    ASSERT_TRUE(WaitUntil([&] { return holiday()->IsOfferDownloaded("christmas"); }, 20));
    // The words are awaited before the level starts, so that the start doesn't depend on how fast
    // they load.
    ASSERT_NE(WordsManager::Instance()->WaitForWords(std::chrono::seconds(10)), nullptr);
    game()->PlayerData().iLevel = 45;  // no tutorial step or one-time offer is due there
    PlayController::Instance()->OnGamePlay(45);
    // The view on top must be this very instance, not just one of its kind.
    ASSERT_TRUE(WaitUntil([&] { return Top() == TLHolidayOffersView::Instance(); }, 5));
    StepSeconds(0.6);
    const TLHolidayOffersView* view = TLHolidayOffersView::Instance();
    engine::SceneObject* popUp = view->sceneObject()->Find("PopUp1");
    ASSERT_NE(popUp, nullptr);
    // The view holds two layouts, and this offer is shown in the first one.
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_FALSE(view->sceneObject()->Find("PopUp2")->activeSelf());
    // Paths are relative to PopUp1, and each must lead to an object with a TextGraphic, as the
    // result is used unchecked.
    const auto text = [&](const std::string& path) {
        return popUp->Find(path)->GetComponent<engine::TextGraphic>()->text();
    };
    EXPECT_EQ(text("Buy/Label"), "Now $ 9.99");
    EXPECT_EQ(text("Bonus/Text"), "x3");
    EXPECT_EQ(text("Coin/Text"), "5200");
    EXPECT_EQ(text("Items/Mega/Text"), "2");
    const auto* board = popUp->Find("Board")->GetComponent<engine::RawImage>();
    ASSERT_NE(board->texture(), nullptr);
    EXPECT_EQ(board->texture()->width(), 880) << "the shipped picture, not the placeholder";
    // The key is the offer's id, start and end run together with the day first: christmas,
    // 20/12/2027, 27/12/2027. Next year's Christmas schedule thus gets a key of its own.
    EXPECT_TRUE(game()->PlayerData().holidayOfferData.schedulesShown.ContainsKey("christmas20/12/202727/12/2027"));
}

}  // namespace
