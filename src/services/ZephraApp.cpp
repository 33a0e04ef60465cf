#include "services/ZephraApp.h"

#include <exception>
#include <utility>

#include "foundation/ListUtils.h"
#include "platform/engine/Asset.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "services/AdjustAnalyticsAgent.h"
#include "services/AnalyticsManager.h"
#include "services/FeedbackManager.h"
#include "services/FirebaseAnalyticsAgent.h"
#include "services/ZephraGameOpsUtils.h"
#include "services/ZephraGameService.h"

ENGINE_REGISTER_COMPONENT(ZephraApp);

namespace {

// The text split at every ";" (an empty text gives one empty part, as the configuration lists expect).
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

ZephraApp::ZephraApp() = default;
ZephraApp::~ZephraApp() = default;

void ZephraApp::Awake() {
    if (_instance) {
        engine::Log::Error("[ZephraApp] Zephra instance is already created!");
        return;
    }
    _instance = this;
    try {
        Initialize();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ZephraApp] Initialize failed: ") + error.what());
        return;
    }
    // The SDK answers on a later frame, by which time this object may be gone.
    ZephraGameOpsUtils::InitFirebase([self = engine::Ref<ZephraApp>(this)] {
        if (ZephraApp* app = self.Get()) app->onFirebaseReady();
    });
}

void ZephraApp::Initialize() {
    auto resource = engine::Resources::Load<engine::TextAsset>("app_configs");
    if (resource) {
        _appConfigs.Load(std::string_view(resource->text()));
    } else {
        engine::Log::Error("[ZephraApp] The resource \"app_configs\" is missing");
    }
    _fbAppId = _appConfigs.GetValue("fb_app_id", "Analytics").StringValue();

    _analyticsManager = std::make_unique<class AnalyticsManager>(
        _appConfigs.GetValue("duration_session_timeout", "Analytics").IntValue(), *this);
    registerDefaultAnalyticsAgents();
    startGameServiceAndFeedback();
}

void ZephraApp::registerDefaultAnalyticsAgents() {
    const auto names = splitList(_appConfigs.GetValue("event_names", "Adjust").StringValue());
    const auto tokens = splitList(_appConfigs.GetValue("android_event_tokens", "Adjust").StringValue());
    _analyticsManager->AddAgent(std::make_shared<AdjustAnalyticsAgent>(std::string(), names, tokens, *this));
    _analyticsManager->AddAgent(std::make_shared<FirebaseAnalyticsAgent>(*this));
}

void ZephraApp::startGameServiceAndFeedback() {
    _gameService = std::make_unique<ZephraGameService>(
        _appConfigs.GetValue("firebase_project_id", "ZGS").StringValue(),
        _appConfigs.GetValue("zgs_root_api", "ZGS").StringValue(),
        _appConfigs.GetValue("zgs_api_users", "ZGS").StringValue(),
        _appConfigs.GetValue("zgs_user_name", "ZGS").StringValue(),
        _appConfigs.GetValue("zgs_password", "ZGS").StringValue(),
        _appConfigs.GetValue("max_retry_count", "ZGS").IntValue(),
        _appConfigs.GetValue("time_to_next_register", "ZGS").IntValue(), *this);
    _gameService->RegisterUser();
    OnAppPaused.Subscribe([this](bool pauseStatus) {
        if (!pauseStatus) _gameService->RegisterUser();
    });
    _feedbackManager = std::make_unique<class FeedbackManager>(
        _appConfigs.GetValue("api_endpoint", "Feedback").StringValue(), *this);
}

void ZephraApp::OnEnable() {
    for (auto& deferred : std::exchange(_deferredRoutines, {})) {
        _startedDeferredRoutines.emplace_back(deferred.handle,
                                              engine::Component::StartRoutine(std::move(deferred.routine)));
    }
}

void ZephraApp::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void ZephraApp::onFirebaseReady() {
    engine::Log::Info("[ZephraApp] Firebase is ready!");
    _isFirebaseReady = true;
}

void ZephraApp::RunOnMainThread(Action action) {
    ZephraGameOpsUtils::RunOnMainThread(std::move(action));
}

IMainAppService::RoutineHandle ZephraApp::StartRoutine(engine::Routine routine) {
    if (isActiveAndEnabled()) return engine::Component::StartRoutine(std::move(routine));
    const RoutineHandle handle = kDeferredHandleBit | ++_lastDeferredHandle;
    _deferredRoutines.push_back({handle, std::move(routine)});
    return handle;
}

void ZephraApp::StopRoutine(RoutineHandle handle) {
    if (!(handle & kDeferredHandleBit)) {
        engine::Component::StopRoutine(handle);
        return;
    }
    std::erase_if(_deferredRoutines, [handle](const DeferredRoutine& r) { return r.handle == handle; });
    for (const auto& [deferred, id] : _startedDeferredRoutines) {
        if (deferred == handle) engine::Component::StopRoutine(id);
    }
}
