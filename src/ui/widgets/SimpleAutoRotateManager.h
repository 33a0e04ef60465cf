#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/widgets/SimpleAutoRotate.h"

// Scales the speed of a group of rotators once, when it starts. Template settings: "_rotates"
// (references), "_rotateFactor".
class SimpleAutoRotateManager : public engine::Component {
    ENGINE_TYPE_NAME(SimpleAutoRotateManager)

public:
    std::vector<engine::Ref<SimpleAutoRotate>> _rotates;
    float _rotateFactor = 1;

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Start() override;
};
