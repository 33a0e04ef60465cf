#pragma once

#include "foundation/CustomTransforms.h"
#include "foundation/GeneralException.h"
#include "foundation/QuickObjectUtils.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

// A component of which code makes the one instance on first use: a new scene object named after T's
// short name, under a parent chosen by the subclass, with a T on it. T is the concrete class itself.
// A second T raises GeneralException("Double instance") from its creation step (the engine logs it);
// the first stays registered. Main thread only.
template <class T>
class AutoCreateSingleton : public engine::Component {
public:
    // Destroys this component's scene object (at the end of the frame) and empties the slot, so that the
    // next request makes a fresh one.
    void DestroyInstance() {
        engine::Scene::Destroy(sceneObject());
        _instance.Reset();
    }

protected:
    AutoCreateSingleton() = default;

    // The registered component, or a new one made under the parent. A null parent raises
    // "Parent to instantiate object is null.".
    static T* getInstance(engine::Transform* parentTransform) {
        if (!_instance) _instance = QuickObjectUtils::Instantiate<T>(parentTransform);
        return _instance.Get();
    }

    // The creation step: registers this component when none is; throws "Double instance" when another
    // is. A class that overrides it calls it first.
    void Awake() override {
        if (!_instance) _instance = static_cast<T*>(this);
        if (_instance.Get() != static_cast<T*>(this)) throw GeneralException("Double instance");
    }

private:
    static inline engine::Ref<T> _instance;
};

// Made on demand under "---Game---": the game's screen controllers and the other created singletons.
template <class T>
class GameTransformSingleton : public AutoCreateSingleton<T> {
public:
    static T* Instance() { return AutoCreateSingleton<T>::getInstance(CustomTransforms::GameTransform()); }
};

// Made on demand under "---ZephraApp---".
template <class T>
class ZephraTransformSingleton : public AutoCreateSingleton<T> {
public:
    static T* Instance() { return AutoCreateSingleton<T>::getInstance(CustomTransforms::ZephraTransform()); }
};

// Made on demand under "---CLONE---".
template <class T>
class CloneTransformSingleton : public AutoCreateSingleton<T> {
public:
    static T* Instance() { return AutoCreateSingleton<T>::getInstance(CustomTransforms::CloneTransform()); }
};
