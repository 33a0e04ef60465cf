#pragma once

#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>

#include "foundation/LogUtils.h"
#include "foundation/QuickObjectOperations.h"
#include "foundation/TypeName.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

// The scene-object utilities the whole game reads and changes objects with. Every operation takes a
// receiver of any kind a caller holds: a transform, a scene object, or any component (the component's
// own type then names it in messages). Setters return their receiver so that calls chain. A null
// receiver never passes silently: it raises LogUtils' caller-null exception (GeneralException)
//     "Calling " + receiver type + "." + operation + "(" + arguments + ") but " + receiver type + " is null."
// and the creation operations raise "template is null." or "Parent to instantiate object is null.".
// Nothing is logged here. `deep` is the call depth for the logging facade's caller links.
//
// Spaces: GetRotation and GetRotation180 read the WORLD z angle; SetRotation writes the LOCAL rotation
// and SetWorldRotation the world one; SetRotationWithMaxDegree measures from the world angle and writes
// the local one. They agree for objects whose parents are not rotated. Angles are degrees. Main thread
// only.
class QuickObjectUtils {
public:
    template <QuickReceiver R>
    static engine::Vector3 GetPosition(R* receiver, int32_t deep = 0) {
        return kGetPosition.Get(receiver, deep + 1);
    }
    template <QuickReceiver R>
    static engine::Vector3 GetLocalPosition(R* receiver, int32_t deep = 0) {
        return kGetLocalPosition.Get(receiver, deep + 1);
    }
    template <QuickReceiver R>
    static float GetLocalX(R* receiver, int32_t deep = 0) {
        return kGetLocalX.Get(receiver, deep + 1);
    }
    template <QuickReceiver R>
    static float GetLocalY(R* receiver, int32_t deep = 0) {
        return kGetLocalY.Get(receiver, deep + 1);
    }
    // The world z angle in [0, 360).
    template <QuickReceiver R>
    static float GetRotation(R* receiver, int32_t deep = 0) {
        return kGetRotation.Get(receiver, deep + 1);
    }
    // The world z angle in (-180, 180].
    template <QuickReceiver R>
    static float GetRotation180(R* receiver, int32_t deep = 0) {
        return kGetRotation180.Get(receiver, deep + 1);
    }
    // The object's own active flag, its parents not counted.
    static bool IsActiveSelf(const engine::SceneObject* sceneObject, int32_t deep = 0) {
        return kIsActiveSelf.Get(sceneObject, deep + 1);
    }
    static bool IsActiveSelf(const engine::Component* component, int32_t deep = 0) {
        return kIsActiveSelf.Get(component, deep + 1);
    }

