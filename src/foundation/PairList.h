#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/CalculatingUtils.h"
#include "foundation/Format.h"
#include "platform/json/Json.h"

// One entry of a PairList.
template <class K, class V>
class PairListPair {
public:
    K key{};
    V value{};

    PairListPair() = default;
    PairListPair(K key, V value) : key(std::move(key)), value(std::move(value)) {}

    // "[" + key + "," + value + "]", each by its text form.
    std::string ToString() const { return "[" + Format::ToText(key) + "," + Format::ToText(value) + "]"; }

    TILUNA_JSON_RECORD(PairListPair, key, value)
};

// An ordered list of key-value pairs that saved records and editor tables use in place of a dictionary,
// saved as {"Pairs":[{"key":K,"value":V},...]}. Entries stay in the order of first insertion; Put keeps
// keys unique, but a list read from a file may hold a key twice, and then every operation acts on the
// first entry with that key. Keys compare with CalculatingUtils::equals (two absent keys are equal).
// Every lookup scans from the start.
template <class K, class V>
class PairList {
public:
    std::vector<PairListPair<K, V>> Pairs;

    // Index of the first entry with the key; -1 when none.
    int32_t FindIndex(const K& key) const {
        for (size_t i = 0; i < Pairs.size(); ++i) {
            if (CalculatingUtils::equals(Pairs[i].key, key)) return static_cast<int32_t>(i);
        }
        return -1;
    }
    bool ContainsKey(const K& key) const { return FindIndex(key) >= 0; }
    // The value of the first entry with the key, to read or change in place; throws std::out_of_range
    // (index -1) when there is none.
    V& GetValue(const K& key) { return Pairs.at(CheckedIndex(key)).value; }
    const V& GetValue(const K& key) const { return Pairs.at(CheckedIndex(key)).value; }
    // The value of the first entry with the key, else defaultValue.
    V TryValue(const K& key, V defaultValue) const {
        int32_t i = FindIndex(key);
        return i < 0 ? std::move(defaultValue) : Pairs[i].value;
    }
    // Replaces the value of the entry with the key in place, or appends a new entry at the end.
    PairList& Put(const K& key, V value) {
        int32_t i = FindIndex(key);
        if (i < 0) {
            Pairs.emplace_back(key, std::move(value));
        } else {
            Pairs[i].value = std::move(value);
        }
        return *this;
    }
    // Removes the first entry with the key (later entries move down); nothing when there is none.
    void RemoveKey(const K& key) {
        int32_t i = FindIndex(key);
        if (i >= 0) Pairs.erase(Pairs.begin() + i);
    }

    TILUNA_JSON_RECORD(PairList, Pairs)

private:
    int32_t CheckedIndex(const K& key) const {
        int32_t i = FindIndex(key);
        if (i < 0)
            throw std::out_of_range("Index was out of range: index -1, count " +
                                    std::to_string(Pairs.size()));
        return i;
    }
};
