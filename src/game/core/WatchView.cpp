/*
 * Wires the pop-up's buttons to the play controller, which is looked up at each click rather than
 * when the listeners are set.
 */
#include "game/core/WatchView.h"

#include "game/core/PlayController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(WatchView);

void WatchView::AwakeByUIManager() {
    if (_watchButton)
        ButtonUtils::SetListener(
            _watchButton.Get(), [] { PlayController::Instance()->OnClickWatchWatchView(); }, this, "Watch");
    // Looping over the fields' addresses lets a missing close button be skipped without affecting
    // the other.
    for (const engine::Ref<engine::Button>* close : {&_closeButton, &_closeButton2})
        if (*close)
            ButtonUtils::SetListener(
                close->Get(), [] { PlayController::Instance()->OnClickCloseWatchView(); }, this, "Close");
}
