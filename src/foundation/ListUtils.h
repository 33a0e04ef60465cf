#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/CalculatingUtils.h"
#include "foundation/Format.h"
#include "foundation/ListAccess.h"
#include "foundation/LogUtils.h"
#include "foundation/LoopIterator.h"
#include "foundation/Pair2Iterator.h"
#include "foundation/PairIterator.h"
#include "foundation/RemovableIterator.h"
#include "foundation/ReverseIterator.h"
#include "foundation/ReversedPairIterator.h"
#include "foundation/SimplePair.h"
#include "foundation/StringUtils.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

template <class T>
struct IsSimplePair : std::false_type {};
template <class T1, class T2>
struct IsSimplePair<SimplePair<T1, T2>> : std::true_type {};

// The operations every subsystem uses on its lists. Each takes the collection first: a std::vector
// (growable), a std::array (fixed), or a pointer to one, which may be null (an absent list). Operations
// that change a collection and "return the list" return it again so that calls chain (a reference to
// it; the collection itself for a temporary).
//
// Misuse throws GeneralException. An absent list gives the caller-null text naming the operation,
// "Calling IList<Name>.First() but IList<Name> is null."; an empty list or a bad index gives Name + "[]"
// and the operation's text, "UIState[].Count is 0 but Pop() called." Name is the element type's short
// name (TypeNameOf: "Int32", "String", a class's kTypeName). Where no text is given, an absent list
// throws std::invalid_argument and a read outside an empty list std::out_of_range, as the platform
// would. Failures inside a caller's function pass out unchanged. Main thread only.
class ListUtils {
    template <class L>
    using C = list_detail::Container<L>;
    template <class L>
    using E = list_detail::Element<L>;
    // What a loop body receives: the element itself, read-only for a read-only collection.
    template <class L>
    using Ref = std::conditional_t<std::is_const_v<C<L>>, const E<L>&, E<L>&>;
    template <class L>
    static constexpr bool kByReference =
        std::is_lvalue_reference_v<L> || std::is_pointer_v<std::remove_cvref_t<L>> ||
        traits::IsSmartPointer<std::remove_cvref_t<L>>::value;
    template <class L>
    using Chain = std::conditional_t<kByReference<L>, C<L>&, std::remove_cv_t<C<L>>>;
    template <class L>
    static constexpr bool kIsMap = requires {
        typename std::remove_cv_t<C<L>>::mapped_type;
    };

    template <class L>
    static Chain<L> chain(C<L>& list) {
        if constexpr (kByReference<L>)
            return list;
        else
            return std::move(list);
    }
    // The walkers keep a pointer to their list, so it must outlive them.
    template <class L>
    static void requireLasting() {
        static_assert(kByReference<L>, "a walk over a temporary list would outlive it");
    }

public:
    // ---- Sizes and index tests ----

    template <class L>
    static int32_t Length(const L& list) {
        return list_detail::count(list_detail::require(list, "Length"));
    }
    template <class L>
    static int32_t Count(const L& list) {
        return list_detail::count(list_detail::require(list, "Count"));
    }
    template <class L>
    static int32_t Size(const L& list) {
        return list_detail::count(list_detail::require(list, "Size"));
    }
    template <class L>
    static bool IsEmpty(const L& list) {
        return list_detail::require(list, "IsEmpty").empty();
    }
    // count - 1; -1 when empty.
    template <class L>
    static int32_t LastIndex(const L& list) {
        return list_detail::count(list_detail::deref(list)) - 1;
    }
    template <class L>
    static bool IsValidIndex(const L& list, int32_t index) {
        const int32_t n = list_detail::count(list_detail::require(list, "IsEmpty"));
        return index >= 0 && n > 0 && index <= n - 1;
    }
    template <class L>
    static bool IsLastIndex(const L& list, int32_t index) {
        return IsValidIndex(list, index) && list_detail::count(list_detail::deref(list)) == index + 1;
    }
    // -1 when empty; otherwise index clamped to [0, count - 1].
    template <class L>
    static int32_t GetValidIndex(const L& list, int32_t index) {
        const int32_t n = list_detail::count(list_detail::require(list, "IsEmpty"));
        if (n == 0) return -1;
        return std::clamp(index, 0, n - 1);
    }

