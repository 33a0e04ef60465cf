/*
 * Puts a canvas with a scaler on top of the engine fixture, so that Box can hang rectangles on it
 * once SetUp has run.
 */
#include "support/UiTest.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

void UiTest::SetUp() {
    EngineTest::SetUp();
    canvasObject_ = engine::Scene::CreateUIObject("Canvas");
    canvas_ = canvasObject_->AddComponent<engine::Canvas>();
    canvasObject_->AddComponent<engine::CanvasScaler>();
}

engine::SceneObject* UiTest::Box(const char* name, engine::Vector2 center, engine::Vector2 size,
                                 engine::Transform* parent) {
    engine::SceneObject* o =
        engine::Scene::CreateUIObject(name, parent ? parent : canvasObject_->transform());
    engine::RectTransform* r = o->rectTransform();
    // With both anchors on one corner, the anchored position is measured from that corner and the
    // size delta is the whole size.
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetAnchoredPosition(center);
    r->SetSizeDelta(size);
    return o;
}
