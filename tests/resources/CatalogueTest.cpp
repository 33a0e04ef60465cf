/*
 * Loads the shop catalogue into Package records keyed by product id and checks both its shape and
 * its economy. ReadCatalogue validates fields while it copies them, and the tests then compare
 * packages through one common measure, the worth in coins per dollar. Offers and bundles are
 * judged against the plain coin pack nearest in price, so changing a plain pack's price or
 * contents can make the checks on other packages fail.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <regex>

using namespace resources_test;

namespace {

const std::string kPrefix = "com.tiluna.play.";

// One catalogue entry reduced to what the tests compare. The type starts at -1, which matches
// neither of the values the tests accept, 0 and 1.
struct Package {
    std::string id, category;
    int type = -1;
    double price = 0;
    int coin = 0, normalHint = 0, magicTouch = 0, megaHint = 0;
    bool removeads = false;

    // Coins a purchase is worth, boosters at their in-game prices.
    double Value() const { return coin + 120.0 * normalHint + 180.0 * magicTouch + 360.0 * megaHint; }
    // 100 coins and one normalHint at a price of 2 are worth 220 coins, or 110 per dollar. The
    // price has to be above zero for this to mean anything.
    double PerDollar() const { return Value() / price; }
};

std::map<std::string, Package> ReadCatalogue() {
    nlohmann::json doc = ReadJson(ResourcePath("iap_packages.json"));
    std::map<std::string, Package> packages;
    EXPECT_TRUE(doc.is_object() && doc.size() == 1 && doc["packages"].is_array());
    const std::set<std::string> fields = {"productName",    "productId", "type",      "category",
                                          "storePlacement", "price",     "bonusRate", "amountData"};
    const std::set<std::string> amountFields = {"coin", "normalHint", "magicTouch", "megaHint", "removeads"};
    for (const auto& p : doc.value("packages", nlohmann::json::array())) {
        // Fields are checked in both directions: nothing unknown here, nothing absent in the loop
        // below.
        for (const auto& [key, value] : p.items()) EXPECT_TRUE(fields.count(key)) << "unknown field " << key;
        for (const std::string& f : fields)
            EXPECT_TRUE(p.contains(f)) << p.value("productId", "?") << " lacks " << f;
        // Leaves before the lookups below, since indexing a const JSON object with an absent key
        // is undefined. HasFailure covers the whole running test, so any earlier failure also ends
        // the reading and the caller gets only the packages stored so far.
        if (::testing::Test::HasFailure()) return packages;
        Package pkg;
        pkg.id = p["productId"].get<std::string>();
        pkg.category = p["category"].get<std::string>();
        pkg.type = p["type"].get<int>();
        EXPECT_TRUE(p["productName"].is_string() && p["storePlacement"].is_string() &&
                    p["bonusRate"].is_number());
        std::string price = p["price"].get<std::string>();
        // Prices are strings with exactly two decimals: "4.99" passes, "4.9" and "5" don't.
        EXPECT_TRUE(std::regex_match(price, std::regex("[0-9]+\\.[0-9]{2}"))) << pkg.id << " price " << price;
        pkg.price = std::stod(price);
        const auto& amount = p["amountData"];
        EXPECT_TRUE(amount.is_object()) << pkg.id;
        for (const auto& [key, value] : amount.items())
            EXPECT_TRUE(amountFields.count(key)) << pkg.id << ": " << key;
        // An amount left out counts as zero, so an entry need list only what it grants.
        pkg.coin = amount.value("coin", 0);
        pkg.normalHint = amount.value("normalHint", 0);
        pkg.magicTouch = amount.value("magicTouch", 0);
        pkg.megaHint = amount.value("megaHint", 0);
        pkg.removeads = amount.value("removeads", false);
        // emplace keeps the first package under an id, so a duplicate is reported and its data
        // dropped.
        EXPECT_TRUE(packages.emplace(pkg.id, pkg).second) << pkg.id << " listed twice";
    }
    return packages;
}

// Eleven fixed names plus five for each of the segments 2 to 5 make 31 ids. The prefix is added at
// the end, so the names above are written without it.
std::vector<std::string> NamedProductIds() {
    std::vector<std::string> ids = {"removeads001",  "bundle001",   "bundle002", "bundle003",
                                    "bundle004",     "bundle005",   "piggy",     "holidaysale",
                                    "stpatrickdeal", "starterpack", "loyalpack"};
    for (int segment = 2; segment <= 5; ++segment) {
        for (int i = 1; i <= 3; ++i)
            ids.push_back("looptier" + std::to_string(segment) + "_" + std::to_string(i));
        for (int i = 1; i <= 2; ++i)
            ids.push_back("1timetier" + std::to_string(segment) + "_" + std::to_string(i));
    }
    for (std::string& id : ids) id = kPrefix + id;
    return ids;
}

// Coins per dollar of the plain pack whose price is nearest.
double PlainRateNear(const std::map<std::string, Package>& packages, double price) {
    // Points into the caller's map, which outlives the call. The strict comparison keeps the first
    // pack in id order when two are equally near, and without any plain pack the rate is 0.
    const Package* nearest = nullptr;
    for (const auto& [id, p] : packages)
        if (p.category == "coins" &&
            (!nearest || std::abs(p.price - price) < std::abs(nearest->price - price)))
            nearest = &p;
    return nearest ? nearest->PerDollar() : 0;
}

}  // namespace

TEST(Catalogue, HoldsEveryProductTheGameNamesInTheCatalogueShape) {
    auto packages = ReadCatalogue();
    for (const std::string& id : NamedProductIds()) EXPECT_TRUE(packages.count(id)) << id;
    for (const auto& [id, p] : packages) {
        EXPECT_EQ(id.rfind(kPrefix, 0), 0u) << id;
        EXPECT_GT(p.price, 0) << id;
        bool isRemoveAds = id == kPrefix + "removeads001";
        EXPECT_EQ(p.type, isRemoveAds ? 1 : 0) << id << ": only remove ads is owned for good";
        EXPECT_EQ(p.removeads, isRemoveAds) << id;
        // These two are exempt because they may grant no coins at all.
        if (!isRemoveAds && id != kPrefix + "piggy") {
            EXPECT_GT(p.coin, 0) << id;
        }
    }
}

TEST(Catalogue, BiggerPacksAndOffersGiveMoreForTheMoney) {
    auto packages = ReadCatalogue();
    std::vector<Package> coins, bundles;
    for (const auto& [id, p] : packages) {
        if (p.category == "coins") coins.push_back(p);
        if (p.category == "bundle") bundles.push_back(p);
    }
    ASSERT_GE(coins.size(), 4u);
    ASSERT_EQ(bundles.size(), 5u);
    for (auto* list : {&coins, &bundles}) {
        // Ordering by price lets each pack be compared with its cheaper neighbour alone. Worth
        // must rise strictly in both lists, but the rate per dollar has to rise only for coin
        // packs.
        std::sort(list->begin(), list->end(), [](auto& a, auto& b) { return a.price < b.price; });
        for (size_t i = 1; i < list->size(); ++i) {
            EXPECT_GT((*list)[i].Value(), (*list)[i - 1].Value()) << (*list)[i].id;
            if (list == &coins) {
                EXPECT_GT((*list)[i].PerDollar(), (*list)[i - 1].PerDollar()) << (*list)[i].id;
            }
        }
    }
    // If the nearest plain pack gives 500 coins per dollar, a bundle must give more than 600, with
    // its boosters counted at their coin worth. The offers below need more than 750.
    for (const Package& b : bundles) EXPECT_GT(b.PerDollar(), PlainRateNear(packages, b.price) * 1.2) << b.id;
    for (const auto& [id, p] : packages) {
        if (p.category == "loop_offer" || p.category == "one_time_offer" || p.category == "special_offer" ||
            p.category == "holiday") {
            EXPECT_GT(p.PerDollar(), PlainRateNear(packages, p.price) * 1.5) << id;
        }
    }
}

// The loop-offer and one-time-offer pop-ups show a bonus figure that the game fixes per package
// ("250%"): the package's coins must give the plain packs' rate raised by that figure. The loop offer's
// pop-up and shop row show only coins and hints, so a loop package grants nothing else.
TEST(Catalogue, OfferPackagesGiveTheBonusTheirPopUpsShow) {
    auto packages = ReadCatalogue();
    struct Offer {
        std::string suffix;
        int bonus;  // percent, as the pop-up shows it
        bool loop;
    };
    const std::vector<Offer> offers = {
        {"looptier2_1", 250, true},   {"looptier2_2", 270, true},   {"looptier2_3", 300, true},
        {"looptier3_1", 210, true},   {"looptier3_2", 230, true},   {"looptier3_3", 250, true},
        {"looptier4_1", 200, true},   {"looptier4_2", 210, true},   {"looptier4_3", 240, true},
        {"looptier5_1", 170, true},   {"looptier5_2", 190, true},   {"looptier5_3", 200, true},
        {"1timetier2_1", 350, false}, {"1timetier2_2", 350, false}, {"1timetier3_1", 300, false},
        {"1timetier3_2", 300, false}, {"1timetier4_1", 250, false}, {"1timetier4_2", 250, false},
        {"1timetier5_1", 250, false}, {"1timetier5_2", 250, false},
    };
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.suffix);
        auto it = packages.find(kPrefix + offer.suffix);
        ASSERT_NE(it, packages.end());
        const Package& p = it->second;
        // A bonus of 250% means 3.5 times the plain rate. With the 10% tolerance below, a ratio
        // from 3.15 to 3.85 passes.
        const double shown = 1 + offer.bonus / 100.0;
        // Counts only the offer's coins, unlike PerDollar, so boosters in the package can't make
        // up for missing coins.
        const double given = p.coin / p.price / PlainRateNear(packages, p.price);
        EXPECT_NEAR(given, shown, shown * 0.1) << p.coin << " coins for $" << p.price;
        if (offer.loop) {
            EXPECT_EQ(p.magicTouch, 0) << "not shown by the loop offer";
            EXPECT_EQ(p.megaHint, 0) << "not shown by the loop offer";
        }
    }
}
