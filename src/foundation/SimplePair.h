#pragma once

#include <string>
#include <utility>

#include "foundation/Format.h"
#include "platform/json/Json.h"

// A saveable record of two values.
template <class T1, class T2>
class SimplePair {
public:
    T1 t1{};
    T2 t2{};

    SimplePair() = default;
    SimplePair(T1 t1, T2 t2) : t1(std::move(t1)), t2(std::move(t2)) {}

    // "[" + t1 + "," + t2 + "]", each by its text form.
    std::string ToString() const { return "[" + Format::ToText(t1) + "," + Format::ToText(t2) + "]"; }

    TILUNA_JSON_RECORD(SimplePair, t1, t2)
};
