/*
 * Holds the operation records behind the header's templates, and the creation and destruction
 * functions that check their own arguments. A record pairs a function with the name to report for
 * a null receiver; it tests and converts the receiver first, so the functions here work on a
 * target that is present. Overloads with one public name report that one name. Each layer hands on
 * deep + 1, so the depth that reaches LogUtils grows with the calls in between.
 */
#include "foundation/QuickObjectUtils.h"

#include <cmath>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

float worldAngle(const Transform& t) {
    return t.eulerAngles().z;
}

// Relies on the engine's angle lying in [0, 360): 270 becomes -90, while exactly 180 stays 180.
float worldAngle180(const Transform& t) {
    const float angle = worldAngle(t);
    return angle > 180.0f ? angle - 360.0f : angle;
}

// Replaces the whole local rotation, so any earlier tilt about x or y is lost.
void setLocalAngle(Transform& t, float angle) {
    t.SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
}

}  // namespace

// The constexpr constructors, captureless lambdas and string literals let these records be
// initialized at compile time, so static initializers in other files can already use them. The
// literals also outlive the string views that point to them.
const GetterT<Transform, Vector3> QuickObjectUtils::kGetPosition{
    [](const Transform& t) { return t.position(); }, "GetPosition"};
const GetterT<Transform, Vector3> QuickObjectUtils::kGetLocalPosition{
    [](const Transform& t) { return t.localPosition(); }, "GetLocalPosition"};
const GetterT<Transform, float> QuickObjectUtils::kGetLocalX{
    [](const Transform& t) { return t.localPosition().x; }, "GetLocalX"};
const GetterT<Transform, float> QuickObjectUtils::kGetLocalY{
    [](const Transform& t) { return t.localPosition().y; }, "GetLocalY"};
const GetterT<Transform, float> QuickObjectUtils::kGetRotation{worldAngle, "GetRotation"};
const GetterT<Transform, float> QuickObjectUtils::kGetRotation180{worldAngle180, "GetRotation180"};
const GetterT<SceneObject, bool> QuickObjectUtils::kIsActiveSelf{
    [](const SceneObject& o) { return o.activeSelf(); }, "IsActiveSelf"};

// Reports the same name as the vector form below; the argument's text in the message tells the two
// apart.
const VoidT2<Transform, float> QuickObjectUtils::kSetLocalScaleUniform{[](Transform& t, float s) {
                                                                           t.SetLocalScale({s, s, s});
                                                                       },
                                                                       "SetLocalScale"};
const VoidT2<Transform, float> QuickObjectUtils::kSetLocalScaleX{[](Transform& t, float s) {
                                                                     // The engine takes the scale as a whole vector, so y
                                                                     // and z are read first and written back unchanged.
                                                                     const Vector3 old = t.localScale();
                                                                     t.SetLocalScale({s, old.y, old.z});
                                                                 },
                                                                 "SetLocalScaleX"};
const VoidT2<Transform, Vector3> QuickObjectUtils::kSetLocalScale{
    [](Transform& t, Vector3 s) { t.SetLocalScale(s); }, "SetLocalScale"};
const VoidT2<Transform, Vector3> QuickObjectUtils::kSetPosition{
    [](Transform& t, Vector3 p) { t.SetPosition(p); }, "SetPosition"};
const VoidT2<Transform, Vector3> QuickObjectUtils::kSetLocalPosition{
    [](Transform& t, Vector3 p) { t.SetLocalPosition(p); }, "SetLocalPosition"};
const VoidT3<Transform, float, float> QuickObjectUtils::kSetLocalPositionXY{
    [](Transform& t, float x, float y) {
        // The old z is kept, so moving an object in the plane does not change its depth.
        t.SetLocalPosition({x, y, t.localPosition().z});
    },
    "SetLocalPosition"};
const VoidT2<Transform, float> QuickObjectUtils::kSetLocalX{[](Transform& t, float x) {
                                                                const Vector3 old = t.localPosition();
                                                                t.SetLocalPosition({x, old.y, old.z});
                                                            },
                                                            "SetLocalX"};
const VoidT2<Transform, float> QuickObjectUtils::kSetLocalY{[](Transform& t, float y) {
                                                                const Vector3 old = t.localPosition();
                                                                t.SetLocalPosition({old.x, y, old.z});
                                                            },
                                                            "SetLocalY"};
