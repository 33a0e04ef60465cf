#pragma once

#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "platform/json/JsonRecord.h"

// One scheduled holiday offer: the offer's id and its days, each "year/month/day" (local time). The
// offer runs from local midnight at the start of offerStartDate up to local midnight at the start of
// offerEndDate, so it is off on its end day.
class HolidayOfferSchedule {
public:
    std::string offerId;
    std::string offerStartDate;
    std::string offerEndDate;

    // Local midnights of the two dates; a text that is not year/month/day throws (the number parser's
    // error or std::out_of_range).
    MyDate StartDate() const { return MyDate::From_y_m_d(offerStartDate, "/"); }
    MyDate EndDate() const { return MyDate::From_y_m_d(offerEndDate, "/"); }
    // start <= now < end.
    bool IsInTime(const MyDate& now) const { return now.IsBetween(StartDate(), EndDate()); }
    // offerId, then both dates as dd/MM/yyyy, written together: holidaysale13/03/202326/03/2023.
    std::string ScheduleId() const;
    // offerId + ": " + the two dates merged (05/03/2024-2025 style).
    std::string ToString() const;
    void SetStartDate(const MyDate& date) { offerStartDate = date.yyyy_mm_dd("/"); }
    void SetEndDate(const MyDate& date) { offerEndDate = date.yyyy_mm_dd("/"); }

    TILUNA_JSON_RECORD(HolidayOfferSchedule, offerId, offerStartDate, offerEndDate)
};

// The holiday schedule document (title data): the offers and their days, in the order every query
// walks them. `enable` is carried; nothing consults it.
class HolidayOffersJson {
public:
    bool enable = false;
    std::vector<HolidayOfferSchedule> schedules;

    TILUNA_JSON_RECORD(HolidayOffersJson, enable, schedules)
};

// One offer's document (title data "offer_" + offer id): its store product, what a purchase grants
// ("coin: 100, normalHint: 2"), the bonus factor shown as "x" + the number, and the link to the folder
// of its art.
class HolidayOfferJson {
public:
    std::string sku;
    std::string amountString;
    float bonus = 0;
    std::string assetFolder;

    // assetFolder ending in "/".
    std::string AssetFolder() const;
    void SetAssetFolder(std::string folder) { assetFolder = std::move(folder); }

    TILUNA_JSON_RECORD(HolidayOfferJson, sku, amountString, bonus, assetFolder)
};

// The art of every holiday offer, in download order: the home button's icon (menu_), the pop-up's
// pictures (popup_), the shop row's (shop_) and the purchase confirmation's icon (confirm_).
class HolidayOffersAssets {
public:
    static const std::vector<std::string>& Pngs();
};
