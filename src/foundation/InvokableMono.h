#pragma once

#include <functional>

#include "platform/engine/Component.h"

// A component that something else can trigger.
class InvokableMono : public engine::Component {
    ENGINE_TYPE_NAME(InvokableMono)

public:
    virtual void Invoke() = 0;
};

// Runs the action its owner stored, when one is.
class ActionMono : public InvokableMono {
    ENGINE_TYPE_NAME(ActionMono)

public:
    std::function<void()> Action;

    void Invoke() override {
        if (Action) Action();
    }
};
