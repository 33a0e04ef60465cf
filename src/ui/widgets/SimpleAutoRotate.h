#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

// Turns its object about z at a constant speed, in world space. Template setting: "degreePerSec".
class SimpleAutoRotate : public engine::Component {
    ENGINE_TYPE_NAME(SimpleAutoRotate)

public:
    float degreePerSec = -60;  // degrees per second of scaled time; negative turns clockwise

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _transform;  // its own transform, taken at Start
};
