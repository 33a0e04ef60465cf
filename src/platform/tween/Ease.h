#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace tween {

// The standard easing set. Each maps linear progress in [0, 1] to eased progress; the Back and
// Elastic curves leave [0, 1] on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A caller's own curve, used in place of the enumeration (for example a game curve table).
using EaseFunction = std::function<float(float)>;

// Eased progress for linear progress `t`, clamped to [0, 1] first; exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

// The enumerator's name as written above ("OutCubic"), for templates and log lines.
std::string_view EaseName(Ease ease);
// The curve with that name; empty for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace tween
