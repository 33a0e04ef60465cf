/*
 * Keeps one slot per service in a struct held by EngineContext and hands out references to what
 * the slots own. A getter fills an empty slot with its embedded default and returns that same
 * object until an Install overwrites the slot or Reset empties it. The database differs: its slot
 * holds an opener function, and the databases it returns are not kept here. The getters return
 * plain references, so callers should ask again after Install or Reset instead of holding on to an
 * old one.
 */
#include "platform/sdk/SdkServices.h"

#include "platform/engine/EngineContext.h"
#include "platform/sdk/DelayedCalls.h"
#include "platform/sdk/HeadlessAdPresenter.h"
#include "platform/sdk/HeadlessPurchaseSheet.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalAdvertisingId.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalAttribution.h"
#include "platform/sdk/LocalBackend.h"
#include "platform/sdk/LocalCrashReporter.h"
#include "platform/sdk/LocalRealtimeDatabase.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/LocalStore.h"

namespace engine::sdk {

namespace {

// A null pointer means that the service was neither used nor installed yet; an empty
// databaseOpener means the local database.
struct Installed {
    std::shared_ptr<IAdMediation> ads;
    std::shared_ptr<IAdPresenter> adPresenter;
    std::shared_ptr<IAdvertisingId> advertisingId;
    std::shared_ptr<IAnalytics> analytics;
    std::shared_ptr<IAttribution> attribution;
    std::shared_ptr<IBackend> backend;
    std::shared_ptr<ICrashReporter> crashReporter;
    std::shared_ptr<IRemoteConfig> remoteConfig;
    std::shared_ptr<IStore> store;
    std::shared_ptr<IPurchaseSheet> purchaseSheet;
    SdkServices::DatabaseOpener databaseOpener;
};

Installed& installed() {
    return EngineContext::Store<Installed>();
}

// Default cannot be deduced from the slot, so callers spell out both types. It needs a constructor
// without arguments and must derive from Interface.
template <class Interface, class Default>
Interface& orDefault(std::shared_ptr<Interface>& slot) {
    // The slot is filled only after the constructor returns, so a default must not ask for its own
    // service while it is being constructed. If the constructor throws, the slot stays empty and
    // the next call tries again.
    if (!slot) slot = std::make_shared<Default>();
    return *slot;
}

}  // namespace

IAdMediation& SdkServices::Ads() {
    return orDefault<IAdMediation, LocalAdMediation>(installed().ads);
}

IAdPresenter& SdkServices::AdPresenter() {
    return orDefault<IAdPresenter, HeadlessAdPresenter>(installed().adPresenter);
}

IAdvertisingId& SdkServices::AdvertisingId() {
    return orDefault<IAdvertisingId, LocalAdvertisingId>(installed().advertisingId);
}

IAttribution& SdkServices::Attribution() {
    return orDefault<IAttribution, LocalAttribution>(installed().attribution);
}

IAnalytics& SdkServices::Analytics() {
    return orDefault<IAnalytics, LocalAnalytics>(installed().analytics);
}

IBackend& SdkServices::Backend() {
    return orDefault<IBackend, LocalBackend>(installed().backend);
}

ICrashReporter& SdkServices::CrashReporter() {
    return orDefault<ICrashReporter, LocalCrashReporter>(installed().crashReporter);
}

IRemoteConfig& SdkServices::RemoteConfig() {
    return orDefault<IRemoteConfig, LocalRemoteConfig>(installed().remoteConfig);
}

IStore& SdkServices::Store() {
    return orDefault<IStore, LocalStore>(installed().store);
}

IPurchaseSheet& SdkServices::PurchaseSheet() {
    return orDefault<IPurchaseSheet, HeadlessPurchaseSheet>(installed().purchaseSheet);
}

std::shared_ptr<IRealtimeDatabase> SdkServices::OpenDatabase(std::string_view location) {
    // Consulted at each call, so a new opener affects only databases opened from then on; those
    // already handed out live on with their holders.
    if (installed().databaseOpener) return installed().databaseOpener(location);
    return LocalRealtimeDatabase::Open(location);
}

// Drops the slot's share in the previous implementation, which is destroyed here if nobody else
// holds it. Installing null empties the slot, so the next getter call builds the default; the
// other overloads behave the same way.
void SdkServices::Install(std::shared_ptr<IAdMediation> ads) {
    installed().ads = std::move(ads);
}

void SdkServices::Install(std::shared_ptr<IAdPresenter> presenter) {
    installed().adPresenter = std::move(presenter);
}

void SdkServices::Install(std::shared_ptr<IAdvertisingId> advertisingId) {
    installed().advertisingId = std::move(advertisingId);
}

void SdkServices::Install(std::shared_ptr<IAttribution> attribution) {
    installed().attribution = std::move(attribution);
}

void SdkServices::Install(std::shared_ptr<IAnalytics> analytics) {
    installed().analytics = std::move(analytics);
}

void SdkServices::Install(std::shared_ptr<IBackend> backend) {
    installed().backend = std::move(backend);
}

void SdkServices::Install(std::shared_ptr<ICrashReporter> crashReporter) {
    installed().crashReporter = std::move(crashReporter);
}

void SdkServices::Install(std::shared_ptr<IRemoteConfig> remoteConfig) {
    installed().remoteConfig = std::move(remoteConfig);
}

void SdkServices::Install(std::shared_ptr<IStore> store) {
    installed().store = std::move(store);
}

void SdkServices::Install(std::shared_ptr<IPurchaseSheet> sheet) {
    installed().purchaseSheet = std::move(sheet);
}

// An empty opener brings back LocalRealtimeDatabase::Open.
void SdkServices::InstallDatabase(DatabaseOpener opener) {
    installed().databaseOpener = std::move(opener);
}

void SdkServices::Reset() {
    // Pending calls are dropped before the services, so none is left to run against a service that
    // the next line released.
    DelayedCalls::Clear();
    // Members are replaced in declaration order, so ads is released before adPresenter and store
    // before purchaseSheet.
    installed() = Installed{};
}

}  // namespace engine::sdk
