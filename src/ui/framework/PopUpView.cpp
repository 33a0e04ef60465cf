/*
 * Gives a pop-up its black backdrop: an image on the pop-up's own object that starts transparent
 * and is faded by a single tween. Creation must come first, since the fades act on the image it
 * stores and start nothing while that is null. Fading in and out differ only in target alpha, time
 * and easing curve, and share one helper.
 */
#include "ui/framework/PopUpView.h"

#include "foundation/TweenUtils.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Image.h"
#include "ui/framework/BaseUIManager.h"

float PopUpViewBase::BlackImageAlpha() const {
    return _popUpSetting.CustomBlackImageAlpha ? _popUpSetting.BlackImageAlpha
                                               : BaseUIManager::TRYGET_DEFAULT_POPUP_BLACK_IMAGE_ALPHA();
}

void PopUpViewBase::createBlackImage() {
    engine::Image* image = GetComponent<engine::Image>();
    if (image) {
        BaseUIManager::UIManagerLogError("PopUp Warning: Do not add image to [" + std::string(TypeName()) +
                                             "], this image will be use as black image for pop up.",
                                         sceneObject());
        image->SetSprite(nullptr);
    } else {
        image = AddComponent<engine::Image>();
    }
    // Transparent until the first fade, which starts from the current alpha.
    image->SetColor(engine::Color::clear());
    image->SetRaycastTarget(true);
    _blackImage = image;
}

void PopUpViewBase::fadeInBlackImage(float totalTime) {
    fadeBlackImage(BlackImageAlpha(),
                   _popUpSetting.CustomBlackImageFadeInTime ? _popUpSetting.BlackImageFadeInTime : totalTime,
                   tween::Ease::OutSine);
}

void PopUpViewBase::fadeOutBlackImage(float totalTime) {
    fadeBlackImage(
        0, _popUpSetting.CustomBlackImageFadeOutTime ? _popUpSetting.BlackImageFadeOutTime : totalTime,
        tween::Ease::InSine);
}

void PopUpViewBase::fadeBlackImage(float alpha, float time, tween::Ease ease) {
    // Without the kill, a fade-out begun during a fade-in would leave two tweens writing the same
    // alpha.
    TweenUtils::TryKill(_blackImageTween);
    if (engine::Image* image = _blackImage.Get())
        _blackImageTween = tween::Fade(image, alpha, time).SetEase(ease);
}