    // ---- Element access ----

    // The element at index; a bad index throws " invalid Get: get index = {0}, size = {1}.".
    template <class L>
    static decltype(auto) Get(L&& list, int32_t index) {
        return list_detail::get(list_detail::deref(list), index);
    }
    template <class L>
    static decltype(auto) First(L&& list) {
        auto& c = list_detail::require(list, "First");
        if (c.empty()) throw list_detail::exception<E<L>>(".First() but list.Count == 0.");
        return c[0];
    }
    template <class L>
    static decltype(auto) Last(L&& list) {
        auto& c = list_detail::require(list, "Last");
        if (c.empty()) throw list_detail::exception<E<L>>(".Last() but list.Count == 0.");
        return c[c.size() - 1];
    }
    // The second-to-last element.
    template <class L>
    static decltype(auto) NearLast(L&& list) {
        auto& c = list_detail::require(list, "Last");
        if (c.size() < 2) throw list_detail::exception<E<L>>(".NearLast() but list.Count < 2.");
        return c[c.size() - 2];
    }
    // Element 0, or the element type's default when empty.
    template <class L>
    static E<L> TryFirst(const L& list) {
        const auto& c = list_detail::require(list, "TryFirst");
        return c.empty() ? E<L>{} : c[0];
    }
    // The element at index; outside the list logs the error
    // "IList.TryGet() failed, count: " + count + ", index: " + index and gives the default.
    template <class L>
    static E<L> TryGet(const L& list, int32_t index) {
        const auto& c = list_detail::deref(list);
        if (index < 0 || index >= list_detail::count(c)) {
            LogUtils::LogError("IList.TryGet() failed, count: " + std::to_string(c.size()) +
                               ", index: " + std::to_string(index));
            return E<L>{};
        }
        return c[static_cast<size_t>(index)];
    }
    // The element when the index is valid, else defaultValue.
    template <class L>
    static E<L> TryIndex(const L& list, int32_t index, const E<L>& defaultValue) {
        if (!IsValidIndex(list, index)) return defaultValue;
        return list_detail::deref(list)[static_cast<size_t>(index)];
    }
    // The element at GetValidIndex(list, index); an empty list logs
    // "Calling List.GetValid(" + index + ") but list is empty" and gives the default.
    template <class L>
    static E<L> GetValid(const L& list, int32_t index) {
        const int32_t valid = GetValidIndex(list, index);
        if (valid < 0) {
            LogUtils::Log("Calling List.GetValid(" + std::to_string(index) + ") but list is empty");
            return E<L>{};
        }
        return list_detail::deref(list)[static_cast<size_t>(valid)];
    }
    // The element at index, after appending default-made elements until the index exists. A negative
    // index throws the caller-null exception naming GetOrCreate.
    template <class L>
    static E<L>& GetOrCreate(L&& list, int32_t index) {
        auto& c = list_detail::require(list, "GetOrCreate");
        if (index < 0) throw list_detail::nullException<E<L>>("GetOrCreate");
        while (list_detail::count(c) <= index) c.emplace_back();
        return c[static_cast<size_t>(index)];
    }
    // An element at an index drawn uniformly from [0, count) by the shared random source.
    template <class L>
    static decltype(auto) Random(L&& list) {
        auto& c = list_detail::require(list, "Random");
        if (c.empty()) throw list_detail::exception<E<L>>(".Random() but list.Count == 0.");
        return c[static_cast<size_t>(engine::Random::Range(0, list_detail::count(c)))];
    }
    template <class L>
    static int32_t RandomIndex(const L& list) {
        const auto& c = list_detail::require(list, "RandomIndex");
        if (c.empty()) throw list_detail::exception<E<L>>(".RandomIndex() but list.Count == 0.");
        return engine::Random::Range(0, list_detail::count(c));
    }

    // ---- Stack and queue ----

