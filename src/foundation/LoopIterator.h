#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "foundation/Walk.h"

// A counting loop over the indices 0 to size - 1, walked once (see Walk.h):
//     for (int32_t i : LoopIterator::Loop(3)) ...   // 0, 1, 2
class LoopIterator : public Walkable<LoopIterator> {
public:
    explicit LoopIterator(int32_t size) : size(size) {}
    static LoopIterator Loop(int32_t size) { return LoopIterator(size); }

    // Adds 1 to i; true while i is below size.
    bool MoveNext() { return ++i < size; }
    const int32_t& Current() const { return i; }

    int32_t i = -1;  // the current index
    int32_t size;    // the number of indices
};

class LoopIteratorStatic {
public:
    static LoopIterator Loop(int32_t size) { return LoopIterator(size); }

    // 0 to size - 1 in order; empty when size <= 0.
    static std::vector<int32_t> GenerateIndexList(int32_t size) {
        std::vector<int32_t> indices;
        for (int32_t i : Loop(size)) indices.push_back(i);
        return indices;
    }

    // Calls the action with each index of the walk, or once per index when it takes no index.
    template <class Action>
    static void ForEach(LoopIterator& loopIterator, Action&& action) {
        for (int32_t i : loopIterator) {
            if constexpr (std::is_invocable_v<Action&, int32_t>)
                action(i);
            else
                action();
        }
    }
    template <class Action>
    static void ForEach(LoopIterator&& loopIterator, Action&& action) {
        ForEach(loopIterator, std::forward<Action>(action));
    }

    // A new list of func(index) for each index of the walk, or of func() once per index when it takes
    // no index.
    template <class Func>
    static auto ToCustomList(LoopIterator& loopIterator, Func&& func) {
        if constexpr (std::is_invocable_v<Func&, int32_t>) {
            std::vector<std::decay_t<std::invoke_result_t<Func&, int32_t>>> items;
            for (int32_t i : loopIterator) items.push_back(func(i));
            return items;
        } else {
            std::vector<std::decay_t<std::invoke_result_t<Func&>>> items;
            for ([[maybe_unused]] int32_t i : loopIterator) items.push_back(func());
            return items;
        }
    }
    template <class Func>
    static auto ToCustomList(LoopIterator&& loopIterator, Func&& func) {
        return ToCustomList(loopIterator, std::forward<Func>(func));
    }
};
