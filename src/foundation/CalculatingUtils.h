#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/TypeTraits.h"

namespace calculating_detail {

template <class T>
concept Text = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t>;
template <class T>
concept Nullable = std::is_pointer_v<T> || std::is_same_v<T, std::nullptr_t> ||
    std::is_same_v<T, std::nullopt_t> || traits::IsOptional<T>::value || traits::IsSmartPointer<T>::value;

template <class T>
bool isNull(const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>)
        return true;
    else if constexpr (Nullable<T>)
        return !value;
    else
        return false;
}

template <class T>
const auto& target(const T& value) {
    if constexpr (Nullable<T>)
        return *value;
    else
        return value;
}

}  // namespace calculating_detail

// Null-safe equality, rounding with fixed rules, interpolation between ranges and the chance roll.
class CalculatingUtils {
public:
    // Both null (nullptr, an empty optional, a null pointer or text pointer): true; exactly one null:
    // false; otherwise the values' own equality: texts by content, floats by value with NaN equal to NaN,
    // types with an operator== by it, and anything else (a record without an equality of its own) by
    // identity. Pointers compare their targets that way, so two distinct records are unequal unless
    // their type defines ==.
    template <class A, class B>
    static bool equals(const A& a, const B& b) {
        using namespace calculating_detail;
        if constexpr (Text<A> && Text<B>) {
            if constexpr (std::is_pointer_v<A> || std::is_pointer_v<B>) {
                if (isNull(a) || isNull(b)) return isNull(a) && isNull(b);
            }
            return std::string_view(a) == std::string_view(b);
        } else if constexpr (Nullable<A> || Nullable<B>) {
            const bool aNull = isNull(a);
            const bool bNull = isNull(b);
            if (aNull || bNull) return aNull && bNull;
            if constexpr (std::is_same_v<A, std::nullptr_t> || std::is_same_v<A, std::nullopt_t> ||
                          std::is_same_v<B, std::nullptr_t> || std::is_same_v<B, std::nullopt_t>)
                return false;
            else
                return equals(target(a), target(b));
        } else if constexpr (std::is_floating_point_v<A> && std::is_floating_point_v<B>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else if constexpr (requires { a == b; }) {
            return a == b;
        } else {
            return static_cast<const void*>(&a) == static_cast<const void*>(&b);
        }
    }
    template <class A, class B>
    static bool notEquals(const A& a, const B& b) {
        return !equals(a, b);
    }

    // Maps t from [ta, tb] onto [a, b], not clamped.
    static float SpecialLerp(float a, float b, float t, float ta, float tb);
    // The same with the ratio (t - ta) / (tb - ta) clamped to [0, 1].
    static float SpecialLerpClamp(float a, float b, float t, float ta, float tb);
    // i x distance, shifted so that `centerize` items (when above 0) are centred on 0.
    static float TablePosition(int32_t i, float distance, int32_t centerize);

    // num rounded to num_digits decimals on the float product num x 10^num_digits: an exact half goes to
    // the even neighbour, anything else to the nearest.
    static float Round(float num, int32_t num_digits);
    static float Rounddown(float num, int32_t num_digits);
    static float Roundup(float num, int32_t num_digits);
    static int32_t Round(float num);
    static int32_t Rounddown(float num);
    static int32_t Roundup(float num);

    // The target angle (degrees) moved by a full turn so that it lies within 180 of the start.
    static float DesAngle180(float startAngle, float _desAngle);

    // Chance roll: 1 always and 0 never, without drawing; otherwise a uniform draw in [0, 1] <= rate.
    static bool Rate(float rate);
};
