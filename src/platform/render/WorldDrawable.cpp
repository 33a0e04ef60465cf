/*
 * Keeps the list of registered drawables in EngineContext's store and defines the order in which
 * they draw. Registering appends the drawable and stamps it with an increasing number that breaks
 * ties; unregistering erases it and resets the number to 0, so repeating either call does nothing.
 */
#include "platform/render/WorldDrawable.h"

#include <algorithm>

#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {
struct Registered {
    std::vector<WorldDrawable*> drawables;
    uint64_t lastRegistration = 0;
};

Registered& registered() {
    return EngineContext::Store<Registered>();
}

std::vector<WorldDrawable*>& Drawables() {
    return registered().drawables;
}
}  // namespace

Camera* WorldDrawable::drawingCamera() const {
    return Camera::main();
}

const std::vector<WorldDrawable*>& WorldDrawable::All() {
    return Drawables();
}

bool WorldDrawable::DrawsBefore(const WorldDrawable* a, const WorldDrawable* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    // At equal sorting order, depth 5 draws before depth 2, so the nearer one covers it.
    if (a->depth() != b->depth()) return a->depth() > b->depth();
    return a->registrationOrder() < b->registrationOrder();
}

WorldDrawable::~WorldDrawable() {
    UnregisterDrawable();
}

void WorldDrawable::RegisterDrawable() {
    if (registration_ != 0) return;
    // Incrementing first makes numbers start at 1, leaving 0 for unregistered.
    registration_ = ++registered().lastRegistration;
    Drawables().push_back(this);
}

void WorldDrawable::UnregisterDrawable() {
    if (registration_ == 0) return;
    registration_ = 0;
    std::erase(Drawables(), this);
}

}  // namespace engine
