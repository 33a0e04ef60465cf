/*
 * Shows a looping tap hint at a world position: the hand fades in, tilts, fades out and starts
 * over. Each round's last countdown calls InitAnimateClick again, so the loop runs until
 * DisableHand clears the countdowns.
 */
#include "game/screens/HandController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

ENGINE_REGISTER_COMPONENT(HandController);

using CU = CountdownUtilsExtensions;

void HandController::Awake() {
    if (engine::Image* hand = _handImage.Get()) hand->sceneObject()->SetActive(false);
}

void HandController::InitAnimateClick(engine::Vector3 worldPosition, bool flipHand) {
    engine::Image* hand = _handImage.Get();
    if (!hand) return;
    engine::SceneObject* object = hand->sceneObject();
    // Drops the countdowns of an earlier call, whose completion would otherwise restart the hand
    // at its old position.
    CU::ClearCountdowns(object);
    object->SetActive(true);
    hand->SetAlpha(0);
    engine::Transform* t = object->transform();
    t->SetPosition(worldPosition);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
        // The offset builds on the anchored position that SetPosition has just produced, so it
        // must come second.
        rect->SetAnchoredPosition(rect->anchoredPosition() +
                                  engine::Vector2(flipHand ? -90.0f : 90.0f, -110.0f));
    }
    t->SetLocalScale({flipHand ? -1.0f : 1.0f, 1, 1});
    t->SetLocalEulerAngles({0, 0, 0});
    // Delays count from this call: fade in 0.5 to 1.2 s, tilt 1.2 to 1.7 s, fade out 2.3 to 3.0 s.
    CU::_Alpha(hand, 0, 1, 0.7f)->SetDelay(0.5f);
    CU::_RotateFull(object, 0, flipHand ? -10.0f : 10.0f, 0.5f)->SetDelay(1.2f);
    // The callback outlives this call, so it holds a Ref and checks it before use.
    const engine::Ref<HandController> self = this;
    CU::_Alpha(hand, 1, 0, 0.7f)->SetDelay(2.3f)->SetCompleteFunction([self, worldPosition, flipHand] {
        if (!self || !self->_handImage) return;
        self->_handImage->sceneObject()->SetActive(false);
        self->InitAnimateClick(worldPosition, flipHand);
    });
}

void HandController::DisableHand() {
    engine::Image* hand = _handImage.Get();
    if (!hand) return;
    CU::ClearCountdowns(hand->sceneObject());
    hand->sceneObject()->SetActive(false);
}
