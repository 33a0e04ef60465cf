#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/ListList.h"

// The rotation of the loop and one-time offers: per tier segment, the packages in table order, each
// shown once before the segment's cycle starts over. `shown` keeps, per segment (list index), the
// packages of the current cycle.
class OfferRotation {
public:
    // The next package of the segment: the first of its list not yet shown in this cycle (a full cycle
    // starts over), appended to the shown list; "" for a segment without packages.
    static std::string Next(const std::vector<std::string>& packages, ListList<std::string>& shown,
                            int segment);
    // The package of that id in a table of segments to package lists (packages with a `packageId`),
    // searched in segment order, and its segment; null, and -1, when none.
    template <class Package>
    static const Package* Find(const std::map<int32_t, std::vector<Package>>& table,
                               const std::string& packageId, int32_t* segment = nullptr) {
        for (const auto& [tier, packages] : table)
            for (const Package& package : packages)
                if (package.packageId == packageId) {
                    if (segment) *segment = tier;
                    return &package;
                }
        if (segment) *segment = -1;
        return nullptr;
    }
    // The text after the last "." of a package id.
    static std::string ShortId(const std::string& packageId);
};
