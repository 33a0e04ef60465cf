#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/Format.h"
#include "foundation/GeneralException.h"
#include "foundation/LogUtils.h"
#include "foundation/TypeName.h"
#include "foundation/TypeTraits.h"

// What the list utilities and the list walkers share: reaching a collection handed in directly or
// through a (possibly null) pointer, the checked element read, and the texts of misuse.
namespace list_detail {

template <class L>
auto* address(L& list) {
    using U = std::remove_cv_t<L>;
    if constexpr (std::is_pointer_v<U>)
        return list;
    else if constexpr (traits::IsSmartPointer<U>::value)
        return list.get();
    else
        return &list;
}

// The collection type behind L (a collection, or a pointer to one), with its constness.
template <class L>
using Container = std::remove_pointer_t<decltype(address(std::declval<std::remove_reference_t<L>&>()))>;
template <class L>
using Element = typename std::remove_cv_t<Container<L>>::value_type;

// The name a collection of T goes by in the texts of misuse: "IList<" + Name + ">" for an absent one,
// Name + "[]" for one that is present.
template <class T>
std::string callerName() {
    return "IList<" + TypeNameOf<T>() + ">";
}
template <class T>
std::string collectionName() {
    return TypeNameOf<T>() + "[]";
}

// "Calling IList<T>.funcName() but IList<T> is null."
template <class T>
GeneralException nullException(std::string_view funcName) {
    return LogUtils::CallerNullException(callerName<T>(), funcName, 2);
}
// T's collection name followed by the text.
template <class T>
GeneralException exception(const std::string& afterWardString) {
    return LogUtils::Exception(collectionName<T>() + afterWardString, 2);
}

[[noreturn]] inline void throwNullReference() {
    throw std::invalid_argument("Object reference not set to an instance of an object.");
}
[[noreturn]] inline void throwOutOfRange() {
    throw std::out_of_range(
        "Index was out of range. Must be non-negative and less than the size of the collection.");
}

// The collection, or the caller-null exception naming funcName when it is absent.
template <class L>
auto& require(L& list, std::string_view funcName) {
    auto* p = address(list);
    if (!p) throw nullException<Element<L>>(funcName);
    return *p;
}
// The collection, or the platform's null-reference failure when it is absent.
template <class L>
auto& deref(L& list) {
    auto* p = address(list);
    if (!p) throwNullReference();
    return *p;
}

template <class C>
int32_t count(const C& list) {
    return static_cast<int32_t>(list.size());
}

// The element at index, or the exception " invalid Get: get index = {0}, size = {1}.".
template <class C>
decltype(auto) get(C& list, int32_t index) {
    if (index < 0 || index >= count(list))
        throw exception<typename std::remove_cv_t<C>::value_type>(
            Format::Apply(" invalid Get: get index = {0}, size = {1}.", index, count(list)));
    return list[static_cast<size_t>(index)];
}

// Removes the element at index; a fixed-size or read-only collection throws std::logic_error.
template <class C>
void eraseAt(C& list, int32_t index) {
    if constexpr (requires { list.erase(list.begin()); }) {
        list.erase(list.begin() + index);
    } else {
        throw std::logic_error("Collection was of a fixed size.");
    }
}

}  // namespace list_detail
