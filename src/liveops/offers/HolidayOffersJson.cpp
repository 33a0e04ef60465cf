/*
 * Builds the id, label and folder texts of holiday offers and holds the fixed list of their art
 * files.
 */
#include "liveops/offers/HolidayOffersJson.h"

std::string HolidayOfferSchedule::ScheduleId() const {
    // Moving either date changes the id, so anything stored under the old id no longer matches.
    return offerId + StartDate().ddMMyyyy("/") + EndDate().ddMMyyyy("/");
}

std::string HolidayOfferSchedule::ToString() const {
    return offerId + ": " + StartDate().MergeFormat({EndDate()});
}

std::string HolidayOfferJson::AssetFolder() const {
    // An empty folder becomes "/".
    return assetFolder.ends_with('/') ? assetFolder : assetFolder + "/";
}

const std::vector<std::string>& HolidayOffersAssets::Pngs() {
    static const std::vector<std::string> names = {
        "menu_icon.png",     "popup_board.png",  "popup_foundation.png", "popup_package.png",
        "popup_titleBg.png", "popup_typo.png",   "shop_board.png",       "shop_foundation.png",
        "shop_package.png",  "shop_titleBg.png", "shop_typo.png",        "confirm_icon.png",
        "popup_timeTag.png"};
    return names;
}
