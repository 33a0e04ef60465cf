/*
 * Forwards a component's calls to its scene object or to Scene, which runs the hooks and routines.
 * Name and transform belong to the object, so these calls need an attached component.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {

Component::~Component() {
    Scene::forgetComponent(this);
}

Transform* Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    return object_->name();
}

void Component::SetName(std::string name) {
    object_->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before Scene is told, so hooks see the new value.
    enabled_ = enabled;
    if (enabled) {
        Scene::enableComponent(this);
    } else {
        Scene::disableComponent(this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return Scene::startRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Scene::stopRoutine(id);
}

void Component::StopAllRoutines() {
    Scene::stopRoutinesOf(this);
}

void Component::Configure(const TemplateProps&) {}

void Component::FixedUpdate() {
    lacksHooks_ |= kFixedUpdatePass;
}

// Each default marks its own pass as absent: a component overriding only Update ends with 1 | 4 =
// 5.
void Component::Update() {
    lacksHooks_ |= kUpdatePass;
}

void Component::LateUpdate() {
    lacksHooks_ |= kLatePass;
}

}  // namespace engine
