#pragma once

#include <memory>
#include <optional>

#include "platform/sdk/RemoteConfig.h"

namespace engine::sdk {

// The embedded remote-configuration SDK. A fetch reads the JSON object of "remote_config.json" in the
// resources (on a background thread) as the remote values. The fetched and the active values, and the
// fetch time, are kept in "remote_config_state.json" in the data folder, so that values activated in
// one run are the active values of the next, as with a real service.
class LocalRemoteConfig : public IRemoteConfig, public std::enable_shared_from_this<LocalRemoteConfig> {
public:
    static constexpr const char* kStateFileName = "remote_config_state.json";

    LocalRemoteConfig();

    Task<> SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) override;
    Task<> Fetch(int64_t cacheExpirationSeconds) override;
    Task<bool> Activate() override;
    RemoteConfigInfo Info() const override { return info_; }
    RemoteConfigValue GetValue(std::string_view key) const override;

    // The file fetches read; resources/remote_config.json unless set.
    void SetSourcePath(std::string path) { sourcePath_ = std::move(path); }
    // Makes every later fetch fail for this reason (nullopt: fetches work again).
    void SetFetchFailure(std::optional<FetchFailureReason> reason) { failure_ = reason; }

private:
    using Json = nlohmann::json;

    void load();
    void save() const;
    void finishFetch(Task<>::Source source, std::optional<Json> values, const std::string& error,
                     int64_t startedAt);

    std::string sourcePath_;
    std::optional<FetchFailureReason> failure_;
    Json defaults_ = Json::object();
    Json active_ = Json::object();
    std::optional<Json> fetched_;  // fetched and not yet activated
    int64_t activeFetchTime_ = 0;  // fetch time of the active values
    RemoteConfigInfo info_;
};

}  // namespace engine::sdk