    template <class L, class V>
    static void Push(L&& list, V&& element) {
        list_detail::require(list, "Push").push_back(std::forward<V>(element));
    }
    // The last element; the list is left as it was.
    template <class L>
    static decltype(auto) Peek(L&& list) {
        auto& c = list_detail::require(list, "Peek");
        if (c.empty()) throw list_detail::exception<E<L>>(".Count is 0 but Peek() called.");
        return c.back();
    }
    // Removes and returns the last element.
    template <class L>
    static E<L> Pop(L&& list) {
        auto& c = list_detail::require(list, "Pop");
        if (c.empty()) throw list_detail::exception<E<L>>(".Count is 0 but Pop() called.");
        E<L> element = std::move(c.back());
        c.pop_back();
        return element;
    }
    // Inserts at index 0 and returns the element.
    template <class L, class V>
    static E<L>& AddFirst(L&& list, V&& element) {
        auto& c = list_detail::deref(list);
        c.insert(c.begin(), std::forward<V>(element));
        return c.front();
    }
    template <class L, class V>
    static Chain<L> AddFirst2(L&& list, V&& element) {
        AddFirst(list, std::forward<V>(element));
        return chain<L>(list_detail::deref(list));
    }
    // Removes and returns the first element; fails as First.
    template <class L>
    static E<L> RemoveFirst(L&& list) {
        E<L> element = std::move(First(list));
        auto& c = list_detail::deref(list);
        c.erase(c.begin());
        return element;
    }
    template <class L>
    static Chain<L> RemoveFirst2(L&& list) {
        RemoveFirst(list);
        return chain<L>(list_detail::deref(list));
    }
    // Removes and returns the last element; fails as Last.
    template <class L>
    static E<L> RemoveLast(L&& list) {
        E<L> element = std::move(Last(list));
        list_detail::deref(list).pop_back();
        return element;
    }
    template <class L>
    static E<L> RemoveLast2(L&& list) {
        return RemoveLast(list);
    }
    // Removes and returns the element at a random index.
    template <class L>
    static E<L> RemoveRandom(L&& list) {
        auto& c = list_detail::require(list, "RemoveRandom");
        if (c.empty()) throw list_detail::exception<E<L>>(".RemoveRandom() but Count == 0");
        const int32_t index = RandomIndex(c);
        E<L> element = std::move(c[static_cast<size_t>(index)]);
        c.erase(c.begin() + index);
        return element;
    }

    // ---- Adding ----

    // Appends and returns the element.
    template <class L, class V>
    static E<L>& Add1(L&& list, V&& element) {
        auto& c = list_detail::deref(list);
        c.push_back(std::forward<V>(element));
        return c.back();
    }
    template <class L, class V>
    static Chain<L> Add2(L&& list, V&& element) {
        Add1(list, std::forward<V>(element));
        return chain<L>(list_detail::deref(list));
    }
    template <class L, class... V>
    static Chain<L> AddParams(L&& list, V&&... elements) {
        auto& c = list_detail::deref(list);
        (c.push_back(std::forward<V>(elements)), ...);
        return chain<L>(c);
    }
    template <class L, class Other>
    static Chain<L> AddRange2(L&& list, const Other& collection) {
        auto& c = list_detail::deref(list);
        const auto& other = list_detail::deref(collection);
        c.insert(c.end(), std::begin(other), std::end(other));
        return chain<L>(c);
    }
    template <class L, class Other>
    static Chain<L> AddList(L&& list, const Other& otherList) {
        return AddRange2(std::forward<L>(list), otherList);
    }
    // Appends convertFunc of each element of otherList.
    template <class L, class Other, class Convert>
    static Chain<L> AddList(L&& list, const Other& otherList, Convert&& convertFunc) {
        auto& c = list_detail::deref(list);
        for (const auto& element : list_detail::deref(otherList)) c.push_back(convertFunc(element));
        return chain<L>(c);
    }
    // Appends itemCreator() n times (nothing for n <= 0).
    template <class L, class Creator>
    static Chain<L> AddNElements(L&& list, int32_t n, Creator&& itemCreator) {
        auto& c = list_detail::deref(list);
        LoopIteratorStatic::ForEach(LoopIterator::Loop(n), [&] { c.push_back(itemCreator()); });
        return chain<L>(c);
    }
    // Appends dictValueToItemFunc of each value of the dictionary, in its order.
    template <class L, class Map, class Convert>
    static Chain<L> AddDictionaryCustom(L&& list, const Map& dict, Convert&& dictValueToItemFunc) {
        auto& c = list_detail::deref(list);
        for (const auto& entry : list_detail::deref(dict)) c.push_back(dictValueToItemFunc(entry.second));
        return chain<L>(c);
    }
    // Cuts the list to maxSize elements when it is longer; a negative maxSize throws std::out_of_range.
    template <class L>
    static Chain<L> SetSizeIfBiggerThan(L&& list, int32_t maxSize) {
        auto& c = list_detail::deref(list);
        if (maxSize < 0) list_detail::throwOutOfRange();
        if (list_detail::count(c) > maxSize) c.erase(c.begin() + maxSize, c.end());
        return chain<L>(c);
    }

