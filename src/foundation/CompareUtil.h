#pragma once

#include <functional>

// Comparisons for sorting.
class CompareUtil {
public:
    // Orders two items by the integer getInt gives for them, smaller first: -1, 0 or 1.
    template <class T>
    static std::function<int(const T&, const T&)> CreateSmallerCompare(std::function<int(const T&)> getInt) {
        return [getInt = std::move(getInt)](const T& a, const T& b) {
            const int x = getInt(a);
            const int y = getInt(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        };
    }
};
