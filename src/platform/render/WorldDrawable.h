#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Affine2D.h"

namespace engine {

class Renderer;
class Camera;

// Something the camera pass draws in world space: sprites, world texts, canvases rendered by the
// camera, particle systems. The pass sorts by sorting order (lower first), then by depth (farther from
// the camera first), then by the order in which the drawables were enabled. A component registers in
// OnEnable and unregisters in OnDisable.
class WorldDrawable {
public:
    virtual int sortingOrder() const = 0;
    // World z of what it draws (larger is farther from a camera looking along +z).
    virtual float depth() const = 0;
    virtual void DrawWorld(Renderer& renderer, const Affine2D& worldToPixels) = 0;
    // The camera that draws it; the main camera unless it says otherwise. Null: not drawn.
    virtual Camera* drawingCamera() const;
    // Whether drawables below it in the hierarchy that follow a host (particle systems) draw as part of
    // it: with its camera and sorting order, just in front of it. Canvases do.
    virtual bool hostsDrawablesBelow() const { return false; }

    // Every registered drawable, in registration order.
    static const std::vector<WorldDrawable*>& All();
    // The camera pass's order: whether `a` is drawn before `b`.
    static bool DrawsBefore(const WorldDrawable* a, const WorldDrawable* b);
    uint64_t registrationOrder() const { return registration_; }

protected:
    WorldDrawable() = default;
    ~WorldDrawable();
    void RegisterDrawable();
    void UnregisterDrawable();

private:
    uint64_t registration_ = 0;  // 0 while not registered
};

}  // namespace engine
