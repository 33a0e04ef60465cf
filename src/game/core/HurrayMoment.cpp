/*
 * Plays one celebration from a clean start: it cancels countdowns on the banner, glows and words,
 * resets their opacity or scale, then schedules new ones side by side on fixed delays. The canvas
 * group's object is the banner, or the component's own object when there is no group.
 */
#include "game/core/HurrayMoment.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

ENGINE_REGISTER_COMPONENT(HurrayMoment);

void HurrayMoment::AnimateHurray() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    engine::SceneObject* banner = group ? group->sceneObject() : sceneObject();
    // A fade still pending from an earlier showing would otherwise hide the banner during this
    // one.
    CountdownUtilsExtensions::ClearCountdowns(banner);
    banner->SetActive(true);
    if (group) group->SetAlpha(1);
    for (const auto& glow : _glows) {
        if (!glow) continue;
        CountdownUtilsExtensions::ClearCountdowns(glow.Get());
        glow->SetAlpha(0);
        CountdownUtilsExtensions::_Alpha(glow.Get(), 0, _glowAlpha, kGlowTime);
        // The fall waits for the rise: up from 0 to 0.5 s, down from 0.5 to 1 s.
        CountdownUtilsExtensions::_Alpha(glow.Get(), _glowAlpha, 0, kGlowTime)->SetDelay(kGlowTime);
    }
    for (const auto* typo : {&_typo, &_typo2}) {
        engine::Image* image = typo->Get();
        if (!image) continue;
        CountdownUtilsExtensions::ClearCountdowns(image);
        image->transform()->SetLocalScale({0, 0, 1});
        CountdownUtilsExtensions::_LocalScale(image, 0, 1, kTypoTime)->SetEasing(EasingTypes::Swing_Out);
    }
    if (group) {
        CountdownUtilsExtensions::_Alpha(group, 1, 0, kFadeTime)
            ->SetDelay(kFadeDelay)
            ->SetActiveFalseOnComplete();
    }
    for (const auto& particles : _particles)
        if (particles) particles->Play();
}
