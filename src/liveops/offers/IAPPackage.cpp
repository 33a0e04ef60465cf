#include "liveops/offers/IAPPackage.h"

#include "foundation/LogUtils.h"
#include "platform/engine/Asset.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Resources.h"

namespace {

struct CatalogueStore {
    std::optional<IAPPackageData> catalogue;
};

}  // namespace

const IAPPackageData& IAPPackageData::Catalogue() {
    CatalogueStore& store = engine::EngineContext::Store<CatalogueStore>();
    if (store.catalogue) return *store.catalogue;
    store.catalogue.emplace();
    const auto asset = engine::Resources::Load<engine::TextAsset>("iap_packages");
    if (!asset) {
        LogUtils::LogError("[IAP] The catalogue \"iap_packages\" is missing: no package is offered.");
        return *store.catalogue;
    }
    try {
        store.catalogue = engine::json::FromText<IAPPackageData>(asset->text());
    } catch (const engine::json::ParseError& error) {
        LogUtils::LogError(std::string("[IAP] The catalogue \"iap_packages\" does not read: ") +
                           error.what());
    }
    return *store.catalogue;
}

const IAPPackage* IAPPackageData::GetIAPPackage(std::string_view productId) const {
    for (const IAPPackage& package : packages)
        if (package.productId == productId) return &package;
    return nullptr;
}

std::optional<TilunaAmountData> TilunaIAPController_::GetAmountData(const IAPPackage* package) {
    if (!package || !package->amountData.is_object()) return std::nullopt;
    try {
        return engine::json::FromValue<TilunaAmountData>(package->amountData);
    } catch (const engine::json::ParseError&) {
        return std::nullopt;
    }
}

std::string TilunaIAPController_::ShortProductId(const IAPPackage& package) {
    const size_t dot = package.productId.rfind('.');
    return dot == std::string::npos ? package.productId : package.productId.substr(dot + 1);
}
