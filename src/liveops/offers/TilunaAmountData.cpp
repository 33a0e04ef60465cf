/*
 * Turns the granted amounts into one line of text, in the fixed order below, leaving out those
 * that are zero or negative.
 */
#include "liveops/offers/TilunaAmountData.h"

#include <utility>
#include <vector>

#include "foundation/ListUtils.h"

std::string TilunaAmountData::ToString() const {
    std::vector<std::string> parts;
    for (const auto& [name, amount] : {std::pair<const char*, int32_t>{"coin", coin},
                                       {"normalHint", normalHint},
                                       {"magicTouch", magicTouch},
                                       {"megaHint", megaHint}})
        if (amount > 0) parts.push_back(std::string(name) + ": " + std::to_string(amount));
    // The flag has no number, so only its name is added, after the amounts.
    if (removeads) parts.push_back("removeads");
    return ListUtils::ToOneLineString(parts, ", ");
}
