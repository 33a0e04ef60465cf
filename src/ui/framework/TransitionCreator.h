#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Transform;
class TemplateProps;
}  // namespace engine

class BaseTransition;
class CustomTransition;

// The kinds of transition a view template can ask for. Values outside the list build a show/hide
// transition, as SET_ACTIVE does.
enum class TransitionType : int32_t {
    SET_ACTIVE = 0,
    FADE = 1,
    FADE_IMAGE = 2,
    SCALE = 3,
    TRANSLATE = 4,
    ROTATE = 5,
    CUSTOM_TRANSITION = 6,
};

// One transition of a view, as its template describes it; Create builds the transition. The defaults
// give a plain show/hide with no delay. Times are seconds; angles degrees; the distance is in the
// target's local units.
//
// Template form (every key optional; references are "@path" under the view template's root):
//   { "transitionType": "FADE" (or its number),
//     "setActiveWithDelay", "setActiveDelayTime", "setDeactiveWithDelay", "setDeactiveDelayTime",
//     "customFadeCanvasGroup", "fadeCanvasGroup": "@Panel" (a CanvasGroup), "fadeImageTarget" (an Image),
//     "customScaleTarget", "scaleTarget": "@Panel",
//     "showRotateAngle", "hiddenRotateAngle", "customRotateTarget", "rotateTarget",
//     "translateDistance": [x, y, z], "customTranslateTarget", "translateTarget",
//     "disableEnterTransition", "enterEase": "OutCubic", "customEnterDuration", "enterDuration",
//     "delayEnterEnabled", "delayEnterTime",
//     "disableExitTransition", "exitEase", "customExitDuration", "exitDuration",
//     "delayExitEnabled", "delayExitTime",
//     "customTransition": "@" (an object carrying a CustomTransition component) }
struct TransitionCreator {
    TransitionType _transitionType = TransitionType::SET_ACTIVE;
    bool _setActiveWithDelay = false;
    float _setActiveDelayTime = 0;
    bool _setDeactiveWithDelay = false;
    float _setDeactiveDelayTime = 0;
    bool _customFadeCanvasGroup = false;
    engine::Ref<engine::CanvasGroup> _fadeCanvasGroup;
    engine::Ref<engine::Image> _fadeImageTarget;
    bool _customScaleTarget = false;
    engine::Ref<engine::SceneObject> _scaleTarget;
    float _showRotateAngle = 0;
    float _hiddenRotateAngle = 0;
    bool _customRotateTarget = false;
    engine::Ref<engine::Transform> _rotateTarget;
    engine::Vector3 _translateDistance;
    bool _customTranslateTarget = false;
    engine::Ref<engine::Transform> _translateTarget;
    bool _disableEnterTransition = false;
    tween::Ease _enterEase = tween::Ease::Linear;
    bool _customEnterDuration = false;
    float _enterDuration = 0;
    bool _delayEnterEnabled = false;
    float _delayEnterTime = 0;
    bool _disableExitTransition = false;
    tween::Ease _exitEase = tween::Ease::Linear;
    bool _customExitDuration = false;
    float _exitDuration = 0;
    bool _delayExitEnabled = false;
    float _delayExitTime = 0;
    engine::Ref<CustomTransition> _customTransition;

    // Reads the keys present (see above); bad values are reported through the props.
    void Read(const engine::TemplateProps& props);

    // A new transition of `viewObject`. `defaultTransitionTime` (seconds) is the in and out time of
    // the animated kinds unless the record sets its own. Targets the record names but does not have
    // fall back to the view itself, with the warnings a pop-up gets for them.
    std::unique_ptr<BaseTransition> Create(engine::SceneObject* viewObject, bool isPopUp,
                                           float defaultTransitionTime) const;
};
