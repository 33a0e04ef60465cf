/*
 * Compile-time type tests: a primary template answers false and a partial specialization answers
 * true for the matching standard type. The match is exact, so const std::optional<int> or a
 * reference to it gives false unless the caller strips qualifiers first.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// Type tests the foundation's generic code shares.
namespace traits {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVariant : std::false_type {};
template <class... T>
struct IsVariant<std::variant<T...>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

// Depends on a template parameter, so a static_assert on it fails only when its branch is
// instantiated.
template <class>
inline constexpr bool kAlwaysFalse = false;

}  // namespace traits
