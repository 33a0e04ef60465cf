#pragma once

#include <iterator>

// Range-for over a walk object that keeps its position in itself (a counting loop, a list walker, a
// pair iterator). The walk provides `bool MoveNext()` (one step; false at the end) and `Current()`
// (what the last successful step reached). Each begin() continues from where the last walk stopped,
// so an object makes one pass over its collection: after a complete pass a second loop yields nothing.
template <class WalkObject>
class WalkEnumerator {
public:
    explicit WalkEnumerator(WalkObject* walk) : walk_(walk), valid_(walk->MoveNext()) {}

    decltype(auto) operator*() const { return walk_->Current(); }
    WalkEnumerator& operator++() {
        valid_ = walk_->MoveNext();
        return *this;
    }
    bool operator==(std::default_sentinel_t) const { return !valid_; }

private:
    WalkObject* walk_;
    bool valid_;
};

// Gives a walk object begin() and end() for range-for.
template <class Derived>
class Walkable {
public:
    WalkEnumerator<Derived> begin() { return WalkEnumerator<Derived>(static_cast<Derived*>(this)); }
    std::default_sentinel_t end() { return {}; }
};
