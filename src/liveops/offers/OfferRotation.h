#pragma once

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
    // The segment whose list holds the package; -1 when none.
    static int SegmentOf(const std::map<int, std::vector<std::string>>& table, const std::string& packageId);
    // The text after the last "." of a package id.
    static std::string ShortId(const std::string& packageId);
};
