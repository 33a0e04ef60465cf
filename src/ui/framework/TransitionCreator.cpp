/*
 * Turns the transition settings of a view's template into the transition object that shows and
 * hides the view. Read() fills the fields from the template properties, and Create() then picks
 * one transition class by type and hands it the timing and target it needs. Create() changes none
 * of the fields, so one creator can serve several calls. When a required image or custom script is
 * missing, it logs an error and returns a plain show/hide transition, so the caller gets a
 * transition in every case.
 */
#include "ui/framework/TransitionCreator.h"

#include <string>

#include "foundation/LogUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/framework/AnimatedTransitions.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/CustomTransition.h"
#include "ui/framework/SetActiveTransition.h"

namespace {

// Leaves out as it was when the key cannot be read or the name is unknown, so the field's earlier
// curve stays; an unknown name is also reported.
void readEase(const engine::TemplateProps& props, std::string_view key, tween::Ease& out) {
    std::string name;
    if (!props.Read(key, name)) return;
    if (const auto ease = tween::ParseEase(name)) {
        out = *ease;
    } else {
        props.Error(key, "no easing curve named \"" + name + "\"");
    }
}

}  // namespace

void TransitionCreator::Read(const engine::TemplateProps& props) {
    // A number is taken as it is, so that a value outside the list builds a show/hide transition.
    if (const engine::Json* type = props.Raw("transitionType"); type && type->is_number_integer()) {
        _transitionType = static_cast<TransitionType>(type->get<int32_t>());
    } else {
        props.ReadEnum("transitionType", _transitionType,
                       {{"SET_ACTIVE", TransitionType::SET_ACTIVE},
                        {"FADE", TransitionType::FADE},
                        {"FADE_IMAGE", TransitionType::FADE_IMAGE},
                        {"SCALE", TransitionType::SCALE},
                        {"TRANSLATE", TransitionType::TRANSLATE},
                        {"ROTATE", TransitionType::ROTATE},
                        {"CUSTOM_TRANSITION", TransitionType::CUSTOM_TRANSITION}});
    }
    // The settings of all types are read whichever type is chosen; Create() uses just those that
    // the chosen one needs.
    props.Read("setActiveWithDelay", _setActiveWithDelay);
    props.Read("setActiveDelayTime", _setActiveDelayTime);
    props.Read("setDeactiveWithDelay", _setDeactiveWithDelay);
    props.Read("setDeactiveDelayTime", _setDeactiveDelayTime);
    props.Read("customFadeCanvasGroup", _customFadeCanvasGroup);
    props.ReadRef("fadeCanvasGroup", _fadeCanvasGroup);
    props.ReadRef("fadeImageTarget", _fadeImageTarget);
    props.Read("customScaleTarget", _customScaleTarget);
    props.ReadRef("scaleTarget", _scaleTarget);
    props.Read("showRotateAngle", _showRotateAngle);
    props.Read("hiddenRotateAngle", _hiddenRotateAngle);
    props.Read("customRotateTarget", _customRotateTarget);
    props.ReadRef("rotateTarget", _rotateTarget);
    props.Read("translateDistance", _translateDistance);
    props.Read("customTranslateTarget", _customTranslateTarget);
    props.ReadRef("translateTarget", _translateTarget);
    props.Read("disableEnterTransition", _disableEnterTransition);
    readEase(props, "enterEase", _enterEase);
    props.Read("customEnterDuration", _customEnterDuration);
    props.Read("enterDuration", _enterDuration);
    props.Read("delayEnterEnabled", _delayEnterEnabled);
    props.Read("delayEnterTime", _delayEnterTime);
    props.Read("disableExitTransition", _disableExitTransition);
    readEase(props, "exitEase", _exitEase);
    props.Read("customExitDuration", _customExitDuration);
    props.Read("exitDuration", _exitDuration);
    props.Read("delayExitEnabled", _delayExitEnabled);
    props.Read("delayExitTime", _delayExitTime);
    props.ReadRef("customTransition", _customTransition);
}

