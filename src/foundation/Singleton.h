#pragma once

#include "platform/engine/EngineContext.h"

// One-instance plain objects (not components), made with T's parameterless constructor on first use
// and kept until the engine is reset (EngineContext::Reset makes them anew). Singleton and
// SingletonBase keep separate slots for the same T.
template <class T>
class Singleton {
public:
    static T& Instance() {
        struct Slot {
            T instance;
        };
        return engine::EngineContext::Store<Slot>().instance;
    }
};

template <class T>
class SingletonBase {
public:
    static T& Base() {
        struct Slot {
            T base;
        };
        return engine::EngineContext::Store<Slot>().base;
    }
};
