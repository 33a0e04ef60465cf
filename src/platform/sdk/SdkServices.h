#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine::sdk {

class IAdMediation;
class IAdPresenter;
class IAdvertisingId;
class IAnalytics;
class IPurchaseSheet;
class IStore;
class IAttribution;
class IBackend;
class ICrashReporter;
class IRemoteConfig;
class IRealtimeDatabase;

// The SDKs the game's services call, one implementation of each. Each is created on first use with
// its embedded default; Install replaces it (tests, another implementation). Main thread only.
class SdkServices {
public:
    static IAdMediation& Ads();
    // Puts the ads of the embedded ad SDK on the screen; a HeadlessAdPresenter unless installed.
    static IAdPresenter& AdPresenter();
    static IAdvertisingId& AdvertisingId();
    static IAnalytics& Analytics();
    static IAttribution& Attribution();
    static IBackend& Backend();
    static ICrashReporter& CrashReporter();
    static IRemoteConfig& RemoteConfig();
    static IStore& Store();
    // The embedded store's confirmation; a HeadlessPurchaseSheet unless installed.
    static IPurchaseSheet& PurchaseSheet();
    // Opens the realtime database at a location (LocalRealtimeDatabase::Open unless replaced).
    static std::shared_ptr<IRealtimeDatabase> OpenDatabase(std::string_view location);

    static void Install(std::shared_ptr<IAdMediation> ads);
    static void Install(std::shared_ptr<IAdPresenter> presenter);
    static void Install(std::shared_ptr<IAdvertisingId> advertisingId);
    static void Install(std::shared_ptr<IAnalytics> analytics);
    static void Install(std::shared_ptr<IAttribution> attribution);
    static void Install(std::shared_ptr<IBackend> backend);
    static void Install(std::shared_ptr<ICrashReporter> crashReporter);
    static void Install(std::shared_ptr<IRemoteConfig> remoteConfig);
    static void Install(std::shared_ptr<IStore> store);
    static void Install(std::shared_ptr<IPurchaseSheet> sheet);
    using DatabaseOpener = std::function<std::shared_ptr<IRealtimeDatabase>(std::string_view location)>;
    static void InstallDatabase(DatabaseOpener opener);

    // Drops every service and every delayed call of the services; the next use builds fresh defaults
    // over the current data folder. For a fresh start (tests).
    static void Reset();
};

}  // namespace engine::sdk
