#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ListAccess.h"
#include "foundation/Walk.h"

// A forward walk over a list that survives the loop body removing the current element: each step
// first moves the position by any change of the list's count since the last step (taking every change
// to have happened at or before the position), then advances by one. A body that removes the current
// or earlier elements goes on with the element that followed; removals after the position make the
// walk visit an element twice. Make it right before the walk: the count is taken at construction.
template <class T, class List = std::vector<T>>
class RemovableIterator : public Walkable<RemovableIterator<T, List>> {
public:
    explicit RemovableIterator(List& list) : list(&list), size(list_detail::count(list)) {}

    bool MoveNext() {
        const int32_t now = list_detail::count(*list);
        if (now != size) {
            i += now - size;
            size = now;
        }
        return ++i < now;
    }
    decltype(auto) Current() const { return list_detail::get(*list, i); }

    List* list;      // the list walked
    int32_t i = -1;  // the current index
    int32_t size;    // the list's count as last seen
};
