#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/BasePairIterator.h"
#include "foundation/ListAccess.h"

template <class T, class List>
class ReversedPairIterator;

// One element of a backward pair walk.
template <class T, class List = std::vector<T>>
using ReversedPair = ValuePair<T, ReversedPairIterator<T, List>>;

// Walks a list from the last element to the first, one ReversedPair per element. First and last are
// in walk order: the pair of the last element is the first.
template <class T, class List = std::vector<T>>
class ReversedPairIterator : public BasePairIterator<ReversedPair<T, List>, ReversedPairIterator<T, List>> {
public:
    explicit ReversedPairIterator(List& list) : list(&list), i(list_detail::count(list)) {}

    bool MoveNext() override {
        --i;
        return this->reach(i >= 0, i);
    }
    decltype(auto) GetValue(int32_t index) { return list_detail::get(*list, index); }

    int32_t Size() override { return list_detail::count(*list); }
    // Removes element i; the next step yields the element before it.
    void RemoveThisElement() override { list_detail::eraseAt(*list, i); }
    void MinusI() override { --i; }
    bool IsFirst() override { return i + 1 == Size(); }
    bool IsLast() override { return i == 0; }
    bool HaveNext() override { return i > 0; }
    ReversedPair<T, List> Next() override { return createPair(i - 1); }

    List* list;  // the list walked
    int32_t i;   // the current index; the list's count at construction

protected:
    ReversedPair<T, List> createPair(int32_t index) override { return ReversedPair<T, List>(index, this); }
};
