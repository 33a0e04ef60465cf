/*
 * Runs two independent random timers on a tag, one that plays its animation states and one that
 * mirrors it. Init starts both; when one ends, its callback does the work and restarts the same
 * countdown, so the cycle goes on by itself.
 */
#include "ui/widgets/TagAnimController.h"

#include "foundation/CalculatingUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

ENGINE_REGISTER_COMPONENT(TagAnimController);

namespace {
using CU = CountdownUtilsExtensions;
}

void TagAnimController::Configure(const engine::TemplateProps& props) {
    props.ReadRef("_animator", _animator);
    props.Read("_clipName", _clipName);
    props.Read("_clipName2", _clipName2);
}

// Negating x keeps the size, so a second call restores the first facing.
void TagAnimController::mirror() {
    engine::Vector3 scale = transform()->localScale();
    scale.x = -scale.x;
    transform()->SetLocalScale(scale);
}

void TagAnimController::Init() {
    // Without this a repeated Init would leave the earlier pair running beside the new one.
    CU::TryDestroy(_countdownAnim);
    CU::TryDestroy(_countdownFlip);
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
    if (CalculatingUtils::Rate(0.5f)) mirror();
    const engine::Ref<TagAnimController> self = this;
    // The countdown must outlive its completion because anim() restarts this same object through
    // _countdownAnim; flip() does so with its own.
    _countdownAnim = CU::_Function(this, engine::Random::Range(1.0f, 20.0f), [self] {
                         if (self) self->anim();
                     })->NotDestroyCountdownOnComplete();
    _countdownFlip = CU::_Function(this, engine::Random::Range(1.0f, 20.0f), [self] {
                         if (self) self->flip();
                     })->NotDestroyCountdownOnComplete();
}

void TagAnimController::anim() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetEnabled(true);
        animator->Play(_clipName2);
    }
    const engine::Ref<TagAnimController> self = this;
    // This short countdown is not stored, so Init does not cancel it; the callback checks both
    // references itself.
    CU::_Function(this, 0.001f, [self] {
        if (self && self->_animator) self->_animator->Play(self->_clipName);
    });
    if (Countdown* timer = _countdownAnim.Get()) timer->RestartCountdown(engine::Random::Range(15.0f, 30.0f));
}

void TagAnimController::flip() {
    mirror();
    if (Countdown* timer = _countdownFlip.Get()) timer->RestartCountdown(engine::Random::Range(15.0f, 30.0f));
}
