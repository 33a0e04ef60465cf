#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace engine {}  // namespace engine

// One hurray banner of the play screen: its words pop in, its glows pulse, its particles start, and it
// fades out after 1.5 s. Hidden (inactive) between showings; a replay restarts it.
//
// Template settings: "canvasGroup", "typo", "typo2" (the two word images), "glows" (images),
// "particles", "glowAlpha" (the glows' peak opacity).
class HurrayMoment : public engine::Component {
    ENGINE_TYPE_NAME(HurrayMoment)

public:
    static constexpr float kGlowTime = 0.5f, kTypoTime = 0.35f, kFadeDelay = 1.5f, kFadeTime = 0.5f;

    void AnimateHurray();

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _typo;
    engine::Ref<engine::Image> _typo2;
    std::vector<engine::Ref<engine::Image>> _glows;
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
    float _glowAlpha = 1;

    ENGINE_COMPONENT_FIELDS(HurrayMoment, engine::Component) {
        ENGINE_FIELD(_canvasGroup, "canvasGroup");
        ENGINE_FIELD(_typo, "typo");
        ENGINE_FIELD(_typo2, "typo2");
        ENGINE_FIELD(_glows, "glows");
        ENGINE_FIELD(_particles, "particles");
        ENGINE_FIELD(_glowAlpha, "glowAlpha");
    }
};
