#include "platform/engine/EngineContext.h"

#include <mutex>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;  // a store may first be used on another thread (a worker posting to the main one)
    std::vector<std::function<void()>> stores;
    std::vector<std::function<void()>> hooks;
};

// Never freed, like the stores it lists.
Registry& registry() {
    static auto* r = new Registry();
    return *r;
}

}  // namespace

void EngineContext::Reset() {
    if (FrameLoop::InFrame()) {
        Log::Error("[Engine] EngineContext::Reset called from inside a frame; ignored");
        return;
    }
    Scene::Reset();
    std::vector<std::function<void()>> stores, hooks;
    {
        std::lock_guard lock(registry().mutex);
        stores = registry().stores;
        hooks = registry().hooks;
    }
    for (const auto& reset : stores) reset();
    for (const auto& hook : hooks) hook();
}

void EngineContext::AddResetHook(std::function<void()> hook) {
    std::lock_guard lock(registry().mutex);
    registry().hooks.push_back(std::move(hook));
}

void EngineContext::addStore(std::function<void()> reset) {
    std::lock_guard lock(registry().mutex);
    registry().stores.push_back(std::move(reset));
}

}  // namespace engine
