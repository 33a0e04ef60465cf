#include "platform/engine/Prefs.h"

#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;
constexpr const char* kTypeKeys[] = {"int", "float", "string"};

struct Store {
    std::string loadedFrom;  // the file the values came from; empty before the first load
    std::map<std::string, Value, std::less<>> values;
    bool changed = false;
};

Store& store() {
    static Store s;
    Store& st = s;
    const std::string path = Prefs::FilePath();
    if (st.loadedFrom == path) return st;
    st = Store{};
    st.loadedFrom = path;
    if (!Files::Exists(path)) return st;
    try {
        // Stored as {"int": {key: n}, "float": {key: x}, "string": {key: text}}.
        const auto json = nlohmann::json::parse(Files::ReadAllText(path));
        for (const auto& [key, v] : json.at("int").items()) st.values[key] = v.get<int32_t>();
        for (const auto& [key, v] : json.at("float").items()) st.values[key] = v.get<float>();
        for (const auto& [key, v] : json.at("string").items()) st.values[key] = v.get<std::string>();
    } catch (const std::exception& e) {
        Log::Error("[Prefs] Cannot read \"" + path + "\", starting empty: " + e.what());
        st.values.clear();
    }
    return st;
}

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
    for (const char* type : kTypeKeys) json[type] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : st.values)
        json[kTypeKeys[value.index()]][key] =
            std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    try {
        Files::WriteAllText(st.loadedFrom, json.dump());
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
