/*
 * Fills one legend row: entries below a count are shown or lit and the rest are hidden or dimmed,
 * so a row can be set up again with other counts.
 */
#include "game/core/DCTutorialLineController.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/widgets/ChangableRectContent.h"

ENGINE_REGISTER_COMPONENT(DCTutorialLineController);

void DCTutorialLineController::Init(int32_t shown, int32_t lit, int32_t score) {
    for (size_t i = 0; i < _blocks.size(); ++i)
        if (engine::SceneObject* block = _blocks[i].Get()) block->SetActive(static_cast<int32_t>(i) < shown);
    for (size_t i = 0; i < _blockImages.size(); ++i)
        if (engine::Image* image = _blockImages[i].Get())
            image->SetColor(static_cast<int32_t>(i) < lit ? _litColor : _unlitColor);
    if (engine::Label* text = _text.Get()) text->SetText("= " + std::to_string(score) + " Points");
    // Refreshed last, because the active blocks and the text it lays out have just changed.
    if (ChangableRectContent* layout = _refreshing.Get()) layout->Refresh(true);
}
