/*
 * Serves configuration values straight from the defaults handed to Initialize and tells the app
 * service to apply them. Until Initialize has run there are no defaults, so GetValue throws for
 * every key.
 */
#include "services/DummyRemoteConfigsManager.h"

#include <stdexcept>

#include "platform/engine/Clock.h"
#include "services/RemoteConfigsManager.h"

void DummyRemoteConfigsManager::Initialize(const RemoteConfigDefaults& defaultConfigs) {
    // Stored before the service is told, as it may read values during that call.
    _defaults = defaultConfigs;
    _isInitialized = true;
    _appService->ShouldApplyFetchedConfigs();
    CheckApplyLastFetchedConfigs();
}

void DummyRemoteConfigsManager::Run() {
    // No fetch takes place; both stamps get the same whole second.
    _lastFetchTimeStamp = _lastSuccessfulFetchTimeStamp =
        static_cast<int64_t>(engine::Clock::NowUnixSeconds());
    _appService->ShouldApplyFetchedConfigs();
}

std::unique_ptr<IConfigValue> DummyRemoteConfigsManager::GetValue(const std::string& key) const {
    const auto found = _defaults.find(key);
    if (found == _defaults.end()) throw std::out_of_range("The given key '" + key + "' was not present.");
    nlohmann::json value;
    // The visit keeps the type the default holds, so a number becomes a JSON number and not text.
    std::visit([&value](const auto& v) { value = v; }, found->second);
    return std::make_unique<RemoteConfigsManager::ConfigValueWrapper>(
        engine::sdk::RemoteConfigValue(std::move(value), engine::sdk::ValueSource::Default));
}
