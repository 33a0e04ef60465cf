#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "foundation/TypeName.h"

// Small conversions and tests.
class OtherUtils {
public:
    // "<" + the type's short name + ">".
    template <class T>
    static std::string TypeName() {
        return "<" + TypeNameOf<T>() + ">";
    }

    static float AsFloat(int32_t value) { return static_cast<float>(value); }
    static float ToFloat(int32_t value) { return static_cast<float>(value); }
    static float ToFloat(double value) { return static_cast<float>(value); }
    // Truncated toward zero; NaN gives 0 and values beyond the range give the nearest end.
    static int32_t ToInt(float theFloat) { return ToInt(static_cast<double>(theFloat)); }
    static int32_t ToInt(double value);
    static int32_t ToInt(bool boolValue) { return boolValue ? 1 : 0; }

    // Exactly 6 (or 8) characters, all hexadecimal digits of either case.
    static bool IsHexCode6(std::string_view stringValue);
    static bool IsHexCode8(std::string_view stringValue);

    // The number with digit groups of three: 1234567 gives "1,234,567".
    static std::string FormatThousand(int32_t intValue);

    // True for every object; the cast itself is checked by Cast.
    template <class T, class U>
    static bool CanCast(const U&) {
        return true;
    }
    // Null for null; the object as a T when it is one; otherwise throws std::bad_cast.
    template <class T, class U>
    static T* Cast(U* theObject) {
        if (!theObject) return nullptr;
        if (T* cast = dynamic_cast<T*>(theObject)) return cast;
        throw std::bad_cast();
    }
};
