#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {

class Transform;
class RectTransform;

// The game object: a named node of the one scene with a transform (always its first component), other
// components in the order added, an ordered list of children, a tag and a layer. Objects are made and
// freed only through Scene; the scene owns them (each object owns its children and components).
class SceneObject final : public Object {
    ENGINE_TYPE_NAME(SceneObject)

public:
    ~SceneObject() override;

    // Never null. A RectTransform for UI objects.
    Transform* transform() const { return transform_; }
    // The transform as a RectTransform; null when the object has a plain transform.
    RectTransform* rectTransform() const;
    // Replaces a plain transform with a RectTransform that keeps the local position, rotation and scale
    // (Refs to the old transform then read as null). Returns the RectTransform.
    RectTransform* EnsureRectTransform();

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Changing it enables (Awake first, if never run) or disables the components of every object below
    // whose activeInHierarchy changes.
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Null for a root object.
    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside [0, childCount).
    SceneObject* GetChild(int index) const;
    // Position among the parent's children (or among the scene's roots).
    int siblingIndex() const;
    // The first direct child with this name, or null.
    SceneObject* FindChild(std::string_view name) const;
    // The object at a "/"-separated path of child names below this one ("Panel/Button/Label"), or null.
    // An empty path is this object.
    SceneObject* Find(std::string_view path) const;
    // Whether this object is `other` or lies below it.
    bool IsInside(const SceneObject* other) const;

    // Destroy was asked for this object or an ancestor; it is freed at the end of the frame.
    bool IsDestroying() const { return destroyRequested_; }

    // Adds a component (constructed with `args`). On an active object its Awake and OnEnable run before
    // this returns; its Start and first Update come on the next frame. Adding a RectTransform converts
    // the transform (EnsureRectTransform). Returns null on an object being freed (with an error line)
    // and when the component destroyed itself in its Awake or OnEnable.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // The first component that is a T, or null.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first. Inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors. Inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* componentAt(int index) const { return components_.at(static_cast<size_t>(index)).get(); }

private:
    friend class Scene;
    friend class Transform;
    friend class TemplateBuilder;

    // Sets destroyRequested_ and the copy each component keeps of it.
    void setDestroyRequested(bool requested) {
        destroyRequested_ = requested;
        for (const auto& c : components_) c->objectDestroying_ = requested;
    }

    SceneObject(std::string name, bool rect);
    // Takes ownership, runs Awake and OnEnable when the object is active. False when the component was
    // freed by its own callbacks or could not be attached.
    bool attachComponent(std::unique_ptr<Component> component);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Transform* transform_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;  // asked for this object or an ancestor
    bool destroyOwn_ = false;        // asked for this object itself
    bool freeing_ = false;           // its OnDestroy callbacks are running
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_same_v<T, RectTransform>) {
        return EnsureRectTransform();
    } else {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        return attachComponent(std::move(component)) ? raw : nullptr;
    }
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

bool Component::IsDestroying() const {
    return destroyRequested_ || objectDestroying_;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T, class... Args>
T* Component::AddComponent(Args&&... args) const {
    return object_->AddComponent<T>(std::forward<Args>(args)...);
}

}  // namespace engine
