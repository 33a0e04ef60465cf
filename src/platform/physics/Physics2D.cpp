/*
 * Holds the list of enabled colliders in the engine context and answers point queries by walking
 * all of it. Colliders add and remove themselves; each query asks every one whether it contains
 * the point and ranks the hits with Above.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

namespace engine {

namespace {
struct EnabledColliders {
    std::vector<Collider2D*> list;
};

std::vector<Collider2D*>& Colliders() {
    return EngineContext::Store<EnabledColliders>().list;
}

// Whether `a` is drawn over `b` for a camera looking along +z.
bool Above(const Collider2D* a, const Collider2D* b) {
    const float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != zb) return za < zb;
    return a->enableOrder() > b->enableOrder();
}
}  // namespace

void Physics2D::add(Collider2D* collider) {
    Colliders().push_back(collider);
}

void Physics2D::remove(Collider2D* collider) {
    // Erases every match and accepts a collider that is not listed.
    std::erase(Colliders(), collider);
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
    Collider2D* top = nullptr;
    for (Collider2D* c : Colliders()) {
        // The shape test comes first, so only hits are ranked.
        if (c->OverlapPoint(world) && (!top || Above(c, top))) top = c;
    }
    return top;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : Colliders()) {
        if (c->OverlapPoint(world)) hits.push_back(c);
    }
    // No two listed colliders share an enable number, so the order has no ties.
    std::sort(hits.begin(), hits.end(), Above);
    return hits;
}

}  // namespace engine
