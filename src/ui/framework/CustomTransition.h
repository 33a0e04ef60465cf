#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/framework/BaseTransition.h"

// A component that animates a view its own way; a view template names it in a CUSTOM_TRANSITION
// creator. The members are those of BaseTransition.
class CustomTransition : public engine::Component {
    ENGINE_TYPE_NAME(CustomTransition)

public:
    virtual void OnEnter() = 0;
    virtual void OnResume() = 0;
    virtual void OnSuspend() = 0;
    virtual void OnExit() = 0;
    virtual float InTransitionTime() const = 0;
    virtual float OutTransitionTime() const = 0;
};

// The transition that hands every call to a CustomTransition component (none once it is gone: the
// calls are skipped and the times are 0).
class CustomUIHandlerTransition final : public BaseTransition {
public:
    explicit CustomUIHandlerTransition(CustomTransition* customTransition)
        : _customTransition(customTransition) {}

    void OnEnter() override {
        if (CustomTransition* c = _customTransition.Get()) c->OnEnter();
    }
    void OnResume() override {
        if (CustomTransition* c = _customTransition.Get()) c->OnResume();
    }
    void OnSuspend() override {
        if (CustomTransition* c = _customTransition.Get()) c->OnSuspend();
    }
    void OnExit() override {
        if (CustomTransition* c = _customTransition.Get()) c->OnExit();
    }
    float InTransitionTime() const override {
        const CustomTransition* c = _customTransition.Get();
        return c ? c->InTransitionTime() : 0;
    }
    float OutTransitionTime() const override {
        const CustomTransition* c = _customTransition.Get();
        return c ? c->OutTransitionTime() : 0;
    }

private:
    engine::Ref<CustomTransition> _customTransition;
};
