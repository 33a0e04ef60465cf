#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The root component of the game-operations kit; the scene holds exactly one, reached as Instance.
// When the scene creates it, it asks the analytics SDK whether the device has what the SDK needs;
// IsFirebaseReady turns true once the SDK has answered that it has, and stays true for the run. A
// second kit object logs "[ZephraApp] Zephra instance is already created!" and stays inert. Main
// thread only.
class ZephraApp : public engine::Component {
    ENGINE_TYPE_NAME(ZephraApp)

public:
    // The kit object; null before the scene made one and after it was destroyed.
    static ZephraApp* Instance() { return _instance.Get(); }

    // Whether the analytics and remote-configuration SDK reported its dependencies available. Never goes
    // back to false; stays false for the whole run on a device without them.
    bool IsFirebaseReady() const { return _isFirebaseReady; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void onFirebaseReady();

    static inline engine::Ref<ZephraApp> _instance;
    bool _isFirebaseReady = false;
};
