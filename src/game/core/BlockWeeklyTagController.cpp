/*
 * Picks one marker for a block according to the running weekly event. Init hides all of them
 * first, so a cell used again under another event or token kind cannot show two. An animated
 * figure takes precedence, and the plain icon is the fallback.
 */
#include "game/core/BlockWeeklyTagController.h"

#include "liveops/events/TLWeeklyEvent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/RawImage.h"
#include "ui/widgets/ImageUtils.h"
#include "ui/widgets/TagAnimController.h"

ENGINE_REGISTER_COMPONENT(BlockWeeklyTagController);

void BlockWeeklyTagController::reset() {
    if (_tag) _tag->sceneObject()->SetActive(false);
    for (const auto* mole : {&_mole, &_goldMole, &_moleSummer, &_goldMoleSummer})
        if (*mole) (*mole)->sceneObject()->SetActive(false);
}

void BlockWeeklyTagController::Init(bool haveGoldTag) {
    reset();
    const TLWeeklyEvent* event = TLWeeklyEvent::Instance();
    // Stays null when no mole event runs, which is what sends control on to the icon.
    const engine::Ref<TagAnimController>* figure = nullptr;
    if (event && event->IsWhackAMoleEvent()) {
        figure = haveGoldTag ? &_goldMole : &_mole;
    } else if (event && event->IsWhackAMoleSummerEvent()) {
        figure = haveGoldTag ? &_goldMoleSummer : &_moleSummer;
    }
    if (figure) {
        if (TagAnimController* mole = figure->Get()) {
            mole->sceneObject()->SetActive(true);
            mole->Init();
        }
        // Returns even if the figure is unset in the template, so a mole event never falls back to
        // the icon.
        return;
    }
    engine::RawImage* tag = _tag.Get();
    if (!tag) return;
    tag->sceneObject()->SetActive(true);
    // Without an event the icon is still shown, with the picture it already has.
    if (event) {
        if (const std::optional<TextureInfo> icon = event->GetTagIconAPTextureInfo(haveGoldTag))
            ImageUtils::SetTextureAndNativeSize(tag, *icon);
    }
}
