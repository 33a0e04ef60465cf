/*
 * Generates random values for any record type that the JSON layer can describe. Fill chooses a
 * branch by type at compile time: plain values are drawn directly, records are walked field by
 * field, and holders go to a FillHolder overload that calls Fill again for what it holds. The
 * depth passed along these calls ends the recursion. One generator feeds every draw, so the result
 * depends on the seed and on the order of the calls.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/json/Json.h"

namespace testing_support {

// Fills every saved field of a record (and of the records, lists, maps, optionals and pointers it
// holds) with random values that reach the corners of the text form: texts with quotes, escapes,
// control characters, every length of UTF-8 sequence and broken ones; the extremes, zeros, tiny and
// huge values and non-finite floats; empty and filled lists, absent and present values.
class RandomRecord {
public:
    // In the same build, the same seed and the same sequence of calls give the same values, so a
    // failing case can be repeated from its seed.
    explicit RandomRecord(uint32_t seed) : rng_(seed) {}

    // Callers leave depth at 0; it grows by one for each record, list, map, optional or pointer
    // entered. A type that no branch or FillHolder overload takes fails to compile.
    template <class T>
    void Fill(T& value, int depth = 0) {
        using engine::json::Access;
        // Must come before the integral branch, because bool is an integral type too.
        if constexpr (std::is_same_v<T, bool>) {
            value = (rng_() & 1) != 0;
        } else if constexpr (std::is_integral_v<T>) {
            value = Integer<T>();
        } else if constexpr (std::is_floating_point_v<T>) {
            value = Floating<T>();
        } else if constexpr (std::is_enum_v<T>) {
            // Gives 0 to 3 whatever the enum declares, so the value may have no named enumerator.
            value = static_cast<T>(rng_() % 4);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = Text();
        } else if constexpr (std::is_same_v<T, engine::json::Json>) {
            // Half the time a number, which may be non-finite, otherwise a two-element array of a
            // text and 7.
            value =
                Chance(2) ? engine::json::Json(Floating<double>()) : engine::json::Json::array({Text(), 7});
        } else if constexpr (Access::IsRecord<T>) {
            // The field's name is ignored; only its type decides how it is filled.
            auto visit = [&](std::string_view, auto& field) { Fill(field, depth + 1); };
            Access::Fields<T>(value, visit);
        } else {
            FillHolder(value, depth);
        }
    }

    // A text of a few pieces: plain words, characters the text form escapes, UTF-8 of every length,
    // and now and then a broken sequence.
    std::string Text() {
        static const char* const pieces[] = {"STONE",
                                             "a b",
                                             "\"",
                                             "\\",
                                             "/",
                                             "\b\f\n\r\t",
                                             "\x01\x1f\x7f",
                                             "\xc3\xa9",
                                             "\xe2\x82\xac",
                                             "\xf0\x9f\x98\x80",
                                             "\xef\xbf\xbf",
                                             "\xed\x9f\xbf",
                                             "\xf4\x8f\xbf\xbf",
                                             "|4.99|USD",
                                             ""};
        static const char* const broken[] = {"\x80",     "\xc3",         "\xe2\x82",
                                             "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                             "\xff",     "\xf0\x9f\x98"};
        std::string text;
        // Joins zero to four pieces, so an empty text is possible. Each piece has a one in twelve
        // chance of coming from the broken list.
        for (int n = static_cast<int>(rng_() % 5); n > 0; --n) {
            text += Chance(12) ? broken[rng_() % std::size(broken)] : pieces[rng_() % std::size(pieces)];
        }
        return text;
    }

    template <class T>
    T Floating() {
        // The negative zero is written -T(0) because negating an integer 0 would lose the sign.
        constexpr T special[] = {0,
                                 -T(0),
                                 1,
                                 T(0.1),
                                 T(1e15),
                                 T(1e16),
                                 T(1e-5),
                                 T(1e-4),
                                 T(123456.789),
                                 std::numeric_limits<T>::max(),
                                 std::numeric_limits<T>::lowest(),
                                 std::numeric_limits<T>::min(),
                                 std::numeric_limits<T>::denorm_min(),
                                 std::numeric_limits<T>::infinity(),
                                 -std::numeric_limits<T>::infinity(),
                                 std::numeric_limits<T>::quiet_NaN()};
        // A quarter of the draws are special values, a quarter short decimals, and the default
        // case takes the remaining half.
        switch (rng_() % 4) {
            case 0:
                return special[rng_() % std::size(special)];
            // Takes a whole number from -100000 to 100000 and divides it by a power of ten from 1
            // to 1000000. A draw of 112345 becomes 12345, and divided by 100 it gives 123.45.
            case 1: {
                // A decimal of a few digits, as game values are.
                const T v = static_cast<T>(static_cast<int>(rng_() % 200001) - 100000) /
                            static_cast<T>(std::pow(10.0, static_cast<double>(rng_() % 7)));
                return v;
            }
            default: {
                // Any finite bit pattern.
                using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
                // Draws again when the exponent bits are all ones, which means infinity or NaN.
                // That is one float pattern in 256 and one double pattern in 2048, so repeats are
                // rare.
                for (;;) {
                    Bits bits = static_cast<Bits>(rng_());
                    // The generator yields 32 bits a draw, so a double needs two.
                    if constexpr (sizeof(T) == 8) bits = bits << 32 | rng_();
                    const T v = std::bit_cast<T>(bits);
                    if (std::isfinite(v)) return v;
                }
            }
        }
    }

private:
    // True once in `oneIn` draws on average; `oneIn` must not be 0.
    bool Chance(uint32_t oneIn) { return rng_() % oneIn == 0; }

    // Half the draws are the limits of the type, where an unsigned minimum is 0. The others are a
    // small number from 0 to 99 or 64 random bits cut down to the width of T.
    template <class T>
    T Integer() {
        switch (rng_() % 4) {
            case 0:
                return std::numeric_limits<T>::max();
            case 1:
                return std::numeric_limits<T>::min();
            case 2:
                return static_cast<T>(rng_() % 100);
            default:
                return static_cast<T>(static_cast<uint64_t>(rng_()) << 32 | rng_());
        }
    }

    // Replaces the old content with up to three elements. Beyond depth 4 the list stays empty,
    // which ends the recursion of types that contain lists of themselves.
    template <class T>
    void FillHolder(std::vector<T>& list, int depth) {
        list.clear();
        for (int n = depth > 4 ? 0 : static_cast<int>(rng_() % 4); n > 0; --n) {
            T element{};
            Fill(element, depth + 1);
            list.push_back(std::move(element));
        }
    }
    // Absent one time in three. There is no depth limit here, but the depth is passed on, so lists
    // and pointers inside still stop.
    template <class T>
    void FillHolder(std::optional<T>& value, int depth) {
        value.reset();
        if (Chance(3)) return;
        value.emplace();
        Fill(*value, depth + 1);
    }
    // A key drawn twice has its value filled again, so the map can end up with fewer entries than
    // were drawn.
    template <class K, class V>
    void FillHolder(std::map<K, V>& map, int depth) {
        map.clear();
        for (int n = depth > 4 ? 0 : static_cast<int>(rng_() % 4); n > 0; --n) {
            K key{};
            Fill(key, depth + 1);
            Fill(map[key], depth + 1);
        }
    }
    // Stays null for an abstract T, which cannot be constructed, and beyond depth 4. For a record
    // with a pointer to its own type, the pointer fields are met at depths 1, 3 and 5, and the
    // last stays null, so a chain has at most three records.
    template <class T>
    void FillHolder(std::shared_ptr<T>& pointer, int depth) {
        pointer.reset();
        if constexpr (!std::is_abstract_v<T>) {
            if (Chance(3) || depth > 4) return;
            pointer = std::make_shared<T>();
            Fill(*pointer, depth + 1);
        }
    }
    // Follows the same rules as the shared_ptr overload, so both kinds of pointer stop at the same
    // depth.
    template <class T>
    void FillHolder(std::unique_ptr<T>& pointer, int depth) {
        pointer.reset();
        if constexpr (!std::is_abstract_v<T>) {
            if (Chance(3) || depth > 4) return;
            pointer = std::make_unique<T>();
            Fill(*pointer, depth + 1);
        }
    }

    std::mt19937 rng_;
};

}  // namespace testing_support