    // Local scale (s, s, s).
    template <QuickReceiver R>
    static R* SetLocalScale(R* receiver, float scale, int32_t deep = 0) {
        return kSetLocalScaleUniform.Call(receiver, scale, deep + 1);
    }
    template <QuickReceiver R>
    static R* SetLocalScale(R* receiver, engine::Vector3 scale, int32_t deep = 0) {
        return kSetLocalScale.Call(receiver, scale, deep + 1);
    }
    // Local scale (s, old y, old z).
    template <QuickReceiver R>
    static R* SetLocalScaleX(R* receiver, float scale, int32_t deep = 0) {
        return kSetLocalScaleX.Call(receiver, scale, deep + 1);
    }
    template <QuickReceiver R>
    static R* SetPosition(R* receiver, engine::Vector3 position, int32_t deep = 0) {
        return kSetPosition.Call(receiver, position, deep + 1);
    }
    template <QuickReceiver R>
    static R* SetLocalPosition(R* receiver, engine::Vector3 position, int32_t deep = 0) {
        return kSetLocalPosition.Call(receiver, position, deep + 1);
    }
    // Local position (x, y, old z).
    template <QuickReceiver R>
    static R* SetLocalPosition(R* receiver, float x, float y, int32_t deep = 0) {
        return kSetLocalPositionXY.Call(receiver, x, y, deep + 1);
    }
    template <QuickReceiver R>
    static R* SetLocalX(R* receiver, float x, int32_t deep = 0) {
        return kSetLocalX.Call(receiver, x, deep + 1);
    }
    template <QuickReceiver R>
    static R* SetLocalY(R* receiver, float y, int32_t deep = 0) {
        return kSetLocalY.Call(receiver, y, deep + 1);
    }
    // Local rotation about z by the angle (x and y angles 0).
    template <QuickReceiver R>
    static R* SetRotation(R* receiver, float angle, int32_t deep = 0) {
        return kSetRotation.Call(receiver, angle, deep + 1);
    }
    // Turns from the world angle in (-180, 180] toward finalAngle by at most maxDeltaAngle and writes the
    // local rotation. The difference is not wrapped: 170 toward -170 goes the long way round.
    template <QuickReceiver R>
    static R* SetRotationWithMaxDegree(R* receiver, float finalAngle, float maxDeltaAngle, int32_t deep = 0) {
        return kSetRotationWithMaxDegree.Call(receiver, finalAngle, maxDeltaAngle, deep + 1);
    }
    // World rotation about z by the angle.
    template <QuickReceiver R>
    static R* SetWorldRotation(R* receiver, float angle, int32_t deep = 0) {
        return kSetWorldRotation.Call(receiver, angle, deep + 1);
    }
    // Sets the object's own active flag.
    template <QuickReceiver R>
    static R* SetActive(R* receiver, bool active, int32_t deep = 0) {
        return kSetActive.Call(receiver, active, deep + 1);
    }
    // SetActive on each element (a pointer or a Ref) in order; a null or destroyed element stops the walk
    // with its exception, the elements before it staying changed.
    template <std::ranges::input_range List>
    static void SetActive(const List& list, bool active, int32_t deep = 0) {
        for (const auto& element : list) {
            if constexpr (requires { element.Get(); }) {
                SetActive(element.Get(), active, deep + 1);
            } else {
                SetActive(element, active, deep + 1);
            }
        }
    }
    // With worldPositionStays the world position, rotation and scale are kept, without it the local ones.
    template <QuickReceiver R>
    static R* SetParent(R* receiver, engine::Transform* parent, bool worldPositionStays, int32_t deep = 0) {
        return kSetParent.Call(receiver, parent, worldPositionStays, deep + 1);
    }
    // Immediately: every child object is freed now. Otherwise each is marked for destruction and stays
    // a child until the end of the frame.
    template <QuickReceiver R>
    static R* DestroyChilds(R* receiver, bool immediately, int32_t deep = 0) {
        return kDestroyChilds.Call(receiver, immediately, deep + 1);
    }
    // Marks the receiver's scene object for destruction at the end of the frame.
    template <QuickReceiver R>
    static R* DestroyObject(R* receiver, int32_t deep = 0) {
        return kDestroyObject.Call(receiver, deep + 1);
    }
    // Marks the component (not its object) for destruction at the end of the frame.
    static void DestroyComponent(engine::Component* component, int32_t deep = 0);

    // A new T on the component's object.
    template <class T>
    static T* AddComponent(engine::Component* component, int32_t deep = 0) {
        if (!component)
            throw LogUtils::CallerNullException("component", genericName<T>("AddComponent"), deep + 1);
        return component->AddComponent<T>();
    }
    // `slot` receives the object's first T, or null; the result is whether there is one.
    template <class T, QuickReceiver R>
    static bool GetComponent(R* receiver, T*& slot, int32_t deep = 0) {
        if (!receiver)
            throw LogUtils::CallerNullException(receiverName<R>(), genericName<T>("GetComponent"), deep + 1);
        slot = QuickObjectConverters::To<engine::SceneObject>(receiver)->template GetComponent<T>();
        return slot != nullptr;
    }
    // The object's T, or a new one when it has none.
    template <class T, QuickReceiver R>
    static T* TryAddComponent(R* receiver, int32_t deep = 0) {
        if (!receiver)
            throw LogUtils::CallerNullException(receiverName<R>(), genericName<T>("TryAddComponent"),
                                                deep + 1);
        T* found = nullptr;
        if (GetComponent(receiver, found, deep + 1)) return found;
        return QuickObjectConverters::To<engine::SceneObject>(receiver)->template AddComponent<T>();
    }