// The view object must not be null, as its name is read before the type is looked at. The caller
// owns the returned transition.
std::unique_ptr<BaseTransition> TransitionCreator::Create(engine::SceneObject* viewObject, bool isPopUp,
                                                          float defaultTransitionTime) const {
    AnimatedTiming timing;
    // Each direction falls back on its own: with a default of 0.3 and a custom enter duration of
    // 0.5, entering takes 0.5 and leaving 0.3.
    timing.inTime = _customEnterDuration ? _enterDuration : defaultTransitionTime;
    timing.outTime = _customExitDuration ? _exitDuration : defaultTransitionTime;
    timing.enterDelay = _delayEnterEnabled ? _delayEnterTime : 0;
    timing.exitDelay = _delayExitEnabled ? _delayExitTime : 0;
    timing.enableIn = !_disableEnterTransition;
    timing.enableOut = !_disableExitTransition;
    timing.enterEase = _enterEase;
    timing.exitEase = _exitEase;
    const std::string& name = viewObject->name();

    switch (_transitionType) {
        case TransitionType::FADE: {
            engine::CanvasGroup* own = viewObject->GetComponent<engine::CanvasGroup>();
            // The view object gets a canvas group even when a custom one is faded; the custom one
            // is used only if its flag is on and its reference resolves.
            if (!own) own = viewObject->AddComponent<engine::CanvasGroup>();
            engine::CanvasGroup* custom = _customFadeCanvasGroup ? _fadeCanvasGroup.Get() : nullptr;
            return std::make_unique<FadingTransition>(viewObject, custom ? custom : own, timing);
        }
        case TransitionType::FADE_IMAGE:
            if (engine::Image* image = _fadeImageTarget.Get())
                return std::make_unique<FadingImageTransition>(viewObject, image, timing);
            // The fallback shows and hides at once; the configured durations and delays do not
            // apply to it.
            BaseUIManager::UIManagerLogError(
                "Error: [" + name + "] TransitionType.FADE_IMAGE need an image target.", viewObject);
            return std::make_unique<SetActiveTransition>(viewObject, 0, 0);
        case TransitionType::SCALE: {
            engine::SceneObject* target = _customScaleTarget ? _scaleTarget.Get() : nullptr;
            // A missing target falls back to the view object for every kind of view, but is logged
            // only for pop-ups. A pop-up's own object also carries the black backdrop, so scaling
            // that object scales the backdrop as well.
            if (!target && isPopUp)
                BaseUIManager::UIManagerLogError(
                    "Warning PopUp: [" + name + "] TransitionType.SCALE need a scale target.", viewObject);
            return std::make_unique<ScalingTransition>(viewObject, target ? target : viewObject, timing);
        }
        case TransitionType::TRANSLATE: {
            // Without a target the view object itself moves, and unlike scale and rotate this is
            // not logged for pop-ups.
            engine::Transform* target = _customTranslateTarget ? _translateTarget.Get() : nullptr;
            return std::make_unique<TranslateTransition>(
                viewObject, target ? target : viewObject->transform(), _translateDistance, timing);
        }
        case TransitionType::ROTATE: {
            engine::Transform* target = _customRotateTarget ? _rotateTarget.Get() : nullptr;
            // The message does not stop the transition: the view object is rotated instead. It
            // also appears when a target is set but its flag is off.
            if (!target && isPopUp)
                BaseUIManager::UIManagerLogError(
                    "PopUp Error: [" + name + "] TransitionType.ROTATE need a rotate target.", viewObject);
            return std::make_unique<RotateTransition>(viewObject, target ? target : viewObject->transform(),
                                                      _hiddenRotateAngle, _showRotateAngle, timing);
        }
        case TransitionType::CUSTOM_TRANSITION:
            // The custom script is handed neither the view object nor the timing, so this
            // creator's durations, delays, curves and disable flags are not passed on.
            if (CustomTransition* custom = _customTransition.Get())
                return std::make_unique<CustomUIHandlerTransition>(custom);
            LogUtils::LogError("CUSTOM_TRANSITION script is null in [" + name + "].");
            return std::make_unique<SetActiveTransition>(viewObject, 0, 0);
        // Covers SET_ACTIVE and numbers outside the list. With only the enter delay on, at 0.2,
        // showing waits 0.2 seconds and hiding happens at once, whatever the default transition
        // time is.
        default:
            return std::make_unique<SetActiveTransition>(viewObject,
                                                         _setActiveWithDelay ? _setActiveDelayTime : 0,
                                                         _setDeactiveWithDelay ? _setDeactiveDelayTime : 0);
    }
}
