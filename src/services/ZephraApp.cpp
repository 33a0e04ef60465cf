#include "services/ZephraApp.h"

#include "foundation/LogUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "services/ZephraGameOpsUtils.h"

ENGINE_REGISTER_COMPONENT(ZephraApp);

void ZephraApp::Awake() {
    if (_instance) {
        LogUtils::LogError("[ZephraApp] Zephra instance is already created!");
        return;
    }
    _instance = this;
    // The SDK answers on a later frame, by which time this object may be gone.
    ZephraGameOpsUtils::InitFirebase([self = engine::Ref<ZephraApp>(this)] {
        if (ZephraApp* app = self.Get()) app->onFirebaseReady();
    });
}

void ZephraApp::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void ZephraApp::onFirebaseReady() {
    LogUtils::Log("[ZephraApp] Firebase is ready!");
    _isFirebaseReady = true;
}
