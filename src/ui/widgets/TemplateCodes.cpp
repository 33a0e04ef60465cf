#include "ui/widgets/TemplateCodes.h"

#include "platform/engine/Ref.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

void TemplateCodes::ScalePing(engine::Transform* transform) {
    using CU = CountdownUtilsExtensions;
    const engine::Ref<engine::Transform> ref = transform;
    CU::_LocalScale(transform, 1.2f, 0.3f)->SetEasing(EasingTypes::_2_Out)->SetCompleteFunction([ref] {
        if (ref) CU::_LocalScale(ref.Get(), 1.0f, 0.3f)->SetEasing(EasingTypes::_2_In);
    });
}

void TemplateCodes::flyText(engine::Component*, const std::string&) {}
