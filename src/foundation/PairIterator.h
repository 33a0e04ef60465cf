#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/BasePairIterator.h"
#include "foundation/ListAccess.h"

template <class T, class List>
class PairIterator;

// One element of a forward pair walk.
template <class T, class List = std::vector<T>>
using Pair = ValuePair<T, PairIterator<T, List>>;

// Walks a list from the first element to the last, one Pair per element:
//     for (auto& pair : ListUtils::Pairs(letters)) if (pair.IsLast()) ...
template <class T, class List = std::vector<T>>
class PairIterator : public BasePairIterator<Pair<T, List>, PairIterator<T, List>> {
public:
    explicit PairIterator(List& list) : list(&list) {}

    bool MoveNext() override {
        ++i;
        return this->reach(i < Size(), i);
    }
    decltype(auto) GetValue(int32_t index) { return list_detail::get(*list, index); }

    int32_t Size() override { return list_detail::count(*list); }
    // Removes element i; the next step yields the element that followed.
    void RemoveThisElement() override {
        list_detail::eraseAt(*list, i);
        --i;
    }
    void MinusI() override { --i; }
    bool IsFirst() override { return i == 0; }
    bool IsLast() override { return i + 1 == Size(); }
    bool HaveNext() override { return i < Size() - 1; }
    Pair<T, List> Next() override { return createPair(i + 1); }

    List* list;      // the list walked
    int32_t i = -1;  // the current index

protected:
    Pair<T, List> createPair(int32_t index) override { return Pair<T, List>(index, this); }
};
