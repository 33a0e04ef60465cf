#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/TypeTraits.h"

namespace detail {

// The name the compiler gives T, taken from the signature of this function (never from typeid), with
// namespaces and enclosing classes dropped.
template <class T>
constexpr std::string_view compilerShortName() {
    std::string_view s = __PRETTY_FUNCTION__;
    const size_t start = s.find("T = ") + 4;
    size_t end = start;
    int depth = 0;
    for (; end < s.size(); ++end) {
        const char c = s[end];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && (c == ';' || c == ']')) break;
    }
    std::string_view full = s.substr(start, end - start);
    size_t cut = 0;
    depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

template <class T>
concept HasTypeNameConstant = requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

}  // namespace detail

// The short run-time name of a type, as the game's texts print it: the C# name of a built-in type
// ("Int32", "String", "Single", "Boolean", ...), a class's own `kTypeName` constant (declared with
// ENGINE_TYPE_NAME or by hand), and otherwise the type's unqualified name in the source. Pointers, smart
// pointers and handles with an element_type (engine::Ref) are named after what they point to.
template <class T>
std::string TypeNameOf() {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                  std::is_same_v<U, const char*> || std::is_same_v<U, std::optional<std::string>>) {
        return "String";
    } else if constexpr (std::is_pointer_v<U>) {
        return TypeNameOf<std::remove_pointer_t<U>>();
    } else if constexpr (std::is_same_v<U, bool>) {
        return "Boolean";
    } else if constexpr (std::is_same_v<U, char>) {
        return "Char";
    } else if constexpr (std::is_same_v<U, int8_t>) {
        return "SByte";
    } else if constexpr (std::is_same_v<U, uint8_t>) {
        return "Byte";
    } else if constexpr (std::is_same_v<U, int16_t>) {
        return "Int16";
    } else if constexpr (std::is_same_v<U, uint16_t>) {
        return "UInt16";
    } else if constexpr (std::is_same_v<U, int32_t>) {
        return "Int32";
    } else if constexpr (std::is_same_v<U, uint32_t>) {
        return "UInt32";
    } else if constexpr (std::is_same_v<U, int64_t> || std::is_same_v<U, long long>) {
        return "Int64";
    } else if constexpr (std::is_same_v<U, uint64_t> || std::is_same_v<U, unsigned long long>) {
        return "UInt64";
    } else if constexpr (std::is_same_v<U, float>) {
        return "Single";
    } else if constexpr (std::is_same_v<U, double>) {
        return "Double";
    } else if constexpr (detail::HasTypeNameConstant<U>) {
        return std::string(U::kTypeName);
    } else if constexpr (requires { typename U::element_type; }) {
        // Smart pointers and other handles (engine::Ref, weak pointers).
        return TypeNameOf<typename U::element_type>();
    } else {
        return std::string(detail::compilerShortName<U>());
    }
}
