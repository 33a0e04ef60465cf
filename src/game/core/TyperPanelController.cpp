/*
 * Puts the typed word on whichever labels the template supplied, then refreshes the sizer, so the
 * new text is in place before the layout is worked out.
 */
#include "game/core/TyperPanelController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "ui/widgets/ContentSizers.h"
#include "ui/widgets/LabelUtils.h"

ENGINE_REGISTER_COMPONENT(TyperPanelController);

void TyperPanelController::SetText(const std::string& value) {
    if (engine::Label* label = _text.Get()) LabelUtils::AutoWidth(label, kTextExtraWidth, value);
    if (engine::Text* legacy = _legacyText.Get()) legacy->SetText(value);
    if (HorizontalContentSizer* sizer = _horizontalContentSizer.Get()) sizer->Refresh(true);
    // Passing an empty string is how a caller hides the panel.
    sceneObject()->SetActive(!value.empty());
}
