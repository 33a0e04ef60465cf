#pragma once

#include <string_view>

#include "foundation/TypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// What every placed singleton shares, whatever its type: the two error lines and the removal of a
// duplicate.
class SingletonMonoShared : public engine::Component {
protected:
    // "[SingletonMono] Instance of " + typeName + " is null."
    static void LogMissing(std::string_view typeName);
    // Logs "[SingletonMono<" + typeName + ">] Creating new Instance but " + the registered object's
    // name + " existed, destroying: " + this object's name, then destroys this component's whole object.
    void DestroyAsDuplicate(std::string_view typeName, const engine::Component& registered);
};

// A component of which the scene's author places exactly one: the first one created registers itself
// in T's slot, and every later one destroys its whole scene object with an error line. T is the
// concrete class itself (class Words : public SingletonMono<Words>), so each class has its own slot.
// A registered component counts only while it exists: once destroyed, Instance reports it missing
// until a new one registers. Main thread only.
template <class T>
class SingletonMono : public SingletonMonoShared {
public:
    // The registered component; null, with the error line "[SingletonMono] Instance of " + T's short
    // name + " is null.", when none exists.
    static T* Instance() {
        if (T* instance = _instance.Get()) return instance;
        LogMissing(TypeNameOf<T>());
        return nullptr;
    }
    // Whether one is registered, asked without the error line.
    static bool Exists() { return static_cast<bool>(_instance); }

protected:
    // The creation step: registers this component or, when one is registered already, destroys this
    // one's object. A class that overrides it calls it first.
    void Awake() override {
        if (T* registered = _instance.Get(); registered && registered != this) {
            DestroyAsDuplicate(TypeNameOf<T>(), *registered);
            return;
        }
        _instance = static_cast<T*>(this);
    }

private:
    static inline engine::Ref<T> _instance;
};

// The placed singleton of a non-generic feature base (loop offers, weekly events, ...): the base derives
// from SingletonMonoBase<itself>, the game's concrete class derives from the base, and Instance hands
// out the base. Only concrete subclasses are made.
template <class T>
class SingletonMonoBase : public SingletonMono<T> {
protected:
    SingletonMonoBase() = default;
};