const VoidT2<Transform, float> QuickObjectUtils::kSetRotation{setLocalAngle, "SetRotation"};
const VoidT3<Transform, float, float> QuickObjectUtils::kSetRotationWithMaxDegree{
    [](Transform& t, float finalAngle, float maxDeltaAngle) {
        // The signed form gives the short way across zero: a world angle of 350 counts as -10, so
        // turning to 10 is a difference of 20 and not -340.
        const float current = worldAngle180(t);
        float delta = finalAngle - current;
        // Only a larger difference is cut, with its sign kept. From 10 toward 90 with a limit of
        // 30, the difference 80 becomes 30 and 40 is written; with a limit of 100 the angle lands
        // on 90 itself.
        if (maxDeltaAngle < std::fabs(delta)) delta = delta > 0 ? maxDeltaAngle : -maxDeltaAngle;
        setLocalAngle(t, current + delta);
    },
    "SetRotationWithMaxDegree"};
const VoidT2<Transform, float> QuickObjectUtils::kSetWorldRotation{
    [](Transform& t, float angle) { t.SetRotation(engine::Quaternion::Euler(0, 0, angle)); },
    "SetWorldRotation"};
// Works on the scene object, so a transform or other component passed as receiver switches the
// object it sits on.
const VoidT2<SceneObject, bool> QuickObjectUtils::kSetActive{
    [](SceneObject& o, bool active) { o.SetActive(active); }, "SetActive"};
const VoidT3<Transform, Transform*, bool> QuickObjectUtils::kSetParent{
    [](Transform& t, Transform* parent, bool worldPositionStays) { t.SetParent(parent, worldPositionStays); },
    "SetParent"};
const VoidT2<Transform, bool> QuickObjectUtils::kDestroyChilds{
    [](Transform& t, bool immediately) {
        // Immediate destruction shrinks the child list at once, so the loop takes child 0 until
        // none is left. Counting an index upward here would skip every second child.
        if (immediately) {
            while (t.childCount() > 0) engine::Scene::DestroyImmediate(t.GetChild(0)->sceneObject());
        } else {
            // Marked children stay in the list until the frame ends, so the count holds still and
            // the index reaches each one. Looping until the count fell to zero would never finish
            // here.
            for (int i = 0; i < t.childCount(); ++i) engine::Scene::Destroy(t.GetChild(i)->sceneObject());
        }
    },
    "DestroyChilds"};
// Destruction is only marked, so the receiver that the record returns can still be used for the
// rest of the frame.
const VoidT<SceneObject> QuickObjectUtils::kDestroyObject{[](SceneObject& o) { engine::Scene::Destroy(&o); },
                                                          "DestroyObject"};

// Has no record because the converters lead only to a transform or a scene object, while the
// target here is the component itself. The message therefore says "component" and not the declared
// type.
void QuickObjectUtils::DestroyComponent(engine::Component* component, int32_t deep) {
    if (!component) throw LogUtils::CallerNullException("component", "DestroyComponent", deep + 1);
    engine::Scene::Destroy(component);
}

namespace {

// Serves live objects and stored templates alike. The template is tested before the parent, so
// when both are null the message is "template is null."
template <class Source>
engine::SceneObject* instantiateChecked(engine::SceneObject* parent, const Source* templ, int32_t deep) {
    if (!templ) throw LogUtils::Exception("template is null.", deep + 1);
    if (!parent) throw LogUtils::Exception("Parent to instantiate object is null.", deep + 1);
    return engine::Scene::Instantiate(*templ, parent->transform());
}

}  // namespace

engine::SceneObject* QuickObjectUtils::Instantiate(engine::SceneObject* parent,
                                                   const engine::SceneObject* templ, int32_t deep) {
    return instantiateChecked(parent, templ, deep + 1);
}

engine::SceneObject* QuickObjectUtils::Instantiate(engine::SceneObject* parent, const engine::Template* templ,
                                                   int32_t deep) {
    return instantiateChecked(parent, templ, deep + 1);
}

// Loads before anything is checked, so a null parent is reported only after the load, and only if
// the template was found. The local templ holds the loaded template until the copy has been made.
engine::SceneObject* QuickObjectUtils::Instantiate(engine::SceneObject* parent, std::string_view resourcePath,
                                                   int32_t deep) {
    const auto templ = engine::Resources::Load<engine::Template>(resourcePath);
    return Instantiate(parent, templ.get(), deep + 1);
}

// There is no template to test, so the parent check is the only one, with the same message as in
// instantiateChecked.
engine::SceneObject* QuickObjectUtils::InstantiateObject(engine::SceneObject* parent, std::string name,
                                                         int32_t deep) {
    if (!parent) throw LogUtils::Exception("Parent to instantiate object is null.", deep + 1);
    return engine::Scene::CreateObject(std::move(name), parent->transform());
}

// The message speaks of a parent because the component forms of Instantiate and InstantiateObject
// use this to turn their parent component into an object.
engine::SceneObject* QuickObjectUtils::ObjectOf(engine::Component* component, int32_t deep) {
    if (!component) throw LogUtils::Exception("Parent to instantiate object is null.", deep + 1);
    return component->sceneObject();
}