    // ---- Stepping with wrap-around ----

    // i + 1, or 0 past the end; returns the element there.
    template <class L>
    static decltype(auto) Next(L&& list, int32_t& i) {
        auto& c = list_detail::deref(list);
        ++i;
        if (!IsValidIndex(c, i)) i = 0;
        return element(c, i);
    }
    // i - 1, or count - 1 below 0; returns the element there.
    template <class L>
    static decltype(auto) Prev(L&& list, int32_t& i) {
        auto& c = list_detail::deref(list);
        --i;
        if (!IsValidIndex(c, i)) i = list_detail::count(c) - 1;
        return element(c, i);
    }
    // index + delta, wrapped to the other end when it leaves the list (below 0: the last index; at the
    // count or beyond: 0). An absent or empty list logs the error
    // "Proceed " + AddPlusOrMinus(delta) + " index error, list null or list.count = 0" and gives index.
    template <class L>
    static int32_t ProceedIndex(const L& list, int32_t index, int32_t delta, int32_t deep = 0) {
        const auto* c = list_detail::address(list);
        if (!c || c->empty()) {
            LogUtils::LogError(
                "Proceed " + AddPlusOrMinus(delta) + " index error, list null or list.count = 0", deep + 1);
            return index;
        }
        index += delta;
        if (index < 0) return list_detail::count(*c) - 1;
        if (index >= list_detail::count(*c)) return 0;
        return index;
    }
    template <class L>
    static int32_t NextIndex(const L& list, int32_t index) {
        return ProceedIndex(list, index, +1, 1);
    }
    template <class L>
    static int32_t PrevIndex(const L& list, int32_t index) {
        return ProceedIndex(list, index, -1, 1);
    }
    // index becomes ProceedIndex(list, index, deltaindex) and item the element there.
    template <class L>
    static void NextItem(L&& list, int32_t& index, int32_t deltaindex, E<L>& item, int32_t deep = 0) {
        index = ProceedIndex(list, index, deltaindex, deep + 1);
        item = element(list_detail::deref(list), index);
    }
    template <class L>
    static void NextItem(L&& list, int32_t& index, E<L>& item, int32_t deep = 0) {
        NextItem(list, index, +1, item, deep + 1);
    }
    template <class L>
    static void PrevItem(L&& list, int32_t& index, E<L>& item, int32_t deep = 0) {
        NextItem(list, index, -1, item, deep + 1);
    }
    // The number's text with "+" in front when it is above 0.
    static std::string AddPlusOrMinus(int32_t value) {
        return (value > 0 ? "+" : "") + Format::ToText(value);
    }
    static std::string AddPlusOrMinus(float value) { return (value > 0 ? "+" : "") + Format::ToText(value); }

    // ---- Searching and testing ----

