#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/CalculatingUtils.h"
#include "foundation/Format.h"
#include "foundation/LogUtils.h"
#include "foundation/Walk.h"

// The operations a loop body may call on a pair walk, both on the iterator and on the pair it was
// handed (a pair answers for the live walk through its iterator).
template <class TPair, class TIterator>
class CallableIteratingMethods {
public:
    virtual ~CallableIteratingMethods() = default;
    // The number of elements walked.
    virtual int32_t Size() = 0;
    // Removes the current element; the walk goes on with the element that followed it in walk order.
    virtual void RemoveThisElement() = 0;
    // Steps the position back by one.
    virtual void MinusI() = 0;
    // The current element is the last one the walk visits.
    virtual bool IsLast() = 0;
    virtual bool HaveNext() = 0;
    // The pair the walk visits after the current one, without moving; past the end it throws the
    // list's invalid-Get exception.
    virtual TPair Next() = 0;
};

// A walk that hands the loop body one pair object per element (its index, its value read once, and
// the walk operations); walked once, see Walk.h. Pairs point at their iterator: they must not outlive
// it, and the iterator is neither copied nor moved.
template <class TPair, class TIterator>
class BasePairIterator : public CallableIteratingMethods<TPair, TIterator>,
                         public Walkable<BasePairIterator<TPair, TIterator>> {
public:
    BasePairIterator() = default;
    BasePairIterator(const BasePairIterator&) = delete;
    BasePairIterator& operator=(const BasePairIterator&) = delete;

    // One step of the walk: false at its end.
    virtual bool MoveNext() = 0;
    TPair& Current() { return *current_; }
    // The current element is the first one the walk visits.
    virtual bool IsFirst() = 0;

    // Logs "------------ Size: " + Size() + ": " + extraLabel + ": ------------", then index + ": " + the
    // pair's text for every index in index order (whatever the walk order); returns the iterator.
    TIterator& Print(std::string_view extraLabel = {}) {
        LogUtils::Log("------------ Size: " + std::to_string(this->Size()) + ": " + std::string(extraLabel) +
                      ": ------------" + LogUtils::GenerateFormatedStackTrace());
        for (int32_t index = 0; index < this->Size(); ++index)
            LogUtils::Log(std::to_string(index) + ": " + createPair(index).ToString() +
                          LogUtils::GenerateFormatedStackTrace());
        return static_cast<TIterator&>(*this);
    }

    // Walks and calls the action with each pair; an empty action walks without calling anything.
    void ForEach(const std::function<void(TPair&)>& pairAction) {
        for (TPair& pair : *this)
            if (pairAction) pairAction(pair);
    }

protected:
    virtual TPair createPair(int32_t i) = 0;
    // Makes the pair of index i the current one; false (the end) when `valid` is false.
    bool reach(bool valid, int32_t i) {
        if (valid) current_.emplace(createPair(i));
        return valid;
    }

private:
    std::optional<TPair> current_;
};

// A pair handed to a loop body: it forwards the walk operations to the iterator that made it.
template <class TPair, class TIterator>
class BasePair : public CallableIteratingMethods<TPair, TIterator> {
public:
    explicit BasePair(TIterator* iterator) : iterator(iterator) {}

    int32_t Size() override { return iterator->Size(); }
    void RemoveThisElement() override { iterator->RemoveThisElement(); }
    void MinusI() override { iterator->MinusI(); }
    bool IsLast() override { return iterator->IsLast(); }
    bool HaveNext() override { return iterator->HaveNext(); }
    TPair Next() override { return iterator->Next(); }
    bool IsFirst() { return iterator->IsFirst(); }

protected:
    // The value's text, "null" when it is absent.
    template <class V>
    static std::string valueText(const V& value) {
        return calculating_detail::isNull(value) ? std::string("null") : Format::ToText(value);
    }

private:
    TIterator* iterator;
};

// The pair of a walk over one list: the element's index and its value, read when the pair was made
// through the iterator's GetValue.
template <class T, class TIterator>
class ValuePair : public BasePair<ValuePair<T, TIterator>, TIterator> {
public:
    ValuePair(int32_t i, TIterator* iterator)
        : BasePair<ValuePair<T, TIterator>, TIterator>(iterator), i(i), v(iterator->GetValue(i)) {}

    // i + ":" + the value's text, or i + ":null".
    std::string ToString() const { return std::to_string(i) + ":" + this->valueText(v); }

    int32_t i;
    T v;
};
