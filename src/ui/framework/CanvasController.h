#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"

namespace engine {
class CanvasGroup;
}

// Added by the UI manager to each of its canvases: the canvas's four layers, made on first use and
// kept in drawing order (main views, sub views, safe-area sub views, pop-ups), and the switch of the
// canvas's touches. The switch is a canvas group on the canvas object (found or added), whose
// raycast blocking takes every graphic of the canvas out of the pointer routing while it is off.
class CanvasController final : public engine::Component {
    ENGINE_TYPE_NAME(CanvasController)

public:
    // Called once by the UI manager at start-up; `manager` is the manager's own object, which the
    // canvas should be a child of (an info line says so otherwise, and the canvas is used anyway).
    void Init(const engine::SceneObject* manager);

    // Each layer is an empty child of the canvas stretched over it, made on first read.
    engine::RectTransform* MainViewLayer();
    engine::RectTransform* SubViewLayer();
    // This one also takes the screen's safe area.
    engine::RectTransform* SubViewSafeAreaLayer();
    engine::RectTransform* PopupViewLayer();

    void EnableRayCaster();
    void DisableRayCaster();
    bool IsRayCasterEnabled() const;

private:
    engine::RectTransform* layer(engine::Ref<engine::RectTransform>& slot, const char* name);
    void orderLayers();

    engine::Ref<engine::RectTransform> _mainViewLayer;
    engine::Ref<engine::RectTransform> _subViewLayer;
    engine::Ref<engine::RectTransform> _subViewSafeAreaLayer;
    engine::Ref<engine::RectTransform> _popUpViewLayer;
    engine::Ref<engine::CanvasGroup> _touchRayCaster;
};
