/*
 * Small stateless numeric helpers: linear mapping between ranges, rounding, angle adjustment and a
 * chance roll. The decimal rounding methods scale by a power of ten, round in double and scale
 * back, while the integer ones round and convert through OtherUtils::ToInt.
 */
#include "foundation/CalculatingUtils.h"

#include "foundation/OtherUtils.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace {

// An exact half is caught first: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2 (floor -3 is odd, so
// one is added).
double roundHalfEven(float x) {
    const double value = x;
    const double below = std::floor(value);
    if (value - below == 0.5) return std::fmod(below, 2.0) == 0 ? below : below + 1;
    return value >= 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
}

double powerOfTen(int32_t digits) {
    return std::pow(10.0, digits);
}

}  // namespace

// ta and tb must differ, as their difference is the divisor.
float CalculatingUtils::SpecialLerp(float a, float b, float t, float ta, float tb) {
    return a + (b - a) * (t - ta) / (tb - ta);
}

float CalculatingUtils::SpecialLerpClamp(float a, float b, float t, float ta, float tb) {
    return a + (b - a) * engine::Clamp01((t - ta) / (tb - ta));
}

float CalculatingUtils::TablePosition(int32_t i, float distance, int32_t centerize) {
    const float position = static_cast<float>(i) * distance;
    if (centerize <= 0) return position;
    // Three items 10 apart land on -10, 0 and 10.
    return position - static_cast<float>(centerize - 1) * distance / 2;
}

float CalculatingUtils::Round(float num, int32_t num_digits) {
    // Negative digits round to the left of the point: 1234 with -2 becomes 1200.
    const double scale = powerOfTen(num_digits);
    return static_cast<float>(roundHalfEven(num * static_cast<float>(scale)) / scale);
}

float CalculatingUtils::Rounddown(float num, int32_t num_digits) {
    const double scale = powerOfTen(num_digits);
    return static_cast<float>(std::floor(num * static_cast<float>(scale)) / scale);
}

float CalculatingUtils::Roundup(float num, int32_t num_digits) {
    const double scale = powerOfTen(num_digits);
    return static_cast<float>(std::ceil(num * static_cast<float>(scale)) / scale);
}

int32_t CalculatingUtils::Round(float num) {
    return OtherUtils::ToInt(roundHalfEven(num));
}

int32_t CalculatingUtils::Rounddown(float num) {
    return OtherUtils::ToInt(std::floor(static_cast<double>(num)));
}

int32_t CalculatingUtils::Roundup(float num) {
    return OtherUtils::ToInt(std::ceil(static_cast<double>(num)));
}

// One turn at most is added or removed, so the angles may differ by up to 540: from 0, 270 becomes
// -90.
float CalculatingUtils::DesAngle180(float startAngle, float _desAngle) {
    if (_desAngle > startAngle + 180) return _desAngle - 360;
    if (_desAngle < startAngle - 180) return _desAngle + 360;
    return _desAngle;
}

bool CalculatingUtils::Rate(float rate) {
    if (rate == 1) return true;
    // A draw of exactly 0 would pass the comparison below, so a zero rate must return first.
    if (rate == 0) return false;
    return engine::Random::Value() <= rate;
}
