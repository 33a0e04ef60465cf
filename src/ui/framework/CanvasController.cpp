/*
 * Creates a canvas's layers on demand and switches its touches. The layer getters share one helper
 * that returns the layer held in a slot or makes it, stretches it and then puts all existing
 * layers back in drawing order. The touch switch works on the canvas group that Init finds or
 * adds, so before Init enabling and disabling do nothing and the state reads as off.
 */
#include "ui/framework/CanvasController.h"

#include "foundation/LogUtils.h"
#include "foundation/RectUtils.h"
#include "foundation/ScreenUtils.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasGroup.h"

void CanvasController::Init(const engine::SceneObject* manager) {
    _touchRayCaster = GetComponent<engine::CanvasGroup>();
    if (!_touchRayCaster) _touchRayCaster = AddComponent<engine::CanvasGroup>();
    if (sceneObject()->parent() != manager)
        LogUtils::Log("The canvas " + sceneObject()->name() + " should be child of UIManager");
}

engine::RectTransform* CanvasController::MainViewLayer() {
    return layer(_mainViewLayer, "MainViewLayer");
}

engine::RectTransform* CanvasController::SubViewLayer() {
    return layer(_subViewLayer, "SubViewLayer");
}

engine::RectTransform* CanvasController::SubViewSafeAreaLayer() {
    // Must be read before layer() fills the slot, or a new layer would look like an old one and
    // miss its safe area.
    const bool made = !_subViewSafeAreaLayer;
    engine::RectTransform* rect = layer(_subViewSafeAreaLayer, "SubViewSafeAreaLayer");
    // Applied once, after layer() has stretched the rect over the whole canvas, which would
    // otherwise undo it.
    if (made) ScreenUtils::ApplySafeArea(rect);
    return rect;
}

engine::RectTransform* CanvasController::PopupViewLayer() {
    return layer(_popUpViewLayer, "PopupViewLayer");
}

engine::RectTransform* CanvasController::layer(engine::Ref<engine::RectTransform>& slot, const char* name) {
    if (engine::RectTransform* existing = slot.Get()) return existing;
    engine::SceneObject* object = engine::Scene::CreateUIObject(name, transform());
    engine::RectTransform* rect = object->rectTransform();
    RectUtils::SetFullParentCanvas(rect);
    // The slot is filled before the ordering, which finds layers through their slots and would
    // pass over this one.
    slot = rect;
    orderLayers();
    return rect;
}

void CanvasController::orderLayers() {
    int index = 0;
    for (engine::Ref<engine::RectTransform>* slot :
         {&_mainViewLayer, &_subViewLayer, &_subViewSafeAreaLayer, &_popUpViewLayer}) {
        // The index advances only for layers that exist, so there are no gaps. If the pop-up layer
        // is made first it gets 0; once the main layer is made, that takes 0 and the pop-up layer
        // moves to 1.
        if (engine::RectTransform* rect = slot->Get()) rect->SetSiblingIndex(index++);
    }
}

void CanvasController::EnableRayCaster() {
    if (engine::CanvasGroup* group = _touchRayCaster.Get()) group->SetBlocksRaycasts(true);
}

void CanvasController::DisableRayCaster() {
    if (engine::CanvasGroup* group = _touchRayCaster.Get()) group->SetBlocksRaycasts(false);
}

bool CanvasController::IsRayCasterEnabled() const {
    const engine::CanvasGroup* group = _touchRayCaster.Get();
    return group && group->blocksRaycasts();
}