    // Some element equals `element` by the null-safe CalculatingUtils::equals.
    template <class L, class V>
    static bool Contains(const L& list, const V& element) {
        const auto& c = list_detail::require(list, "Contains");
        return std::any_of(std::begin(c), std::end(c),
                           [&](const auto& x) { return CalculatingUtils::equals(x, element); });
    }
    // The list holds some element of `other`.
    template <class L, class Other>
    static bool ContainsAny(const L& list, const Other& other) {
        const auto& c = list_detail::deref(list);
        for (const auto& x : list_detail::deref(other))
            if (Contains(c, x)) return true;
        return false;
    }
    template <class L, class Func>
    static bool ContainsWhere(const L& list, Func&& func) {
        const auto& c = list_detail::deref(list);
        return std::any_of(std::begin(c), std::end(c), func);
    }
    template <class L, class Func>
    static bool NotContainsWhere(const L& list, Func&& func) {
        return !ContainsWhere(list, std::forward<Func>(func));
    }
    template <class L, class Func>
    static int32_t CountIf(const L& list, Func&& condition) {
        const auto& c = list_detail::deref(list);
        return static_cast<int32_t>(std::count_if(std::begin(c), std::end(c), condition));
    }
    // The first element for which condition is true, else the default.
    template <class L, class Func>
    requires std::predicate < Func&, const E<L>
    & > static E<L> Get(const L& list, Func&& condition) {
        return firstWhere(list_detail::require(list, "Get(condition)"), condition);
    }
    template <class L, class Func>
    static E<L> GetWhere(const L& list, Func&& condition) {
        return firstWhere(list_detail::require(list, "GetIndexWhere(condition)"), condition);
    }
    // The index of the first element for which condition is true, else -1.
    template <class L, class Func>
    static int32_t GetIndexWhere(const L& list, Func&& condition) {
        const auto& c = list_detail::require(list, "GetIndexWhere(condition)");
        const auto found = std::find_if(std::begin(c), std::end(c), condition);
        return found == std::end(c) ? -1 : static_cast<int32_t>(found - std::begin(c));
    }
    // The index of the smallest value of itemToFloatForCompare (the lowest index among equals); -1 when
    // empty.
    template <class L, class Func>
    static int32_t MinIndex(const L& list, Func&& itemToFloatForCompare) {
        const auto& c = list_detail::deref(list);
        int32_t best = -1;
        float bestValue = 0;
        for (int32_t i = 0; i < list_detail::count(c); ++i) {
            const float value = static_cast<float>(itemToFloatForCompare(c[static_cast<size_t>(i)]));
            if (best < 0 || value < bestValue) {
                best = i;
                bestValue = value;
            }
        }
        return best;
    }
    template <class L, class Func>
    static E<L> Min(const L& list, Func&& itemToFloatForCompare) {
        const int32_t index = MinIndex(list, std::forward<Func>(itemToFloatForCompare));
        return index < 0 ? E<L>{} : list_detail::deref(list)[static_cast<size_t>(index)];
    }

    // ---- Removing by test ----

