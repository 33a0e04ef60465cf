/*
 * Keeps typed preference values in one in-memory map and moves them to and from a JSON file. Every
 * read or change of a value goes through store(), which loads the file on first use or when the
 * path changes, so callers need no set-up call. Setters and deletes only mark the store changed;
 * Save writes the whole map and clears that mark. A load that fails sets the file aside and still
 * leaves an empty, usable store.
 */
#include "platform/engine/Prefs.h"

#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <variant>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;
// Indexed by Value::index(), so the order must match the variant's alternatives.
constexpr const char* kTypeKeys[] = {"int", "float", "string"};

struct Store {
    std::string loadedFrom;  // the file the values came from; empty before the first load
    std::map<std::string, Value, std::less<>> values;
    bool changed = false;
};

using Json = nlohmann::json;

// Stored as {"int": {key: n}, "float": {key: x}, "string": {key: text}}; a missing section holds
// nothing. Throws, with a message that quotes nothing of the file, when it is not that.
std::map<std::string, Value, std::less<>> readValues(const std::string& text) {
    const Json json = json::ParseAs<Json>(text);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    std::map<std::string, Value, std::less<>> values;
    // Sections are read in the order int, float, string, so a key present in two of them ends up
    // with the later one's value. The entry is created before its value is checked, but a failure
    // throws and drops the whole map.
    const auto section = [&](const char* name, auto read) {
        const auto found = json.find(name);
        if (found == json.end()) return;
        if (!found->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
        for (const auto& [key, v] : found->items()) {
            if (!read(v, values[key]))
                throw std::runtime_error(std::string("a value of \"") + name + "\" has the wrong type");
        }
    };
    section("int", [](const Json& v, Value& out) {
        // Unsigned numbers are compared as uint64_t so that a huge one cannot wrap into range:
        // 3000000000 exceeds INT32_MAX and is refused, -5 takes the signed branch, and 1.5 fits
        // neither.
        const bool fits = v.is_number_unsigned()
                              ? v.get<uint64_t>() <= INT32_MAX
                              : v.is_number_integer() && std::in_range<int32_t>(v.get<int64_t>());
        if (fits) out = v.get<int32_t>();
        return fits;
    });
    section("float", [](const Json& v, Value& out) {
        // Whole numbers pass too, so a 2 in this section loads as 2.0.
        if (!v.is_number()) return false;
        out = v.get<float>();
        return true;
    });
    section("string", [](const Json& v, Value& out) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    });
    return values;
}

Store& store() {
    Store& st = EngineContext::Store<Store>();
    const std::string path = Prefs::FilePath();
    if (st.loadedFrom == path) return st;
    st = Store{};
    // Set before reading, so a failed load is not repeated on the next access.
    st.loadedFrom = path;
    Files::RemoveStaleTemporaries(path);
    if (!Files::Exists(path) && !Files::IsInTheWay(path)) return st;
    try {
        // A folder in its place would make every save fail: it goes aside like a damaged file.
        if (Files::IsInTheWay(path)) throw IOError("a folder or another kind of entry stands in its place");
        // The map is assigned only once the whole text has been read, so one bad entry leaves the
        // store empty rather than half filled.
        st.values = readValues(Files::ReadAllText(path));
    } catch (const std::exception& e) {
        // Kept beside, not overwritten by the next save: it may hold purchases' receipts.
        std::string where;
        try {
            where = "kept as " + Files::MoveAside(path);
        } catch (const IOError& moveError) {
            where = std::string("it could not be moved aside: ") + moveError.what();
        }
        Log::Error("[Prefs] Starting empty without " + path + " (" + e.what() + "); " + where);
    }
    return st;
}

// T selects the stored alternative as well as the result type: an int 3 asked for as a float
// yields the fallback, with no conversion.
template <class T>
T get(std::string_view key, T fallback) {
    const auto& values = store().values;
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

void set(std::string_view key, Value value) {
    auto& st = store();
    auto it = st.values.find(key);
    // Variants holding different types are unequal, so int 1 over float 1.0 still counts as a
    // change, while an identical value causes no later write.
    if (it != st.values.end() && it->second == value) return;
    st.values.insert_or_assign(std::string(key), std::move(value));
    st.changed = true;
}

}  // namespace

int32_t Prefs::GetInt(std::string_view key, int32_t fallback) {
    return get(key, fallback);
}
void Prefs::SetInt(std::string_view key, int32_t value) {
    set(key, value);
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    return get(key, fallback);
}
void Prefs::SetFloat(std::string_view key, float value) {
    set(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return get(key, std::string(fallback));
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
    return store().values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    auto& st = store();
    auto it = st.values.find(key);
    if (it == st.values.end()) return;
    st.values.erase(it);
    st.changed = true;
}

void Prefs::DeleteAll() {
    auto& st = store();
    if (st.values.empty()) return;
    st.values.clear();
    st.changed = true;
}

void Prefs::Save() {
    auto& st = store();
    nlohmann::ordered_json json;
    // Creating the sections up front makes an empty store write three empty objects.
    for (const char* type : kTypeKeys) json[type] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : st.values)
        json[kTypeKeys[value.index()]][key] =
            std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    try {
        Files::WriteAllText(st.loadedFrom, json.dump());
        // Reached only when both dump and the write succeed; otherwise a mark already set stays,
        // and SaveIfChanged tries again.
        st.changed = false;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Prefs] Cannot save: ") + e.what());
    }
}

void Prefs::SaveIfChanged() {
    if (store().changed) Save();
}

std::string Prefs::FilePath() {
    return Files::Combine(Files::persistentDataPath(), "prefs.json");
}

}  // namespace engine
