#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

// Forces a masked UI graphic to be rebuilt on its next draw (after its mask or its content changed in a
// way the graphic cannot see).
//
// Template settings: "maskable" (the graphic).
class MaskableGraphicRefresher : public engine::Component {
    ENGINE_TYPE_NAME(MaskableGraphicRefresher)

public:
    engine::Ref<engine::Graphic> Maskable;

    // Nothing without a graphic.
    void Refresh();

    void Configure(const engine::TemplateProps& props) override;
};
