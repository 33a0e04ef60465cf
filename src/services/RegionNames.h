#pragma once

#include <string_view>

// English names of the world's regions by their two-letter ISO 3166-1 codes (from the iso-codes
// tables), as the platform's region information gives them.
class RegionNames {
public:
    // "US" (or "us") gives "United States"; a code that names no region, the empty one included, gives
    // the empty text.
    static std::string_view EnglishName(std::string_view code);
};
