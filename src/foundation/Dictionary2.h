#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/CalculatingUtils.h"
#include "foundation/Format.h"
#include "foundation/LogUtils.h"
#include "platform/json/Json.h"

// The one-field record through which a single value becomes JSON text and back.
template <class T>
class TempDictionary2Wrapper {
public:
    T a{};

    TempDictionary2Wrapper() = default;
    explicit TempDictionary2Wrapper(T a) : a(std::move(a)) {}

    TILUNA_JSON_RECORD(TempDictionary2Wrapper, a)
};

// The texts of the keys and values that a Dictionary2 stores.
class Dictionary2Utils {
public:
    // The value's JSON form without its enclosing wrapper: a text as the body of its JSON string (the
    // quotes removed, escapes left as written), a flag as true or false, a number as the JSON writer
    // writes it, a record as its JSON object with every double quote replaced by
    // `replacementOfMiddleQuotes`.
    template <class A>
    static std::string ToJson(const A& data, std::string_view replacementOfMiddleQuotes) {
        std::string text = engine::json::ToText(TempDictionary2Wrapper<A>(data));
        // {"a": ... }
        text = text.substr(5, text.size() - 6);
        return ReplaceAll(text, "\"", IsText<A> ? std::string_view() : replacementOfMiddleQuotes);
    }

    // The value read back from such a text. A text that does not read as an A (not JSON, or a value of
    // another type) logs "parsing json error: " + ErrorText of the text as prepared for reading, and
    // throws engine::json::ParseError.
    template <class A>
    static A FromJson(std::string_view json, std::string_view replacementOfMiddleQuotes) {
        std::string text = Prepared<A>(json, replacementOfMiddleQuotes);
        try {
            return Read<A>(text);
        } catch (const engine::json::ParseError&) {
            LogUtils::Log("parsing json error: " + ErrorText(text));
            throw;
        }
    }

    // How a text that does not read is shown in a log line: a dictionary may hold receipts and ids, so
    // only its short hash and its length ("#1a2b3c4d (12 bytes)"), which tell entries apart.
    static std::string ErrorText(std::string_view text);

    // The same without the log line: none when the text does not read as an A.
    template <class A>
    static std::optional<A> TryFromJson(std::string_view json, std::string_view replacementOfMiddleQuotes) {
        try {
            return Read<A>(Prepared<A>(json, replacementOfMiddleQuotes));
        } catch (const engine::json::ParseError&) {
            return std::nullopt;
        }
    }

private:
    template <class A>
    static constexpr bool IsText = std::is_same_v<A, std::string>;

    // A text between double quotes; anything else with its quote replacements turned back.
    template <class A>
    static std::string Prepared(std::string_view json, std::string_view replacementOfMiddleQuotes) {
        if (IsText<A>) return "\"" + std::string(json) + "\"";
        return ReplaceAll(std::string(json), replacementOfMiddleQuotes, "\"");
    }
    template <class A>
    static A Read(const std::string& prepared) {
        return engine::json::FromText<TempDictionary2Wrapper<A>>("{\"a\":" + prepared + "}", {.strict = true})
            .a;
    }

    static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
};

// A dictionary saved as a list of texts, {"data":["key|value",...]}: each entry is the key's text, the
// separator "|" and the value's text (Dictionary2Utils). The lookup table is built from the list on the
// first use of any operation, and from then on every write updates both.
//
// Entries are split at every separator and only the first two pieces are read, so key and value texts
// must not contain "|". A text that holds a double quote does not come back unchanged.
//
// A list read from a file may hold a key twice; the later entry is the one lookups answer with, and
// Put rewrites that entry. An entry that cannot be read is logged and skipped (it stays in the list),
// and the entries after it still load.
template <class K, class V>
class Dictionary2 {
public:
    Dictionary2() = default;

