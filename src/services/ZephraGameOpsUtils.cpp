#include "services/ZephraGameOpsUtils.h"

#include "platform/sdk/Analytics.h"
#include "platform/sdk/SdkServices.h"

void ZephraGameOpsUtils::InitFirebase(std::function<void()> callback) {
    using engine::sdk::DependencyStatus;
    engine::sdk::SdkServices::Analytics().CheckDependencies().ContinueWithOnMainThread(
        [callback = std::move(callback)](const engine::sdk::Task<DependencyStatus>& task) {
            if (task.isFaulted() || task.result() != DependencyStatus::Available) return;
            engine::sdk::IAnalytics& analytics = engine::sdk::SdkServices::Analytics();
            analytics.SetCollectionEnabled(true);
            analytics.SetLogLevel(engine::sdk::AnalyticsLogLevel::Warning);
            analytics.CreateDefaultApp();
            if (callback) callback();
        });
}