    // A copy of the template (a live object tree or a stored template) as the last child of the parent,
    // keeping the template's local position, rotation and scale. A null template raises
    // "template is null." (checked first), a null parent "Parent to instantiate object is null.".
    static engine::SceneObject* Instantiate(engine::SceneObject* parent, const engine::SceneObject* templ,
                                            int32_t deep = 0);
    static engine::SceneObject* Instantiate(engine::SceneObject* parent, const engine::Template* templ,
                                            int32_t deep = 0);
    // The stored template at the resource path, loaded now; a path that names no template counts as a
    // null template.
    static engine::SceneObject* Instantiate(engine::SceneObject* parent, std::string_view resourcePath,
                                            int32_t deep = 0);
    // The component forms take the component's object first (ObjectOf), so a null component parent
    // raises "Parent to instantiate object is null." before the template is looked at.
    template <class Source>
    static engine::SceneObject* Instantiate(engine::Component* parent, Source source, int32_t deep = 0) {
        return Instantiate(ObjectOf(parent, deep + 1), source, deep + 1);
    }
    // The same, then the copy's component T (null when it has none).
    template <class T, class Parent, class Source>
    static T* Instantiate(Parent* parent, Source source, int32_t deep = 0) {
        return Instantiate(parent, source, deep + 1)->template GetComponent<T>();
    }

    // A new empty object with that name, the last child of the parent, at local identity.
    static engine::SceneObject* InstantiateObject(engine::SceneObject* parent, std::string name,
                                                  int32_t deep = 0);
    static engine::SceneObject* InstantiateObject(engine::Component* parent, std::string name,
                                                  int32_t deep = 0) {
        return InstantiateObject(ObjectOf(parent, deep + 1), std::move(name), deep + 1);
    }
    // A new T on a new empty object named after T's class, under the parent.
    template <class T, class Parent>
    static T* Instantiate(Parent* parent, int32_t deep = 0) {
        return InstantiateObject(parent, TypeNameOf<T>(), deep + 1)->template AddComponent<T>();
    }
    // The component's scene object; a null component raises "Parent to instantiate object is null.".
    static engine::SceneObject* ObjectOf(engine::Component* component, int32_t deep = 0);

private:
    template <class T>
    static std::string genericName(std::string_view operation) {
        return std::string(operation) + "<" + TypeNameOf<T>() + ">";
    }
    template <class R>
    static std::string_view receiverName() {
        return std::same_as<std::remove_const_t<R>, engine::SceneObject> ? "sceneObject" : "component";
    }

    static const GetterT<engine::Transform, engine::Vector3> kGetPosition;
    static const GetterT<engine::Transform, engine::Vector3> kGetLocalPosition;
    static const GetterT<engine::Transform, float> kGetLocalX;
    static const GetterT<engine::Transform, float> kGetLocalY;
    static const GetterT<engine::Transform, float> kGetRotation;
    static const GetterT<engine::Transform, float> kGetRotation180;
    static const GetterT<engine::SceneObject, bool> kIsActiveSelf;
    static const VoidT2<engine::Transform, float> kSetLocalScaleUniform;
    static const VoidT2<engine::Transform, float> kSetLocalScaleX;
    static const VoidT2<engine::Transform, engine::Vector3> kSetLocalScale;
    static const VoidT2<engine::Transform, engine::Vector3> kSetPosition;
    static const VoidT2<engine::Transform, engine::Vector3> kSetLocalPosition;
    static const VoidT3<engine::Transform, float, float> kSetLocalPositionXY;
    static const VoidT2<engine::Transform, float> kSetLocalX;
    static const VoidT2<engine::Transform, float> kSetLocalY;
    static const VoidT2<engine::Transform, float> kSetRotation;
    static const VoidT3<engine::Transform, float, float> kSetRotationWithMaxDegree;
    static const VoidT2<engine::Transform, float> kSetWorldRotation;
    static const VoidT2<engine::SceneObject, bool> kSetActive;
    static const VoidT3<engine::Transform, engine::Transform*, bool> kSetParent;
    static const VoidT2<engine::Transform, bool> kDestroyChilds;
    static const VoidT<engine::SceneObject> kDestroyObject;
};
