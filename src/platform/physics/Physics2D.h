#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Collider2D;

// Point queries over the enabled 2D colliders. Main thread only.
class Physics2D {
public:
    // The topmost collider containing a world point: the one nearest a camera looking along +z (the
    // lowest world z), and among equals the one enabled last; null when none.
    static Collider2D* OverlapPoint(Vector2 world);
    // Every collider containing the point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 world);

private:
    friend class Collider2D;
    static void add(Collider2D* collider);
    static void remove(Collider2D* collider);
};

}  // namespace engine
