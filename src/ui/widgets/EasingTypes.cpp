/*
 * Binds the named curves to plain function pointers. Sine, elastic, bounce and swing functions
 * already have the one-argument shape of EasingType; the power curves also take an exponent, so
 * small templates fix it at compile time. The constants are initialised from function addresses
 * alone, before any dynamic initialisation, so other static initialisers can read them.
 */
#include "ui/widgets/EasingTypes.h"

namespace {

float Linear(float p) {
    return p;
}
// The exponent is a template argument because a plain function pointer cannot carry a captured
// value.
template <int N>
float PowerIn(float p) {
    return Power::EaseIn(p, N);
}
template <int N>
float PowerOut(float p) {
    return Power::EaseOut(p, N);
}
template <int N>
float PowerInOut(float p) {
    return Power::EaseInOut(p, N);
}
template <int N>
float PowerInOutReverse(float p) {
    return Power::EaseInOutReverse(p, N);
}

}  // namespace

// A real function rather than null, so it can also be called directly, without Easing::Ease.
const EasingType EasingTypes::_0_InOut = &Linear;
const EasingType EasingTypes::_1_InOut = &Sine::EaseInOut;
const EasingType EasingTypes::_2_InOut = &PowerInOut<2>;
const EasingType EasingTypes::_3_InOut = &PowerInOut<3>;
const EasingType EasingTypes::_4_InOut = &PowerInOut<4>;
const EasingType EasingTypes::_5_InOut = &PowerInOut<5>;
const EasingType EasingTypes::_6_InOut = &PowerInOut<6>;
const EasingType EasingTypes::_7_InOut = &PowerInOut<7>;
// At progress 0.25 the reversed square gives 0.375, where _2_InOut gives 0.125.
const EasingType EasingTypes::_2_InOutReverse = &PowerInOutReverse<2>;
const EasingType EasingTypes::_3_InOutReverse = &PowerInOutReverse<3>;
const EasingType EasingTypes::_4_InOutReverse = &PowerInOutReverse<4>;
const EasingType EasingTypes::Elastic_InOut = &Elastic::EaseInOut;
const EasingType EasingTypes::Bounce_InOut = &Bounce::EaseInOut;
const EasingType EasingTypes::Swing_InOut = &Swing::EaseInOut;
const EasingType EasingTypes::_1_In = &Sine::EaseIn;
// The square at progress 0.5 gives 0.25 here and 0.75 in _2_Out.
const EasingType EasingTypes::_2_In = &PowerIn<2>;
const EasingType EasingTypes::_3_In = &PowerIn<3>;
const EasingType EasingTypes::_4_In = &PowerIn<4>;
const EasingType EasingTypes::_5_In = &PowerIn<5>;
const EasingType EasingTypes::_6_In = &PowerIn<6>;
const EasingType EasingTypes::_7_In = &PowerIn<7>;
const EasingType EasingTypes::Elastic_In = &Elastic::EaseIn;
const EasingType EasingTypes::Bounce_In = &Bounce::EaseIn;
const EasingType EasingTypes::Swing_In = &Swing::EaseIn;
const EasingType EasingTypes::_1_Out = &Sine::EaseOut;
const EasingType EasingTypes::_2_Out = &PowerOut<2>;
const EasingType EasingTypes::_3_Out = &PowerOut<3>;
const EasingType EasingTypes::_4_Out = &PowerOut<4>;
const EasingType EasingTypes::_5_Out = &PowerOut<5>;
const EasingType EasingTypes::_6_Out = &PowerOut<6>;
const EasingType EasingTypes::_7_Out = &PowerOut<7>;
const EasingType EasingTypes::Elastic_Out = &Elastic::EaseOut;
const EasingType EasingTypes::Bounce_Out = &Bounce::EaseOut;
const EasingType EasingTypes::Swing_Out = &Swing::EaseOut;

// The array holds copies of the pointers and is built on the first call. In-out curves take
// indices 0 to 13, in curves 14 to 23 and out curves 24 to 33, so inserting a curve shifts the
// later indices. The size must grow with the list: a missing initialiser would leave a null entry,
// which Easing::Ease treats as linear.
const std::array<EasingType, 34>& EasingTypes::All() {
    static const std::array<EasingType, 34> all = {
        _0_InOut,     _1_InOut,    _2_InOut,        _3_InOut,        _4_InOut,        _5_InOut,
        _6_InOut,     _7_InOut,    _2_InOutReverse, _3_InOutReverse, _4_InOutReverse, Elastic_InOut,
        Bounce_InOut, Swing_InOut, _1_In,           _2_In,           _3_In,           _4_In,
        _5_In,        _6_In,       _7_In,           Elastic_In,      Bounce_In,       Swing_In,
        _1_Out,       _2_Out,      _3_Out,          _4_Out,          _5_Out,          _6_Out,
        _7_Out,       Elastic_Out, Bounce_Out,      Swing_Out,
    };
    return all;
}
