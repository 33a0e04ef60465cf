/*
 * Loads the product catalogue on first use, keeps it for later calls and finds packages in it by
 * product id. It also converts a package to its amounts, its short id or a log text.
 */
#include "liveops/offers/IAPPackage.h"

#include "foundation/LogUtils.h"
#include "liveops/offers/AmountData.h"
#include "platform/engine/Asset.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Resources.h"

namespace {

// The optional tells "not loaded yet" from "loaded but empty".
struct CatalogueStore {
    std::optional<IAPPackageData> catalogue;
};

}  // namespace

const char* IAPTypeName(IAPType type) {
    return type == IAPType::NonConsumable ? "NonConsumable" : "Consumable";
}

std::string IAPPackage::ToString() const {
    engine::json::Json text = engine::json::ToValue(*this);
    text.erase("amountData");
    return engine::json::Dump(text);
}

const IAPPackageData& IAPPackageData::Catalogue() {
    CatalogueStore& store = engine::EngineContext::Store<CatalogueStore>();
    if (store.catalogue) return *store.catalogue;
    // Filled before the load, so both failure paths return an empty catalogue and later calls
    // neither load nor log again.
    store.catalogue.emplace();
    const auto asset = engine::Resources::Load<engine::TextAsset>("iap_packages");
    if (!asset) {
        LogUtils::LogError("[IAP] The catalogue \"iap_packages\" is missing: no package is offered.");
        return *store.catalogue;
    }
    try {
        // Assigned only once the whole text has parsed; a ParseError leaves the empty catalogue in
        // place.
        store.catalogue = engine::json::FromText<IAPPackageData>(asset->text());
    } catch (const engine::json::ParseError& error) {
        LogUtils::LogError(std::string("[IAP] The catalogue \"iap_packages\" does not read: ") +
                           error.what());
    }
    return *store.catalogue;
}

const IAPPackage* IAPPackageData::GetIAPPackage(std::string_view productId) const {
    // Iterates by reference because the returned pointer is to the element inside packages;
    // changing that vector can invalidate it.
    for (const IAPPackage& package : packages)
        if (package.productId == productId) return &package;
    return nullptr;
}

std::optional<TilunaAmountData> TilunaIAPController_::GetAmountData(const IAPPackage* package) {
    if (!package) return std::nullopt;
    return AmountDataSerializer::Deserialize<TilunaAmountData>(package->amountData);
}

std::string TilunaIAPController_::ShortProductId(const IAPPackage& package) {
    // For "shop.bundle001" the dot is at 4 and the text from 5 is "bundle001". An id ending in a
    // dot gives an empty text.
    const size_t dot = package.productId.rfind('.');
    return dot == std::string::npos ? package.productId : package.productId.substr(dot + 1);
}
