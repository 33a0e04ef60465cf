#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace engine {

using Json = nlohmann::ordered_json;

// A stored object tree, loaded from resources/templates/<path>.json, that Scene::Instantiate builds.
// One node:
//   {
//     "name": "Button",                  object name (default: the file's last path part for a root)
//     "active": true,                    default true
//     "tag": "Untagged", "layer": 0,
//     "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "anchoredPosition": [x, y],
//               "sizeDelta": [w, h], "offsetMin": [x, y], "offsetMax": [x, y], "z": 0,
//               "rotation": degrees about z or [x, y, z], "scale": s or [x, y] or [x, y, z] },
//     or "transform": { "position": [x, y, z], "rotation": ..., "scale": ... },
//     "components": [ { "type": "Image", "enabled": true, <settings read by Image::Configure> } ],
//     "children": [ <nodes> ],
//     "template": "SubViews/Coin"        a nested template: its tree is built here; this node's name,
//                                        active, tag, layer, rect/transform replace the nested root's,
//                                        and its components and children are added to it
//   }
// A setting "@a/b" names the object at that path under the root of the file it is written in ("@" is
// the root itself); see TemplateProps::ReadRef.
class Template final : public Asset {
    ENGINE_TYPE_NAME(Template)

public:
    Template(std::string path, Json root) : Asset(std::move(path)), root_(std::move(root)) {}

    const Json& root() const { return root_; }
    // The file name used in error lines: "templates/<path>.json".
    std::string file() const { return "templates/" + path() + ".json"; }
    // Builds the template under an inactive holder (so no Awake runs), frees it again, and returns every
    // error line the build would log: unknown component types, unknown or mistyped settings and keys,
    // unresolved references, missing nested templates.
    std::vector<std::string> Validate() const;

