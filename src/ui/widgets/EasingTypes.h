#pragma once

#include <array>

#include "ui/widgets/Easing.h"

// The 34 named curves that countdown animations pick from. The digit in a name is the family: 0 linear,
// 1 sine, 2 to 7 the exponent of a power curve. `All()` lists them in declaration order.
class EasingTypes {
public:
    static const EasingType _0_InOut;  // linear
    static const EasingType _1_InOut;
    static const EasingType _2_InOut;
    static const EasingType _3_InOut;
    static const EasingType _4_InOut;
    static const EasingType _5_InOut;
    static const EasingType _6_InOut;
    static const EasingType _7_InOut;
    static const EasingType _2_InOutReverse;
    static const EasingType _3_InOutReverse;
    static const EasingType _4_InOutReverse;
    static const EasingType Elastic_InOut;
    static const EasingType Bounce_InOut;
    static const EasingType Swing_InOut;
    static const EasingType _1_In;
    static const EasingType _2_In;
    static const EasingType _3_In;
    static const EasingType _4_In;
    static const EasingType _5_In;
    static const EasingType _6_In;
    static const EasingType _7_In;
    static const EasingType Elastic_In;
    static const EasingType Bounce_In;
    static const EasingType Swing_In;
    static const EasingType _1_Out;
    static const EasingType _2_Out;
    static const EasingType _3_Out;
    static const EasingType _4_Out;
    static const EasingType _5_Out;
    static const EasingType _6_Out;
    static const EasingType _7_Out;
    static const EasingType Elastic_Out;
    static const EasingType Bounce_Out;
    static const EasingType Swing_Out;

    static const std::array<EasingType, 34>& All();
};
