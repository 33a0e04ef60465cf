#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/BasePairIterator.h"
#include "foundation/ListAccess.h"

template <class T1, class T2, class List1, class List2>
class Pair2Iterator;

// One index of a walk over two lists in step: the index and both values, read when the pair was made.
template <class T1, class T2, class List1 = std::vector<T1>, class List2 = std::vector<T2>>
class Pair2 : public BasePair<Pair2<T1, T2, List1, List2>, Pair2Iterator<T1, T2, List1, List2>> {
public:
    Pair2(int32_t i, Pair2Iterator<T1, T2, List1, List2>* iterator)
        : BasePair<Pair2<T1, T2, List1, List2>, Pair2Iterator<T1, T2, List1, List2>>(iterator),
          i(i),
          v1(iterator->GetT1Value(i)),
          v2(iterator->GetT2Value(i)) {}

    // i + ":" + v1 + "," + v2, an absent value written as null.
    std::string ToString() const {
        return std::to_string(i) + ":" + this->valueText(v1) + "," + this->valueText(v2);
    }

    int32_t i;
    T1 v1;
    T2 v2;
};

// Walks two lists in step up to the shorter one's count, taken at construction. Only
// RemoveThisElement changes that count: other changes to the lists go unnoticed.
template <class T1, class T2, class List1 = std::vector<T1>, class List2 = std::vector<T2>>
class Pair2Iterator
    : public BasePairIterator<Pair2<T1, T2, List1, List2>, Pair2Iterator<T1, T2, List1, List2>> {
public:
    Pair2Iterator(List1& list1, List2& list2)
        : list1(&list1),
          list2(&list2),
          count(std::min(list_detail::count(list1), list_detail::count(list2))) {}

    bool MoveNext() override {
        ++i;
        return this->reach(i < count, i);
    }
    decltype(auto) GetT1Value(int32_t index) { return list_detail::get(*list1, index); }
    decltype(auto) GetT2Value(int32_t index) { return list_detail::get(*list2, index); }

    int32_t Size() override { return count; }
    // Removes index i from both lists; the next step yields the index that followed.
    void RemoveThisElement() override {
        list_detail::eraseAt(*list1, i);
        list_detail::eraseAt(*list2, i);
        --i;
        --count;
    }
    void MinusI() override { --i; }
    bool IsFirst() override { return i == 0; }
    bool IsLast() override { return i + 1 == count; }
    bool HaveNext() override { return i < count - 1; }
    Pair2<T1, T2, List1, List2> Next() override { return createPair(i + 1); }

    List1* list1;
    List2* list2;
    int32_t i = -1;  // the current index
    int32_t count;   // the smaller count at construction, less the removals

protected:
    Pair2<T1, T2, List1, List2> createPair(int32_t index) override {
        return Pair2<T1, T2, List1, List2>(index, this);
    }
};
