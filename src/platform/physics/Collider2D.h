#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"

namespace engine {

// A 2D shape on an object, found by point queries (Physics2D); the object's tag tells the game what
// it touched. The shape lies in the object's local x-y plane, `offset` from its origin, and follows
// the transform (position, rotation, scale). Only enabled colliders on active objects are found.
// Template setting: "offset" ([x, y]).
class Collider2D : public Component {
    ENGINE_TYPE_NAME(Collider2D)

public:
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }
    // Whether a world point (x, y) lies inside the shape (its edge included).
    virtual bool OverlapPoint(Vector2 world) const = 0;
    // Counts up each time a collider is enabled: among colliders at one depth the latest is on top.
    uint64_t enableOrder() const { return enableOrder_; }

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;

    Vector2 offset_;

private:
    uint64_t enableOrder_ = 0;

    ENGINE_COMPONENT_FIELDS(Collider2D, Component) { ENGINE_FIELD(offset_, "offset"); }
};

// A rectangle of `size` local units centred on the offset. Template setting besides the offset:
// "size" ([w, h], 1 x 1 by default).
class BoxCollider2D final : public Collider2D {
    ENGINE_TYPE_NAME(BoxCollider2D)

public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    bool OverlapPoint(Vector2 world) const override;

private:
    Vector2 size_{1, 1};

    ENGINE_COMPONENT_FIELDS(BoxCollider2D, Collider2D) { ENGINE_FIELD(size_, "size"); }
};

// A circle of `radius` local units around the offset; under an uneven scale it takes the larger
// factor. Template setting besides the offset: "radius" (0.5 by default).
class CircleCollider2D final : public Collider2D {
    ENGINE_TYPE_NAME(CircleCollider2D)

public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    bool OverlapPoint(Vector2 world) const override;

private:
    float radius_ = 0.5f;

    ENGINE_COMPONENT_FIELDS(CircleCollider2D, Collider2D) { ENGINE_FIELD(radius_, "radius"); }
};

}  // namespace engine
