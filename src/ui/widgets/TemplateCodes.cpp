#include "ui/widgets/TemplateCodes.h"

#include "platform/engine/Ref.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

void TemplateCodes::ScalePing(engine::Transform* transform) {
    using CU = CountdownUtilsExtensions;
    const engine::Ref<engine::Transform> ref = transform;
    CU::Then(CU::_LocalScale(transform, 1.2f, 0.3f)->SetEasing(EasingTypes::_2_Out), [ref](float overshoot) {
        if (ref)
            CU::_LocalScale(ref.Get(), 1.0f, 0.3f)->SetEasing(EasingTypes::_2_In)->MinusCountdown(overshoot);
    });
}

void TemplateCodes::flyText(engine::Component*, const std::string&) {}
