#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "foundation/Format.h"
#include "platform/json/JsonRecord.h"

// A saved record of two values.
template <class T1, class T2>
class SimplePair {
public:
    SimplePair() = default;
    SimplePair(T1 t1, T2 t2) : t1(std::move(t1)), t2(std::move(t2)) {}

    // "[" + t1 + "," + t2 + "]".
    std::string ToString() const { return "[" + Format::ToText(t1) + "," + Format::ToText(t2) + "]"; }

    T1 t1{};
    T2 t2{};

    TILUNA_JSON_RECORD(SimplePair, t1, t2)
};

template <class T>
struct IsSimplePair : std::false_type {};
template <class T1, class T2>
struct IsSimplePair<SimplePair<T1, T2>> : std::true_type {};
