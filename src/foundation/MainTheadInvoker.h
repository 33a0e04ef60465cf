#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// A queue of actions run on the main thread, emptied every frame in posting order. Actions posted while
// it is being emptied run in the same frame. Main thread only: a worker hands its result over through
// the engine's main-thread queue (engine::MainThread) instead.
class MainTheadInvoker : public engine::Component {
    ENGINE_TYPE_NAME(MainTheadInvoker)

public:
    // Actions waiting for the next frame; a null one is skipped.
    std::vector<std::function<void()>> actions;

    // Appends the action, making the invoker (an object named "MainTheadInvoker") on first use.
    static void PostAction(std::function<void()> action);

protected:
    void Awake() override;
    void Update() override;

private:
    static inline engine::Ref<MainTheadInvoker> _instance;
};
