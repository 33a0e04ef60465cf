#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/Format.h"
#include "foundation/LogUtils.h"
#include "foundation/TypeName.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

// The shared pieces behind QuickObjectUtils: the receivers an operation takes, the five fixed
// converters from a receiver to the target an operation works on, and the operation records, each a
// function on its natural target (a transform or a scene object) with the operation's name. One record
// serves every receiver kind; a missing receiver raises the caller-null exception naming the
// receiver's declared type, the operation and its arguments. Nothing is allocated unless that happens.

// A transform, a scene object, or any component (the receiver kinds the utilities take).
template <class R>
concept QuickReceiver = std::derived_from<std::remove_const_t<R>, engine::Component> ||
    std::same_as<std::remove_const_t<R>, engine::SceneObject>;

class QuickObjectConverters {
public:
    static engine::Transform* TransformToItself(const engine::Transform* t) {
        return const_cast<engine::Transform*>(t);
    }
    static engine::Transform* ObjectToTransform(const engine::SceneObject* o) { return o->transform(); }
    static engine::SceneObject* ComponentToObject(const engine::Component* c) { return c->sceneObject(); }
    static engine::Transform* ComponentToTransform(const engine::Component* c) { return c->transform(); }
    static engine::SceneObject* ObjectToItself(const engine::SceneObject* o) {
        return const_cast<engine::SceneObject*>(o);
    }

    // The target of kind Main (engine::Transform or engine::SceneObject) of a present receiver.
    template <class Main, QuickReceiver Caller>
    static Main* To(Caller* caller) {
        using C = std::remove_const_t<Caller>;
        if constexpr (std::same_as<Main, engine::Transform>) {
            if constexpr (std::derived_from<C, engine::Transform>) {
                return TransformToItself(caller);
            } else if constexpr (std::same_as<C, engine::SceneObject>) {
                return ObjectToTransform(caller);
            } else {
                return ComponentToTransform(caller);
            }
        } else {
            static_assert(std::same_as<Main, engine::SceneObject>,
                          "operations work on transforms or objects");
            if constexpr (std::same_as<C, engine::SceneObject>) {
                return ObjectToItself(caller);
            } else {
                return ComponentToObject(caller);
            }
        }
    }

    // An argument's text in a caller-null message: an engine object by its name, anything else by its
    // text form; a null object writes nothing.
    template <class A>
    static std::string ArgText(const A& arg) {
        if constexpr (std::is_pointer_v<A> &&
                      std::derived_from<std::remove_cv_t<std::remove_pointer_t<A>>, engine::Object>) {
            return arg ? arg->name() : std::string();
        } else {
            return Format::ToText(arg);
        }
    }

    template <QuickReceiver Caller>
    static std::string CallerName() {
        return TypeNameOf<std::remove_const_t<Caller>>();
    }
};

// Reads a value of type T from a Main.
template <class Main, class T>
class GetterT {
public:
    using Function = T (*)(const Main&);
    constexpr GetterT(Function getter, std::string_view funcName) : _getterT(getter), _funcName(funcName) {}

    template <QuickReceiver Caller>
    T Get(Caller* caller, int32_t deep) const {
        if (!caller)
            throw LogUtils::CallerNullException(QuickObjectConverters::CallerName<Caller>(), _funcName,
                                                deep + 1);
        return _getterT(*QuickObjectConverters::To<Main>(caller));
    }

private:
    Function _getterT;
    std::string_view _funcName;
};

// Acts on a Main; returns the caller.
template <class Main>
class VoidT {
public:
    using Function = void (*)(Main&);
    constexpr VoidT(Function action, std::string_view funcName) : _voidT(action), _funcName(funcName) {}

    template <QuickReceiver Caller>
    Caller* Call(Caller* caller, int32_t deep) const {
        if (!caller)
            throw LogUtils::CallerNullException(QuickObjectConverters::CallerName<Caller>(), _funcName,
                                                deep + 1);
        _voidT(*QuickObjectConverters::To<Main>(caller));
        return caller;
    }

private:
    Function _voidT;
    std::string_view _funcName;
};

// Acts on a Main with one argument; returns the caller.
template <class Main, class Input>
class VoidT2 {
public:
    using Function = void (*)(Main&, Input);
    constexpr VoidT2(Function action, std::string_view funcName) : _voidT2(action), _funcName(funcName) {}

    template <QuickReceiver Caller>
    Caller* Call(Caller* caller, Input param, int32_t deep) const {
        if (!caller)
            throw LogUtils::CallerNullException(QuickObjectConverters::CallerName<Caller>(), _funcName,
                                                QuickObjectConverters::ArgText(param), deep + 1);
        _voidT2(*QuickObjectConverters::To<Main>(caller), param);
        return caller;
    }

private:
    Function _voidT2;
    std::string_view _funcName;
};

// Acts on a Main with two arguments; returns the caller.
template <class Main, class Input, class Input2>
class VoidT3 {
public:
    using Function = void (*)(Main&, Input, Input2);
    constexpr VoidT3(Function action, std::string_view funcName) : _voidT3(action), _funcName(funcName) {}

    template <QuickReceiver Caller>
    Caller* Call(Caller* caller, Input param, Input2 param2, int32_t deep) const {
        if (!caller)
            throw LogUtils::CallerNullException(QuickObjectConverters::CallerName<Caller>(), _funcName,
                                                QuickObjectConverters::ArgText(param),
                                                QuickObjectConverters::ArgText(param2), deep + 1);
        _voidT3(*QuickObjectConverters::To<Main>(caller), param, param2);
        return caller;
    }

private:
    Function _voidT3;
    std::string_view _funcName;
};
