#pragma once

#include <utility>

// A mutable box for one value, so that closures can share it: make it with std::make_shared and capture
// the pointer. Not saved. A box made without a value holds T's default (none for a pointer or an
// optional).
template <class T>
class Wrapper {
public:
    T Value{};

    Wrapper() = default;
    explicit Wrapper(T value) : Value(std::move(value)) {}
};
