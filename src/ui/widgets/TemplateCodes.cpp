/*
 * Offers static helpers for a scale pulse and for a floating notice of which at most one carries
 * the notice name. flyText builds the notice from a template, starts its rise and fade, and sets a
 * countdown that destroys it. ShownFlyText finds it again by that same name.
 */
#include "ui/widgets/TemplateCodes.h"

#include "foundation/LogUtils.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

void TemplateCodes::ScalePing(engine::Transform* transform) {
    using CU = CountdownUtilsExtensions;
    const engine::Ref<engine::Transform> ref = transform;
    // The time by which the growing half ran past its 0.3 s is handed to the shrinking half, so a
    // late frame does not lengthen the pulse.
    CU::Then(CU::_LocalScale(transform, 1.2f, 0.3f)->SetEasing(EasingTypes::_2_Out), [ref](float overshoot) {
        if (ref)
            CU::_LocalScale(ref.Get(), 1.0f, 0.3f)->SetEasing(EasingTypes::_2_In)->MinusCountdown(overshoot);
    });
}

void TemplateCodes::flyText(engine::Component*, const std::string& _text) {
    // The template is checked before older notices are removed, so a failed load leaves the
    // current one on screen and the text goes to the log.
    const auto templ = engine::Resources::Load<engine::Template>(kFlyTextTemplate);
    if (!templ) {
        LogUtils::LogError(std::string("[TemplateCodes] No template \"") + kFlyTextTemplate +
                           "\" for the notice: " + _text);
        return;
    }
    // One notice at a time: a new one takes the place of the last.
    while (engine::SceneObject* old = engine::Scene::Find(kFlyTextName)) {
        // The lookup goes by name, so renaming first lets the loop end even if the destroyed
        // object can still be found for a while.
        old->SetName(std::string(kFlyTextName) + " (replaced)");
        engine::Scene::Destroy(old);
    }
    engine::SceneObject* notice = engine::Scene::Instantiate(*templ, nullptr);
    notice->SetName(kFlyTextName);
    // A missing panel, label or canvas group only skips its own step; the notice is still removed
    // on time.
    engine::SceneObject* panel = notice->Find("Panel");
    engine::SceneObject* label = notice->Find("Panel/Text");
    if (engine::TextGraphic* text = label ? label->GetComponent<engine::TextGraphic>() : nullptr)
        text->SetText(_text);
    if (engine::RectTransform* rect = panel ? panel->rectTransform() : nullptr) {
        const engine::Vector2 from = rect->anchoredPosition();
        // The target is relative to where the template puts the panel: a start at y 40 ends at 40
        // + 120 = 160.
        tween::AnchorMove(rect, {from.x, from.y + kFlyTextRise}, kFlyTextSeconds)
            .SetEase(tween::Ease::OutCubic)
            .SetUnscaled();
    }
    // The fade waits 2.2 - 0.5 = 1.7 s, so it reaches zero just as the notice's time is up.
    if (engine::CanvasGroup* group = notice->GetComponent<engine::CanvasGroup>())
        tween::Fade(group, 0, kFlyTextFade).SetDelay(kFlyTextSeconds - kFlyTextFade).SetUnscaled();
    const engine::Ref<engine::SceneObject> ref = notice;
    // A newer notice may have destroyed this one already, so the callback tests the reference
    // first.
    CountdownUtilsExtensions::_Function(notice, kFlyTextSeconds, [ref] {
        if (ref) engine::Scene::Destroy(ref.Get());
    });
}

std::string TemplateCodes::ShownFlyText() {
    const engine::SceneObject* notice = engine::Scene::Find(kFlyTextName);
    const engine::SceneObject* label = notice ? notice->Find("Panel/Text") : nullptr;
    const engine::TextGraphic* text = label ? label->GetComponent<engine::TextGraphic>() : nullptr;
    return text ? text->text() : std::string();
}
