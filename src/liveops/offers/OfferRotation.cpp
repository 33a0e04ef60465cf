/*
 * Picks the next package of a segment and records it in the caller's shown lists, so the caller
 * must save those lists for the cycle to survive a restart.
 */
#include "liveops/offers/OfferRotation.h"

#include <algorithm>

#include "foundation/ListUtils.h"

std::string OfferRotation::Next(const std::vector<std::string>& packages, ListList<std::string>& shown,
                                int segment) {
    if (packages.empty() || segment < 0) return {};
    std::vector<std::string>& list = ListUtils::GetOrCreate(shown.lists, segment).list;
    auto remaining = std::find_if(packages.begin(), packages.end(), [&](const std::string& id) {
        return std::find(list.begin(), list.end(), id) == list.end();
    });
    // With packages A, B, C and all three shown, the list is emptied and A starts the new cycle,
    // leaving only A recorded.
    if (remaining == packages.end()) {
        list.clear();
        remaining = packages.begin();
    }
    list.push_back(*remaining);
    return *remaining;
}

std::string OfferRotation::ShortId(const std::string& packageId) {
    const size_t dot = packageId.rfind('.');
    return dot == std::string::npos ? packageId : packageId.substr(dot + 1);
}
