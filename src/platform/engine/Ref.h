#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "platform/engine/Object.h"

namespace engine {

// A weak reference to an engine object (a scene object, a component, an asset). It reads as null once
// its object has been freed (for Destroy, at the end of the frame; for DestroyImmediate, at once), so
// it is the only form in which a reference may be kept across frames. A Ref that was never given an
// object also reads as null; IsSet and IsDestroyed tell the two apart. Copying is cheap (one shared
// count). Main thread only.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null literal reads naturally as "no object"
    // A null pointer gives a Ref that was never set.
    Ref(T* object) {  // NOLINT: implicit, so that raw pointers from lookups pass where a Ref is kept
        if (object) {
            liveness_ = static_cast<const Object*>(object)->liveness();
            pointer_ = object;
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : liveness_(other.liveness_), pointer_(other.pointer_) {}  // NOLINT

    // The object, or null when it was never set or has been freed.
    T* Get() const { return liveness_ && liveness_->alive ? pointer_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Whether an object was ever given (it may have been freed since).
    bool IsSet() const { return liveness_ != nullptr; }
    // Whether an object was given and has been freed since.
    bool IsDestroyed() const { return liveness_ && !liveness_->alive; }
    void Reset() { *this = Ref(); }

    // Two Refs are equal when they were given the same object (or both never set).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return liveness_ == other.liveness_;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    template <class To, class From>
    friend Ref<To> RefCast(const Ref<From>& ref);

    std::shared_ptr<detail::Liveness> liveness_;
    T* pointer_ = nullptr;
};

// The same reference seen as another type (dynamic_cast); never set when the object is not a `To`.
// A Ref to a freed object stays a Ref to a freed object, so IsDestroyed still answers.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& ref) {
    Ref<To> result;
    if (!ref.liveness_) return result;
    To* cast = dynamic_cast<To*>(ref.Get());
    if (!cast && ref.Get()) return result;
    result.liveness_ = ref.liveness_;
    result.pointer_ = cast;
    return result;
}

}  // namespace engine
