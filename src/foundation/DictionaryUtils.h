#pragma once

#include <utility>
#include <vector>

#include "foundation/Format.h"
#include "foundation/ListAccess.h"
#include "foundation/LogUtils.h"

// Operations on dictionaries (std::map, std::unordered_map or any map with find, emplace and
// insert_or_assign), each taking the dictionary first. Entries are visited in the map's own order.
class DictionaryUtils {
public:
    // Sets the key's value, adding the key or replacing its value.
    template <class Map, class K, class V>
    static Map& Put(Map& dictionary, K&& key, V&& value) {
        dictionary.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
        return dictionary;
    }
    // Adds the key only when it is absent; a present key logs the error
    // "Dictionary key existed!, key: " + the key's text and keeps the old value.
    template <class Map, class K, class V>
    static Map& TryPut(Map& dictionary, K&& key, V&& value) {
        if (dictionary.find(key) != dictionary.end())
            LogUtils::LogError("Dictionary key existed!, key: " + Format::ToText(key));
        else
            dictionary.emplace(std::forward<K>(key), std::forward<V>(value));
        return dictionary;
    }
    // The key's value, else defaultValue. An absent dictionary (a null pointer) logs
    // "Calling dictionary.TryGet() but is null!" in the error colour and gives defaultValue.
    template <class MapLike, class K>
    static auto TryGet(const MapLike& dictionary, const K& key,
                       const typename list_detail::Container<MapLike>::mapped_type& defaultValue = {}) {
        using V = typename list_detail::Container<MapLike>::mapped_type;
        const auto* map = list_detail::address(dictionary);
        if (!map) {
            LogUtils::LogRed("Calling dictionary.TryGet() but is null!");
            return V(defaultValue);
        }
        const auto found = map->find(key);
        return found == map->end() ? V(defaultValue) : V(found->second);
    }
    // Calls entryAction with each key-value entry.
    template <class Map, class Action>
    static Map& ForEach(Map& dictionary, Action&& entryAction) {
        for (auto& entry : dictionary) entryAction(entry);
        return dictionary;
    }
    // A new list of convertFunc of each entry.
    template <class Map, class Convert>
    static auto ToCustomList(Map& dictionary, Convert&& convertFunc) {
        std::vector<std::decay_t<std::invoke_result_t<Convert&, decltype(*dictionary.begin())>>> out;
        ForEach(dictionary, [&](auto& entry) { out.push_back(convertFunc(entry)); });
        return out;
    }
};
