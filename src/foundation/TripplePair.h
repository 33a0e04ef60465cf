#pragma once

#include <string>
#include <utility>

#include "foundation/Format.h"
#include "platform/json/Json.h"

// A saveable record of three values.
template <class T1, class T2, class T3>
class TripplePair {
public:
    T1 t1{};
    T2 t2{};
    T3 t3{};

    // For the JSON reader.
    TripplePair() = default;
    TripplePair(T1 t1, T2 t2, T3 t3) : t1(std::move(t1)), t2(std::move(t2)), t3(std::move(t3)) {}

    // "[" + t1 + "," + t2 + "," + t3 + "]", each by its text form.
    std::string ToString() const {
        return "[" + Format::ToText(t1) + "," + Format::ToText(t2) + "," + Format::ToText(t3) + "]";
    }

    TILUNA_JSON_RECORD(TripplePair, t1, t2, t3)
};