    // The settings (the whole component entry) of the first component declared on the root object
    // whose class is T or derives from it; null when there is none. For looking at a template before
    // building it (which screen class it carries, a flag of its settings). A root that is itself a
    // nested template is followed.
    template <class T>
    const Json* FindRootComponent() const {
        return findRootComponent([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

private:
    const Json* findRootComponent(const std::function<bool(const Component&)>& matches) const;

    Json root_;
};

// What a component was configured with: its template node, the file it came from, and the objects its
// "@" references named, kept so that copies can configure themselves the same way.
struct ComponentSettings {
    std::shared_ptr<const Json> node;
    std::string file;
    // Reference text ("@a/b") to the object it named.
    std::map<std::string, Ref<SceneObject>, std::less<>> targets;
};

namespace detail {
// Converters from a setting's JSON to the supported value types; false when the JSON has another type.
bool FromJson(const Json& j, bool& out);
bool FromJson(const Json& j, int32_t& out);
bool FromJson(const Json& j, int64_t& out);
bool FromJson(const Json& j, float& out);
bool FromJson(const Json& j, double& out);
bool FromJson(const Json& j, std::string& out);
// [x, y]
bool FromJson(const Json& j, Vector2& out);
// [x, y] or [x, y, z]
bool FromJson(const Json& j, Vector3& out);
// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] (channels 0..1)
bool FromJson(const Json& j, Color& out);
template <class T>
bool FromJson(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> values(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        if (!FromJson(j[i], values[i])) return false;
    }
    out = std::move(values);
    return true;
}
}  // namespace detail

// One component's settings as Configure reads them. Every key read counts as known; after Configure
// the engine reports each key that was never read as an unknown setting. Errors (unknown or mistyped
// settings, unresolved references) are logged as "[Template] <file>: <object path> <Type>.<key>: ...".
class TemplateProps {
public:
    // Resolves "@a/b" to an object; on failure returns null and sets `error`.
    using Resolver = std::function<SceneObject*(std::string_view reference, std::string& error)>;
    using ErrorSink = std::function<void(std::string_view key, std::string_view message)>;

    TemplateProps(const Json& settings, Resolver resolver, ErrorSink errors);

    bool Has(std::string_view key) const;
    // Sets `out` and returns true when the key is present with a value of the right type; a mistyped
    // value is an error and leaves `out` alone. Types: bool, int32_t, int64_t, float, double,
    // std::string, Vector2, Vector3, Color and std::vector of them.
    template <class T>
    bool Read(std::string_view key, T& out) const {
        const Json* j = find(key);
        if (!j) return false;
        if (detail::FromJson(*j, out)) return true;
        Error(key, "expected " + std::string(typeLabel<T>()) + ", got " + j->dump());
        return false;
    }
    // The value, or `fallback` when absent or mistyped.
    template <class T>
    T Get(std::string_view key, T fallback) const {
        Read(key, fallback);
        return fallback;
    }
    // A name from a fixed list (an enumeration written as text): "fillMethod": "Radial360".
    template <class E>
    bool ReadEnum(std::string_view key, E& out,
                  std::span<const std::pair<std::string_view, std::type_identity_t<E>>> names) const {
        const Json* j = find(key);
        if (!j) return false;
        if (j->is_string()) {
            for (const auto& [name, value] : names) {
                if (j->get_ref<const std::string&>() == name) {
                    out = value;
                    return true;
                }
            }
        }
        std::string expected;
        for (const auto& [name, value] : names)
            expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        Error(key, "expected one of " + expected + ", got " + j->dump());
        return false;
    }
    template <class E>
    bool ReadEnum(std::string_view key, E& out,
                  std::initializer_list<std::pair<std::string_view, E>> names) const {
        return ReadEnum(key, out,
                        std::span<const std::pair<std::string_view, E>>(names.begin(), names.size()));
    }
    // A reference: "@a/b" (or "@" for the root), or null for none. For a SceneObject field the object
    // itself; for a component field the first component of that type on it (an error when it has none).
    template <class T>
    bool ReadRef(std::string_view key, Ref<T>& out) const {
        const Json* j = find(key);
        if (!j) return false;
        if (j->is_null()) {
            out.Reset();
            return true;
        }
        return resolveOne<T>(key, *j, out);
    }
    // An array of references.
    template <class T>
    bool ReadRefs(std::string_view key, std::vector<Ref<T>>& out) const {
        const Json* j = find(key);
        if (!j) return false;
        if (!j->is_array()) {
            Error(key, "expected an array of references, got " + j->dump());
            return false;
        }
        std::vector<Ref<T>> refs(j->size());
        for (size_t i = 0; i < j->size(); ++i) {
            if (!(*j)[i].is_null() && !resolveOne<T>(key, (*j)[i], refs[i])) return false;
        }
        out = std::move(refs);
        return true;
    }
    // The raw JSON of a setting that needs its own reading (nested records, tables); null when absent.
    const Json* Raw(std::string_view key) const { return find(key); }
    // A record nested in a setting (an element of an array of records), read with the same reference
    // resolution and error reporting; `record` must outlive the result. The caller reports its unread
    // keys (UnreadKeys) under its own setting's key.
    TemplateProps Nested(const Json& record) const { return TemplateProps(record, resolver_, errors_); }
    // Reports a bad value of a setting that was read.
    void Error(std::string_view key, std::string_view message) const;
    // The settings of a record nested in this one (an object setting, an element of an array setting),
    // read the same way: its references resolve in the same tree, and its errors name `path` before
    // the key ("setting.transitions[1].enterEase"). `record` must outlive the result.
    TemplateProps Nested(const Json& record, std::string path) const;
    // Reports every key of this record that was never read as an unknown setting. The engine does it
    // for a component's own settings; a reader of nested records does it for each of them.
    void ReportUnreadKeys() const;
    // Keys present but never read (the engine's reserved "type" and "enabled" excepted).
    std::vector<std::string> UnreadKeys() const;

private:
    const Json* find(std::string_view key) const;
    SceneObject* resolve(std::string_view key, const Json& j) const;
    template <class T>
    bool resolveOne(std::string_view key, const Json& j, Ref<T>& out) const {
        SceneObject* object = resolve(key, j);
        if (!object) return false;
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = object;
        } else {
            T* component = object->GetComponent<T>();
            if (!component) {
                Error(key, "no " + std::string(T::kTypeName) + " on " + j.get<std::string>());
                return false;
            }
            out = component;
        }
        return true;
    }
    template <class T>
    static constexpr std::string_view typeLabel() {
        if constexpr (std::is_same_v<T, bool>) return "a boolean";
        if constexpr (std::is_integral_v<T>) return "an integer";
        if constexpr (std::is_floating_point_v<T>) return "a number";
        if constexpr (std::is_same_v<T, std::string>) return "a string";
        if constexpr (std::is_same_v<T, Vector2>) return "[x, y]";
        if constexpr (std::is_same_v<T, Vector3>) return "[x, y] or [x, y, z]";
        if constexpr (std::is_same_v<T, Color>) return "a colour";
        return "an array";
    }

    const Json& settings_;
    Resolver resolver_;
    ErrorSink errors_;
    mutable std::set<std::string, std::less<>> read_;
};

// Maps objects and components of an original tree to their copies during Instantiate(object).
class CopyContext {
public:
    // The copy of an object or component inside the copied tree; anything outside it maps to itself.
    template <class T>
    Ref<T> Map(const Ref<T>& ref) const {
        T* original = ref.Get();
        if (!original) return ref;
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            const auto it = objects.find(original);
            return it == objects.end() ? ref : Ref<T>(static_cast<T*>(it->second));
        } else {
            const auto it = components.find(original);
            return it == components.end() ? ref : Ref<T>(static_cast<T*>(it->second));
        }
    }

    std::map<const SceneObject*, SceneObject*> objects;
    std::map<const Component*, Component*> components;
};

}  // namespace engine
