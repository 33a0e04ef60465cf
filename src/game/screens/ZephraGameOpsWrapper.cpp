#include "game/screens/ZephraGameOpsWrapper.h"

#include <exception>

#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "platform/engine/Asset.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "services/ZephraApp.h"
#include "ui/widgets/TemplateCodes.h"

ENGINE_REGISTER_COMPONENT(ZephraGameOpsWrapper);

namespace {

int32_t playerLevel() {
    const GameController* game = GameController::Instance();
    return game && game->HasPlayerData() ? game->PlayerData().iLevel : 0;
}

}  // namespace

bool ZephraGameOpsWrapper::IsRemovedAds() {
    isRemoveAds = engine::Prefs::GetInt(REMOVE_ADS_KEY, 0) > 0;
    return isRemoveAds;
}

void ZephraGameOpsWrapper::SetRemovedAds(bool removed) {
    isRemoveAds = removed;
    engine::Prefs::SetInt(REMOVE_ADS_KEY, removed ? 1 : 0);
    engine::Prefs::Save();
}

void ZephraGameOpsWrapper::Init() {
    _inited = true;
    ZephraAppInstance = ZephraApp::Instance();
    BannerShouldShow = false;
    rewardedAdId = "MAX";
    if (ZephraApp* kit = ZephraAppInstance.Get()) {
        try {
            rewardedAdId = kit->AppConfigs().GetValue("MAX_android_rewarded_ad_id", "MAX").StringValue();
        } catch (const std::exception&) {
            LogUtils::LogError(
                "[ZephraGameOpsWrapper] No \"MAX_android_rewarded_ad_id\" in the configuration.");
        }
    }
}

void ZephraGameOpsWrapper::InitIAPSystem() {
    // The purchase wrapper registers the catalogue with the store when it exists.
}

bool ZephraGameOpsWrapper::IsBannerFTUEAVAIlable() const {
    return playerLevel() >= GddData::iLevelBanner;
}

bool ZephraGameOpsWrapper::IsInsterstialFTUEAvailable() const {
    return playerLevel() >= GddData::iLevelInsterstitial;
}

void ZephraGameOpsWrapper::ShowBanner() {
    if (!IsBannerFTUEAVAIlable()) {
        BannerShouldShow = BannerShowing = false;
        return;
    }
    if (IsRemovedAds()) return;
    BannerShouldShow = true;
    if (!BannerRequested) {
        BannerShowing = BannerRequested = true;
        return;
    }
    BannerShowing = true;
}

void ZephraGameOpsWrapper::StopBanner() {
    BannerShouldShow = BannerShowing = false;
}

void ZephraGameOpsWrapper::ShowInterstitial() {
    if (IsRemovedAds() || !_inited || !IsInsterstialFTUEAvailable()) return;
    LogUtils::Log("[ZephraGameOpsWrapper] IsInterstitialAdLoaded == false");
}

void ZephraGameOpsWrapper::ShowRewardedAds(std::function<void(bool)> callBack) {
    (void)callBack;
    TemplateCodes::flyText(this, "Ad not available");
}

float ZephraGameOpsWrapper::GetPriceFloatById(const std::string& packageId) const {
    static const engine::json::Json catalogue = [] {
        const auto asset = engine::Resources::Load<engine::TextAsset>("iap_packages");
        try {
            return asset ? engine::json::Parse(asset->text()) : engine::json::Json();
        } catch (const std::exception&) {
            return engine::json::Json();
        }
    }();
    if (!catalogue.contains("packages") || !catalogue["packages"].is_array()) return 0;
    for (const auto& package : catalogue["packages"]) {
        if (!package.is_object() || package.value("productId", "") != packageId) continue;
        float price = 0;
        return StringUtils::TryParseFloat(package.value("price", ""), price) ? price : 0;
    }
    return 0;
}

float ZephraGameOpsWrapper::PriceOf(const std::string& packageId) {
    return Exists() ? Instance()->GetPriceFloatById(packageId) : 0;
}