    // Throws std::out_of_range for a key that is not there.
    V GetValue(const K& key) const {
        checkSyncDictionary();
        auto it = _dictionary.find(key);
        if (it == _dictionary.end())
            throw std::out_of_range("The given key '" + Format::ToText(key) +
                                    "' was not present in the dictionary.");
        return it->second;
    }
    bool ContainsKey(const K& key) const {
        checkSyncDictionary();
        return _dictionary.contains(key);
    }
    // Sets the value; an existing entry keeps its place in `data`, a new one is appended.
    Dictionary2& Put(const K& key, const V& value) {
        checkSyncDictionary();
        bool existed = _dictionary.contains(key);
        _dictionary.insert_or_assign(key, value);
        int32_t index = existed ? findIndexOnDataString(key) : -1;
        if (index >= 0) {
            std::string& entry = data[index];
            entry = entry.substr(0, entry.find(_middle)) + _middle + _vToString(value);
        } else {
            data.push_back(_kToString(key) + _middle + _vToString(value));
        }
        return *this;
    }
    // Removes the key and every stored entry of it; nothing when the key is absent.
    Dictionary2& RemoveKey(const K& key) {
        checkSyncDictionary();
        if (_dictionary.erase(key) == 0) return *this;
        for (int32_t index; (index = findIndexOnDataString(key)) >= 0;) data.erase(data.begin() + index);
        return *this;
    }
    Dictionary2& SetMiddleString(std::string middle) {
        _middle = std::move(middle);
        return *this;
    }
    Dictionary2& SetReplacementOfMiddleQuotes(std::string replacingOfMiddleQuote) {
        _replacingOfMiddleQuote = std::move(replacingOfMiddleQuote);
        return *this;
    }

private:
    // The pieces of an entry before the first and second separators; false when it has no separator.
    bool split(const std::string& entry, std::string& keyText, std::string& valueText) const {
        size_t first = entry.find(_middle);
        if (first == std::string::npos) return false;
        size_t start = first + _middle.size();
        keyText = entry.substr(0, first);
        valueText = entry.substr(start, entry.find(_middle, start) - start);
        return true;
    }

    void checkSyncDictionary() const {
        if (_synced) return;
        _synced = true;
        for (const std::string& entry : data) {
            std::string keyText;
            std::string valueText;
            if (!split(entry, keyText, valueText)) {
                LogUtils::Log("parsing json error: " + Dictionary2Utils::ErrorText(entry));
                continue;
            }
            try {
                K key = _stringToK(keyText);
                _dictionary.insert_or_assign(std::move(key), _stringToV(valueText));
            } catch (const engine::json::ParseError&) {
                // Logged by the reader; the entries after it still count.
            }
        }
    }

    // The last entry whose key reads back equal to `key` (the one the table answers with); -1 when none.
    int32_t findIndexOnDataString(const K& key) const {
        for (int32_t i = static_cast<int32_t>(data.size()) - 1; i >= 0; --i) {
            std::string keyText;
            std::string valueText;
            if (!split(data[i], keyText, valueText)) continue;
            // Entries that do not read were logged when the table was built.
            auto stored = Dictionary2Utils::TryFromJson<K>(keyText, _replacingOfMiddleQuote);
            if (stored && CalculatingUtils::equals(*stored, key)) return i;
        }
        return -1;
    }

    std::string _kToString(const K& key) const {
        return Dictionary2Utils::ToJson(key, _replacingOfMiddleQuote);
    }
    std::string _vToString(const V& value) const {
        return Dictionary2Utils::ToJson(value, _replacingOfMiddleQuote);
    }
    K _stringToK(const std::string& keyString) const {
        return Dictionary2Utils::FromJson<K>(keyString, _replacingOfMiddleQuote);
    }
    V _stringToV(const std::string& valueString) const {
        return Dictionary2Utils::FromJson<V>(valueString, _replacingOfMiddleQuote);
    }

    std::string _middle = "|";
    std::string _replacingOfMiddleQuote = "`";
    std::vector<std::string> data;  // the only saved field
    mutable std::map<K, V> _dictionary;
    mutable bool _synced = false;  // the table has been built from `data`

    TILUNA_JSON_RECORD(Dictionary2, data)
};