    // For each element of `other` in order, removes the first element of the list equal to it.
    template <class L, class Other>
    static Chain<L> RemoveContains(L&& list, const Other& other) {
        auto& c = list_detail::deref(list);
        for (const auto& x : list_detail::deref(other)) removeFirstEqual(c, x);
        return chain<L>(c);
    }
    // Removes every element for which canRemove is true, calling it once for each element in order
    // (the list as it then stands is visible to it).
    template <class L, class Func>
    static Chain<L> RemoveWhere(L&& list, Func&& canRemove) {
        auto& c = list_detail::deref(list);
        for (size_t i = 0; i < c.size();) {
            if (canRemove(c[i]))
                c.erase(c.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
        return chain<L>(c);
    }
    // As RemoveContains, for the elements of `other` for which removeCondition is true.
    template <class L, class Other, class Func>
    static Chain<L> RemoveWhere(L&& list, const Other& other, Func&& removeCondition) {
        auto& c = list_detail::deref(list);
        for (const auto& x : list_detail::deref(other))
            if (removeCondition(x)) removeFirstEqual(c, x);
        return chain<L>(c);
    }

    // ---- Copying and transforming ----

    template <class L>
    static std::remove_cv_t<C<L>> Copy(const L& list) {
        return list_detail::deref(list);
    }
    template <class L>
    static std::remove_cv_t<C<L>> CopyInReversed(const L& list) {
        std::remove_cv_t<C<L>> copy = list_detail::deref(list);
        std::reverse(std::begin(copy), std::end(copy));
        return copy;
    }
    template <class L>
    static std::vector<E<L>> ToList(const L& array) {
        const auto& c = list_detail::deref(array);
        return std::vector<E<L>>(std::begin(c), std::end(c));
    }
    // A new list of the elements for which func is true, in order.
    template <class L, class Func>
    static std::vector<E<L>> Where(const L& list, Func&& func) {
        std::vector<E<L>> matches;
        for (const auto& x : list_detail::deref(list))
            if (func(x)) matches.push_back(x);
        return matches;
    }
    // A new list of toCustom(element) for the elements for which func is true.
    template <class L, class Func, class Convert>
    static auto WhereCustom(const L& list, Func&& func, Convert&& toCustom) {
        std::vector<std::decay_t<std::invoke_result_t<Convert&, const E<L>&>>> out;
        for (const auto& x : list_detail::deref(list))
            if (func(x)) out.push_back(toCustom(x));
        return out;
    }
    template <class L, class Convert>
    static auto ToCustomList(const L& list, Convert&& func) {
        return convertAll(list_detail::require(list, "ToCustomList"), func);
    }
    // A new collection of type ListType, filled with func(element).
    template <class ListType, class L, class Convert>
    static ListType ToCustomListT2(const L& list, Convert&& func) {
        ListType out;
        for (const auto& x : list_detail::require(list, "ToCustomListT2")) out.push_back(func(x));
        return out;
    }
    template <class L, class Convert>
    static auto ToCustomArray(const L& list, Convert&& func) {
        return convertAll(list_detail::require(list, "ToCustomList"), func);
    }
    // A new dictionary from generateKeyFunc(element) to the element (of equal keys the first stays), or,
    // for a function returning a SimplePair, from each pair's t1 to its t2.
    template <class L, class Func>
    static auto ToDictionary(const L& list, Func&& func) {
        using Result = std::decay_t<std::invoke_result_t<Func&, const E<L>&>>;
        if constexpr (IsSimplePair<Result>::value) {
            std::unordered_map<decltype(Result::t1), decltype(Result::t2)> map;
            for (const auto& x : list_detail::deref(list)) {
                Result pair = func(x);
                map.try_emplace(std::move(pair.t1), std::move(pair.t2));
            }
            return map;
        } else {
            std::unordered_map<Result, E<L>> map;
            for (const auto& x : list_detail::deref(list)) map.try_emplace(func(x), x);
            return map;
        }
    }
    // Sorts in place by a comparison giving below 0, 0 or above 0; equal elements may change order.
    template <class L, class Compare>
    static Chain<L> Sort2(L&& list, Compare&& comparison) {
        auto& c = list_detail::deref(list);
        static_assert(!std::is_same_v<std::invoke_result_t<Compare&, const E<L>&, const E<L>&>, bool>,
                      "the comparison gives below 0, 0 or above 0, not a flag");
        std::sort(std::begin(c), std::end(c),
                  [&](const auto& a, const auto& b) { return comparison(a, b) < 0; });
        return chain<L>(c);
    }
    // Shuffles in place (Fisher-Yates) with the list utilities' own generator, seeded once from the
    // shared random source; lists of fewer than two elements draw nothing.
    template <class L>
    static Chain<L> Shuffle(L&& list) {
        auto& c = list_detail::require(list, "Shuffle");
        for (int32_t n = list_detail::count(c); n > 1;) {
            const int32_t k = std::uniform_int_distribution<int32_t>(0, n - 1)(shuffleGenerator());
            --n;
            std::swap(c[static_cast<size_t>(k)], c[static_cast<size_t>(n)]);
        }
        return chain<L>(c);
    }
    // The sum of func over the elements in list order: a 32-bit integer sum (wrapping) for an integer
    // function, a float sum for a floating one; 0 for an empty list.
    template <class L, class Func>
    static auto Sum(const L& list, Func&& func) {
        using Value = std::invoke_result_t<Func&, const E<L>&>;
        if constexpr (std::is_integral_v<std::decay_t<Value>>) {
            uint32_t total = 0;
            for (const auto& x : list_detail::deref(list)) total += static_cast<uint32_t>(func(x));
            return static_cast<int32_t>(total);
        } else {
            float total = 0;
            for (const auto& x : list_detail::deref(list)) total += static_cast<float>(func(x));
            return total;
        }
    }
    template <class L, class Func>
    static auto Total(const L& list, Func&& func) {
        return Sum(list, std::forward<Func>(func));
    }

    // ---- Loops ----

    // Calls the action with each element, from index 0 while the index is below the current count (so
    // an action that removes its element skips the one that followed). An empty action calls nothing.
    template <class L>
    static Chain<L> ForEach(L&& list, const std::function<void(Ref<L>)>& action) {
        auto& c = list_detail::deref(list);
        for (size_t i = 0; i < c.size(); ++i)
            if (action) action(c[i]);
        return chain<L>(c);
    }
    template <class L>
    static Chain<L> ForEach2(L&& list, const std::function<void(Ref<L>)>& action) {
        return ForEach(std::forward<L>(list), action);
    }
    template <class L, class Action>
    static void ForEachPair(L&& list, Action&& action) {
        Pairs(list).ForEach(std::forward<Action>(action));
    }
    template <class L>
    static RemovableIterator<E<L>, C<L>> removableIterator(L&& list) {
        requireLasting<L>();
        return RemovableIterator<E<L>, C<L>>(list_detail::deref(list));
    }
    template <class L>
    static ReverseIterator<E<L>, C<L>> reverseIterator(L&& list) {
        requireLasting<L>();
        return ReverseIterator<E<L>, C<L>>(list_detail::deref(list));
    }
    template <class L>
    static PairIterator<E<L>, C<L>> Pairs(L&& list) {
        requireLasting<L>();
        return PairIterator<E<L>, C<L>>(list_detail::deref(list));
    }
    template <class L>
    static ReversedPairIterator<E<L>, C<L>> ReversedPairs(L&& list) {
        requireLasting<L>();
        return ReversedPairIterator<E<L>, C<L>>(list_detail::deref(list));
    }
    template <class L1, class L2>
    static Pair2Iterator<E<L1>, E<L2>, C<L1>, C<L2>> PairsWith(L1&& list1, L2&& list2) {
        requireLasting<L1>();
        requireLasting<L2>();
        return Pair2Iterator<E<L1>, E<L2>, C<L1>, C<L2>>(list_detail::deref(list1),
                                                         list_detail::deref(list2));
    }

    // ---- Printing ----

    // Logs "------------ " + Name[] + ": size: " + count + ": " + extraLabel + ": ------------", then
    // index + ": " + the text of each element (of toStringFunc(element) when given) at info level.
    template <class L, class ToText = std::nullptr_t>
    static Chain<L> Print(L&& list, std::string_view extraLabel = {}, const ToText& toStringFunc = nullptr) {
        auto& c = list_detail::deref(list);
        print(c, extraLabel, toStringFunc, LogUtils::normalColor);
        return chain<L>(c);
    }
    template <class L>
    static Chain<L> Print(L&& list, const engine::Color& colour, std::string_view extraLabel = {}) {
        auto& c = list_detail::deref(list);
        print(c, extraLabel, nullptr, colour);
        return chain<L>(c);
    }
    // Logs one line: extraLabel + ": " (when a label is given) + Name[] + ": " + ToOneLineString(list).
    template <class L>
    static Chain<L> PrintLine(L&& list, std::string_view extraLabel = {}, int32_t deep = 0) {
        return PrintLine(std::forward<L>(list), LogUtils::normalColor, extraLabel, deep + 1);
    }
    template <class L>
    static Chain<L> PrintLine(L&& list, const engine::Color& colour, std::string_view extraLabel = {},
                              int32_t deep = 0) {
        auto& c = list_detail::deref(list);
        const std::string label = extraLabel.empty() ? std::string() : std::string(extraLabel) + ": ";
        LogUtils::Log(label + list_detail::collectionName<E<L>>() + ": " + ToOneLineString(c), colour,
                      deep + 1);
        return chain<L>(c);
    }

    // ---- One-line texts ----

    // head + the elements' texts joined by mid + end; an element's text is
    // StringUtils::ToStringNullOrEmpty ("null", "empty" or its text form). A text is taken as its
    // characters.
    template <class L>
    requires(!kIsMap<L>) static std::string
        ToOneLineString(const L& list, std::string_view mid = ",", std::string_view head = {},
                        std::string_view end = {}) {
        return ToOneLineString(
            list, [](const E<L>& x) { return StringUtils::ToStringNullOrEmpty(x); }, mid, head, end);
    }
    template <class L, class ToText>
    requires(!kIsMap<L> && std::is_invocable_v<const ToText&, const E<L>&>) static std::string
        ToOneLineString(const L& list, const ToText& toString, std::string_view mid = ",",
                        std::string_view head = {}, std::string_view end = {}) {
        std::string out(head);
        bool first = true;
        for (const auto& x : list_detail::deref(list)) {
            if (!first) out += mid;
            first = false;
            out += Format::ToText(toString(x));
        }
        return out += end;
    }
    // In the dictionary's order, "(" + key + ":" + value + ")" for each entry, joined by ", "; the key
    // and value by kToString / vToString when given, else by their text forms. An absent dictionary
    // gives the empty text.
    template <class Map, class KeyText = std::nullptr_t, class ValueText = std::nullptr_t>
    requires kIsMap<Map>
    static std::string ToOneLineString(const Map& dictionary, const KeyText& kToString = nullptr,
                                       const ValueText& vToString = nullptr) {
        const auto* map = list_detail::address(dictionary);
        return map ? Format::DictionaryText(*map, kToString, vToString) : std::string();
    }

private:
    template <class Cn>
    static decltype(auto) element(Cn& c, int32_t index) {
        if (index < 0 || index >= list_detail::count(c)) list_detail::throwOutOfRange();
        return c[static_cast<size_t>(index)];
    }
    template <class Cn, class Func>
    static auto firstWhere(const Cn& c, Func& condition) {
        const auto found = std::find_if(std::begin(c), std::end(c), condition);
        return found == std::end(c) ? typename Cn::value_type{} : *found;
    }
    template <class Cn, class V>
    static void removeFirstEqual(Cn& c, const V& x) {
        const auto found = std::find_if(std::begin(c), std::end(c),
                                        [&](const auto& e) { return CalculatingUtils::equals(e, x); });
        if (found != std::end(c)) c.erase(found);
    }
    template <class Cn, class Convert>
    static auto convertAll(const Cn& c, Convert& func) {
        std::vector<std::decay_t<std::invoke_result_t<Convert&, const typename Cn::value_type&>>> out;
        out.reserve(c.size());
        for (const auto& x : c) out.push_back(func(x));
        return out;
    }
    template <class Cn, class ToText>
    static void print(const Cn& c, std::string_view extraLabel, const ToText& toStringFunc,
                      const engine::Color& colour) {
        using T = typename Cn::value_type;
        LogUtils::Log("------------ " + list_detail::collectionName<T>() + ": size: " +
                          std::to_string(c.size()) + ": " + std::string(extraLabel) + ": ------------",
                      colour);
        for (size_t i = 0; i < c.size(); ++i) {
            std::string text;
            if constexpr (std::is_same_v<ToText, std::nullptr_t>) {
                text = Format::ToText(c[i]);
            } else if constexpr (traits::IsStdFunction<ToText>::value) {
                text = toStringFunc ? Format::ToText(toStringFunc(c[i])) : Format::ToText(c[i]);
            } else {
                text = Format::ToText(toStringFunc(c[i]));
            }
            LogUtils::Log(std::to_string(i) + ": " + text, colour);
        }
    }

    static std::mt19937& shuffleGenerator();
};
