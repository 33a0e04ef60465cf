#pragma once

#include <memory>

#include "platform/engine/EngineContext.h"

// The current instance of T for the whole run: null until Set, then the object Set handed over, which
// Current owns. A fresh engine context (a test, a restart) starts empty again.
template <class T>
class Current {
public:
    static void Set(std::unique_ptr<T> instance) { slot().instance = std::move(instance); }
    static T* Instance() { return slot().instance.get(); }

private:
    struct Slot {
        std::unique_ptr<T> instance;
    };
    static Slot& slot() { return engine::EngineContext::Store<Slot>(); }
};
