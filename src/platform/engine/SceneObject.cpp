/*
 * Keeps one node of the scene tree consistent: its transform, its components and the lookups along
 * parent and child links. The transform sits at components_[0] and transform_ points to the same
 * object, so both change together. Flags such as activeSelf_ are set here, while Scene runs the
 * callbacks that follow from them. Those callbacks may free components, so a raw pointer held
 * across them needs a Ref beside it.
 */
#include "platform/engine/SceneObject.h"

#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name, bool rect) : Object(std::move(name)) {
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->object_ = this;
    t->awakened_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

RectTransform* SceneObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform_);
}

// The position, rotation and scale must be read before components_[0] is replaced, which frees the
// old transform. The children are told afterwards because their parent's transform is now another
// object.
RectTransform* SceneObject::EnsureRectTransform() {
    if (auto* rect = rectTransform()) return rect;
    auto rect = std::make_unique<RectTransform>();
    rect->object_ = this;
    rect->objectDestroying_ = destroyRequested_;
    rect->awakened_ = true;
    const Vector3 position = transform_->localPosition();
    rect->SetLocalRotation(transform_->localRotation());
    rect->SetLocalScale(transform_->localScale());
    RectTransform* raw = rect.get();
    components_[0] = std::move(rect);
    transform_ = raw;
    raw->SetLocalPosition(position);
    for (const auto& child : children_) child->transform_->OnParentChanged();
    return raw;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Below an inactive parent only activeSelf_ changes; nothing in the hierarchy switches until
    // that parent does.
    if (!parent_ || parent_->activeInHierarchy_) Scene::propagateActive(this, active);
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("SceneObject::GetChild: index " + std::to_string(index) + " of " +
                                std::to_string(childCount()) + " children of \"" + name() + "\"");
    }
    return children_[static_cast<size_t>(index)].get();
}

int SceneObject::siblingIndex() const {
    const auto& siblings = Scene::siblingsOf(this);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name() == name) return child.get();
    }
    return nullptr;
}

// "Panel/Button" looks up "Panel", then "Button" below it. Empty parts are skipped, so
// "Panel//Button" finds the same. Each step takes the first child of that name and does not go
// back to try a later twin.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!part.empty()) current = current->FindChild(part);
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsInside(const SceneObject* other) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == other) return true;
    }
    return false;
}

bool SceneObject::attachComponent(std::unique_ptr<Component> component) {
    if (freeing_) {
        Log::Error("[Engine] Cannot add " + std::string(component->TypeName()) + " to \"" + name() +
                       "\" while it is being destroyed",
                   this);
        return false;
    }
    Component* raw = component.get();
    raw->object_ = this;
    raw->objectDestroying_ = destroyRequested_;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_) return true;
    // Awake or OnEnable may free the component, so the Ref, not `raw`, tells whether it survived.
    Ref<Component> ref = raw;
    Scene::activateComponent(raw);
    return static_cast<bool>(ref);
}

}  // namespace engine
