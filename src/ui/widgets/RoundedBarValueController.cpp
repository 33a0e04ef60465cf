/*
 * Forwards one progress value to two optional displays, the rounded filler and the preview image,
 * after storing it. Either reference may be empty.
 */
#include "ui/widgets/RoundedBarValueController.h"

#include "foundation/PlatformUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(RoundedBarValueController);

void RoundedBarValueController::setPercent(float percent) {
    _fillAmount = percent;
    if (_editorImage) _editorImage->SetFillAmount(percent);
    if (_roundedImageFiller) _roundedImageFiller->SetPercent(percent);
}

void RoundedBarValueController::Start() {
    if (!_editorImage) return;
    if constexpr (PlatformUtils::IS_EDITOR) {
        QuickObjectUtils::SetActive(_editorImage.Get(), true);
    } else {
        // setPercent tests _editorImage on each call, so the bar keeps working through the filler
        // alone.
        QuickObjectUtils::DestroyObject(_editorImage.Get());
    }
}

void RoundedBarValueController::Configure(const engine::TemplateProps& props) {
    props.ReadRef("roundedImageFiller", _roundedImageFiller);
    props.ReadRef("editorImage", _editorImage);
    // Only stores the starting value; this component passes nothing on until setPercent is called.
    props.Read("fillAmount", _fillAmount);
}
