#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/render/Affine2D.h"

namespace engine {

// An orthographic camera looking along +z from its object's position (rotation is ignored). It
// shows 2 x orthographicSize world units from the bottom of the screen to the top; the width follows
// the screen's aspect. Screen points are pixels from the bottom-left, y up, with the distance from the
// camera in z.
class Camera final : public Component {
    ENGINE_TYPE_NAME(Camera)

public:
    // The first enabled camera whose object is tagged "MainCamera", else the first enabled camera;
    // null when there is none.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    // Screen width over height.
    float aspect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World x, y to output pixels (top-left origin, y down) for a renderer of that size.
    Affine2D WorldToPixels(int pixelWidth, int pixelHeight) const;
    // World units per screen pixel.
    float WorldUnitsPerPixel() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
    Color backgroundColor_{0.10f, 0.12f, 0.18f, 1};

    ENGINE_COMPONENT_FIELDS(Camera, Component) {
        ENGINE_FIELD(orthographicSize_, "orthographicSize", field::Through(&Camera::SetOrthographicSize));
        ENGINE_FIELD(backgroundColor_, "backgroundColor");
    }
};

}  // namespace engine
