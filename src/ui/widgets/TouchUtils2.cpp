/*
 * Polls the engine's touch input directly; the count is checked before touch 0 is read.
 */
#include "ui/widgets/TouchUtils2.h"

#include "platform/engine/Input.h"

bool TouchUtils2::IsTouching() {
    return engine::Input::touchCount() > 0;
}

bool TouchUtils2::JustTouched() {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}
