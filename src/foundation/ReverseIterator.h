#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ListAccess.h"
#include "foundation/Walk.h"

// A walk from the last element to the first; the body may remove the current element.
template <class T, class List = std::vector<T>>
class ReverseIterator : public Walkable<ReverseIterator<T, List>> {
public:
    explicit ReverseIterator(List& list) : list(&list), i(list_detail::count(list)) {}

    bool MoveNext() { return --i >= 0; }
    decltype(auto) Current() const { return list_detail::get(*list, i); }

    List* list;  // the list walked
    int32_t i;   // the current index; the count at construction
};
