#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "liveops/offers/TilunaAmountData.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRecord.h"

// A product's kind as the store takes it.
enum class IAPType : int32_t { Consumable = 0, NonConsumable = 1 };
const char* IAPTypeName(IAPType type);

template <>
struct engine::json::EnumNames<IAPType> {
    static constexpr std::pair<std::string_view, IAPType> values[] = {
        {"Consumable", IAPType::Consumable}, {"NonConsumable", IAPType::NonConsumable}};
};

// One package of the product catalogue: its store product id (the package's key everywhere in the
// game), its kind, its price as decimal text with a point ("4.99") and its reward amounts, an object
// whose members are TilunaAmountData's fields.
class IAPPackage {
public:
    std::string productName;
    std::string productId;
    IAPType type = IAPType::Consumable;
    std::string category;
    std::string storePlacement;
    std::string price;
    float bonusRate = 0;
    engine::json::Json amountData;

    // The package's JSON text without its amounts.
    std::string ToString() const;

    TILUNA_JSON_RECORD(IAPPackage, productName, productId, type, category, storePlacement, price, bonusRate,
                       amountData)
};

// The product catalogue, the resource "iap_packages": its packages in file order.
class IAPPackageData {
public:
    std::vector<IAPPackage> packages;

    // The shipped catalogue, read once per run; a resource that is missing or does not read is logged
    // with its name and gives an empty catalogue.
    static const IAPPackageData& Catalogue();
    // The first package with that product id (exact case); null when none.
    const IAPPackage* GetIAPPackage(std::string_view productId) const;

    TILUNA_JSON_RECORD(IAPPackageData, packages)
};

// Conveniences over catalogue packages.
class TilunaIAPController_ {
public:
    // The package's amounts, converted afresh on every call (callers may change what they get); none
    // for a null package or amounts that do not read.
    static std::optional<TilunaAmountData> GetAmountData(const IAPPackage* package);
    // The product id after its last "." (the whole id without one): bundle001.
    static std::string ShortProductId(const IAPPackage& package);
};
