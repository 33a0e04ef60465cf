#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/JsonRecord.h"

// Saved records as JSON text. A record lists its fields with the macros of JsonRecord.h; this header
// turns records, and the values they hold, into text and back.
//
// Writing is compact and deterministic: members in field order, no white space, a float in the shortest
// form that reads back to the same float (0.1f is written 0.1), a double likewise, non-finite numbers as
// null, invalid UTF-8 in a text replaced by U+FFFD. The same record always gives the same text.
//
// Reading constructs the value with its default constructor, then fills the keys present; keys the
// record does not have are ignored, keys it has and the text lacks keep their defaults. A value of the
// wrong type (a text where a number belongs, a number outside the field's range, null where no optional
// or pointer is declared) is not an error of the whole text: the field keeps its default, as a missing
// key would, and reading goes on; an element of a list keeps its place with the element's default, so
// parallel lists stay aligned. ReadOptions can make this strict, or list the places where it happened.
// Only text that is not JSON at all, or whose root value does not have the requested shape (a record
// needs an object), throws ParseError.
//
// Text from outside (files, the network) is read by Parse alone, which refuses more than the JSON
// library does: a number beyond a double's range, nesting deeper than kMaxDepth, a NUL byte anywhere,
// and anything but white space after the value. Its messages say where the text went wrong, never what
// it holds, as it may hold secrets.
//
// Supported values: bool, every integer type, float, double, std::string, enumerations (written as
// their number; read from the number, or from a name when EnumNames<E> is specialised), records,
// std::vector, std::optional (null when empty), std::map with text, integer or enumeration keys (a JSON
// object; other keys are written as their decimal text), std::shared_ptr and std::unique_ptr (null when
// empty), and Json itself (an untyped value, copied as it stands).
//
// Type names: with WriteOptions::typeNames, a polymorphic record reached through a pointer (or given as
// the root) whose run-time class differs from the declared one is written with a first member "$type"
// holding the name under which that class is registered in TypeTable<Declared>. With
// ReadOptions::typeNames, a "$type" member is honoured: the reader makes the named class, which must be
// registered under the declared class; an unknown name throws ParseError. Without the option "$type" is an
// ordinary unknown key. The table is closed: nothing outside it can be named by a text.

namespace engine::json {

using Json = nlohmann::ordered_json;

// The text is not JSON, its root value has the wrong shape, it names an unknown type, or (in strict
// reading) a value has the wrong type.
class ParseError : public std::runtime_error {
public:
    static constexpr size_t kNoOffset = static_cast<size_t>(-1);
    explicit ParseError(const std::string& message, size_t byte = kNoOffset)
        : std::runtime_error(message), byte_(byte) {}
    // The offset in the text where parsing stopped; kNoOffset when the error is not about one place.
    size_t byte() const { return byte_; }

private:
    size_t byte_;
};

// The deepest nesting of arrays and objects that Parse accepts (the outermost value is level 1).
inline constexpr int kMaxDepth = 512;

struct WriteOptions {
    bool typeNames = false;  // write "$type" where a run-time class differs from the declared one
};

struct ReadOptions {
    bool typeNames = false;  // honour "$type" members
    bool strict = false;     // a value of the wrong type throws ParseError instead of keeping the default
    // When set, lenient reading appends the path of every value it skipped ("a.b[2].c"; "" for the root).
    std::vector<std::string>* mismatches = nullptr;
};

// The member name of type names, as read and written.
inline constexpr std::string_view kTypeMember = "$type";

// Compact, deterministic text of a JSON value (see above).
std::string Dump(const Json& value);

// Appending text to `out` exactly as Dump writes the same JSON value, without building one: a text (or
// a key) with its quotes and escapes, a double, a float by its shortest form (as FloatValue gives it),
// an integer.
void AppendString(std::string& out, std::string_view text);
void AppendDouble(std::string& out, double value);
void AppendFloat(std::string& out, float value);
template <class T>
void AppendInteger(std::string& out, T value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, static_cast<size_t>(end - buffer));
}
// Parses JSON text (see above); comments are not allowed; a leading UTF-8 byte-order mark is skipped.
// Any failure throws ParseError. ParseAs gives the value as another nlohmann::basic_json
// (nlohmann::json or Json).
template <class J>
J ParseAs(std::string_view text);
Json Parse(std::string_view text);
// The JSON number of a float: the double nearest to the float's shortest decimal form, so that Dump
// writes that form. Non-finite floats give null.
Json FloatValue(float value);

// Where reading is in the text, and what to do with a value of the wrong type.
class ReadContext {
public:
    explicit ReadContext(const ReadOptions& options) : options_(options) {}
    const ReadOptions& Options() const { return options_; }

    // Reports that the value at the current path has the wrong type: throws ParseError when strict,
    // otherwise notes the path when asked to.
    void Mismatch();
    // The current path, as "a.b[2]".
    std::string Path() const;

    // Steps into a member or an element for the life of the scope.
    class Scope {
    public:
        Scope(ReadContext& context, std::string_view key);
        Scope(ReadContext& context, size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context_;
    };

private:
    struct Segment {
        std::string_view key;
        size_t index;
        bool isIndex;
    };
    ReadOptions options_;
    std::vector<Segment> path_;
};

// Names an enumeration's values for reading: specialise with a static member `values`, a range of
// {name, value} pairs. Writing still uses the number.
//     template <> struct engine::json::EnumNames<IAPType> {
//         static constexpr std::pair<std::string_view, IAPType> values[] = {
//             {"Consumable", IAPType::Consumable}, {"NonConsumable", IAPType::NonConsumable}};
//     };
template <class E>
struct EnumNames;

// The identity of a polymorphic record class, compared without typeid.
template <class T>
const void* TypeTag() {
    static const char tag = 0;
    return &tag;
}

// The closed table of classes that may stand, by name, where a `Base` is declared. Register every
// derived class (and `Base` itself, when a text may name it) once at start-up, on the main thread.
template <class Base>
class TypeTable {
public:
    struct Entry {
        std::string name;
        const void* tag;
        Base* (*make)();
    };

    // Registering the same class under the same name again changes nothing; a second name for a class,
    // or a second class for a name, throws std::logic_error.
    template <class Derived>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<Base, Derived>,
                      "a registered class must derive from the table's base");
        static_assert(std::has_virtual_destructor_v<Base>, "a polymorphic record needs a virtual destructor");
        const void* tag = TypeTag<Derived>();
        for (const Entry& e : Entries()) {
            if (e.tag == tag && e.name == name) return;
            if (e.tag == tag || e.name == name)
                throw std::logic_error("JSON type name \"" + name + "\" conflicts with \"" + e.name + "\"");
        }
        Entries().push_back({std::move(name), tag, []() -> Base* { return new Derived(); }});
    }
    static const Entry* ByName(std::string_view name) {
        for (const Entry& e : Entries())
            if (e.name == name) return &e;
        return nullptr;
    }
    static const Entry* ByTag(const void* tag) {
        for (const Entry& e : Entries())
            if (e.tag == tag) return &e;
        return nullptr;
    }

private:
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries;
        return entries;
    }
};

// How one C++ type is written and read. `Write` gives the JSON value; `Read` fills `out` and answers
// false, leaving `out` as it was, when the value has the wrong type; `WriteText`, where a codec has it,
// appends the text Dump would give for Write's value, in one pass (codecs without it are written
// through their JSON value). Specialise it for a type of one's own that is not a record.
template <class T, class Enable = void>
struct Codec {
    static_assert(sizeof(T) == 0,
                  "this type has no JSON form: list it with TILUNA_JSON_RECORD or specialise Codec");
};

// Reaches the members that the record macros declare, which may be private.
struct Access {
    template <class T>
    static constexpr bool IsRecord = requires {
        T::JsonRecordName;
    };
    template <class T>
    static constexpr bool IsPolymorphic = requires(const T& t) {
        t.JsonTypeTag();
    };

    template <class T>
    static constexpr std::string_view RecordName() {
        return T::JsonRecordName;
    }

    template <class T, class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        using Target = std::conditional_t<std::is_const_v<Self>, const T, T>;
        T::JsonFields(static_cast<Target&>(self), visit);
    }

    // Appends the fields of `self`, as T lists them, to the object `out`.
    template <class T>
    static void WriteFields(const T& self, Json& out, const WriteOptions& options) {
        auto visit = [&](std::string_view key, const auto& field) {
            out[std::string(key)] = Codec<std::decay_t<decltype(field)>>::Write(field, options);
        };
        Fields<T>(self, visit);
    }

    // Appends the fields of `self` as members of an object's text, a comma before each but the first
    // one written (`first` tells, and is updated). False, writing nothing, when two fields have one key,
    // or (after a type name) a field has the type name's key: the JSON value keeps one member for
    // a key, where the text would have two.
    template <class T>
    static bool WriteFieldsText(const T& self, std::string& out, bool& first, const WriteOptions& options) {
        static const KeySet keys = KeysOf<T>(self);
        if (keys.repeated || (!first && keys.typeMember)) return false;
        auto visit = [&](std::string_view key, const auto& field) {
            if (keys.plain) {
                // Keys that need no escaping go in as they are, with the quotes and separators around.
                out.append(first ? "\"" : ",\"", first ? 1 : 2).append(key).append("\":", 2);
            } else {
                if (!first) out += ',';
                AppendString(out, key);
                out += ':';
            }
            first = false;
            WriteText(field, out, options);
        };
        Fields<T>(self, visit);
        return true;
    }

    // Appends the text of a value of a codec, through its JSON value when the codec cannot write text.
    template <class V>
    static void WriteText(const V& value, std::string& out, const WriteOptions& options) {
        if constexpr (requires { Codec<V>::WriteText(value, out, options); }) {
            Codec<V>::WriteText(value, out, options);
        } else {
            out += Dump(Codec<V>::Write(value, options));
        }
    }

    // Fills the fields of `self` from the keys present in the object `in`.
    template <class T>
    static void ReadFields(T& self, const Json& in, ReadContext& context) {
        auto visit = [&](std::string_view key, auto& field) {
            auto it = in.find(key);
            if (it == in.end()) return;
            ReadContext::Scope scope(context, key);
            if (!Codec<std::decay_t<decltype(field)>>::Read(*it, field, context)) context.Mismatch();
        };
        Fields<T>(self, visit);
    }

    // Polymorphic records, through their virtual hooks.
    template <class T>
    static const void* RuntimeTag(const T& self) {
        return self.JsonTypeTag();
    }
    template <class T>
    static std::string_view RuntimeName(const T& self) {
        return self.JsonRuntimeName();
    }
    template <class T>
    static void WriteRuntimeFields(const T& self, Json& out, const WriteOptions& options) {
        self.JsonWriteFields(out, options);
    }
    template <class T>
    static void ReadRuntimeFields(T& self, const Json& in, ReadContext& context) {
        self.JsonReadFields(in, context);
    }
    template <class T>
    static bool WriteRuntimeFieldsText(const T& self, std::string& out, bool& first,
                                       const WriteOptions& options) {
        return self.JsonWriteFieldsText(out, first, options);
    }

private:
    struct KeySet {
        bool repeated = false;    // two fields have one key
        bool typeMember = false;  // a field has the key of type names
        bool plain = true;        // no key needs escaping: printable ASCII without '"' or '\\'
    };
    // The keys a record type lists, found once from any value of it.
    template <class T>
    static KeySet KeysOf(const T& self) {
        std::vector<std::string> keys;
        auto visit = [&](std::string_view key, const auto&) { keys.emplace_back(key); };
        Fields<T>(self, visit);
        KeySet set;
        set.typeMember = std::find(keys.begin(), keys.end(), kTypeMember) != keys.end();
        for (const std::string& key : keys) {
            for (const char c : key) set.plain = set.plain && c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
        }
        std::sort(keys.begin(), keys.end());
        set.repeated = std::adjacent_find(keys.begin(), keys.end()) != keys.end();
        return set;
    }
};

// The name a record was declared with.
template <class T>
constexpr std::string_view RecordName() {
    return Access::RecordName<T>();
}

// Writes `value`, declared as a T, with its run-time class's fields and, when asked and it differs, the
// "$type" member naming that class.
// The "$type" name WriteDeclared gives `value` (declared as a polymorphic T), or null when it gives none.
template <class T>
const std::string* DeclaredTypeName(const T& value, const WriteOptions& options) {
    const void* tag = Access::RuntimeTag(value);
    if (!options.typeNames || tag == TypeTag<T>()) return nullptr;
    const auto* entry = TypeTable<T>::ByTag(tag);
    if (!entry)
        throw std::logic_error("JSON type " + std::string(Access::RuntimeName(value)) +
                               " is not registered under " + std::string(RecordName<T>()));
    return &entry->name;
}

template <class T>
Json WriteDeclared(const T& value, const WriteOptions& options) {
    if constexpr (Access::IsPolymorphic<T>) {
        Json out = Json::object();
        if (const std::string* name = DeclaredTypeName(value, options)) out[std::string(kTypeMember)] = *name;
        Access::WriteRuntimeFields(value, out, options);
        return out;
    } else {
        return Codec<T>::Write(value, options);
    }
}

// Appends the text WriteDeclared's value would give (see WriteDeclared), in one pass.
template <class T>
void WriteDeclaredText(const T& value, std::string& out, const WriteOptions& options) {
    if constexpr (Access::IsPolymorphic<T>) {
        const size_t start = out.size();
        out += '{';
        bool first = true;
        if (const std::string* name = DeclaredTypeName(value, options)) {
            AppendString(out, kTypeMember);
            out += ':';
            AppendString(out, *name);
            first = false;
        }
        if (!Access::WriteRuntimeFieldsText(value, out, first, options)) {
            out.resize(start);
            out += Dump(WriteDeclared(value, options));
            return;
        }
        out += '}';
    } else {
        Access::WriteText(value, out, options);
    }
}

// A new T read from an object, of the class its "$type" names when type names are honoured.
template <class T>
T* MakeDeclared(const Json& in, ReadContext& context) {
    if (context.Options().typeNames) {
        auto it = in.find(kTypeMember);
        if (it != in.end() && it->is_string()) {
            const auto& name = it->template get_ref<const std::string&>();
            const auto* entry = TypeTable<T>::ByName(name);
            if (!entry)
                throw ParseError("Unknown JSON type name \"" + name + "\" for " +
                                 std::string(RecordName<T>()) + " at " + context.Path());
            return entry->make();
        }
    }
    if constexpr (std::is_abstract_v<T>) {
        throw ParseError("No JSON type name for the abstract " + std::string(RecordName<T>()) + " at " +
                         context.Path());
    } else {
        return new T();
    }
}

template <class T>
struct Codec<T, std::enable_if_t<Access::IsRecord<T>>> {
    static Json Write(const T& value, const WriteOptions& options) {
        Json out = Json::object();
        Access::WriteFields(value, out, options);
        return out;
    }
    static void WriteText(const T& value, std::string& out, const WriteOptions& options) {
        const size_t start = out.size();
        out += '{';
        bool first = true;
        if (!Access::WriteFieldsText(value, out, first, options)) {
            out.resize(start);
            out += Dump(Write(value, options));
            return;
        }
        out += '}';
    }
    static bool Read(const Json& in, T& out, ReadContext& context) {
        if (!in.is_object()) return false;
        Access::ReadFields(out, in, context);
        return true;
    }
};

template <>
struct Codec<bool> {
    static Json Write(bool value, const WriteOptions&) { return value; }
    static void WriteText(bool value, std::string& out, const WriteOptions&) {
        out += value ? "true" : "false";
    }
    static bool Read(const Json& in, bool& out, ReadContext&) {
        if (!in.is_boolean()) return false;
        out = in.get<bool>();
        return true;
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json Write(T value, const WriteOptions&) { return value; }
    static void WriteText(T value, std::string& out, const WriteOptions&) {
        if constexpr (std::is_signed_v<T>) {
            AppendInteger(out, static_cast<int64_t>(value));
        } else {
            AppendInteger(out, static_cast<uint64_t>(value));
        }
    }
    // Whole numbers in T's range; a float with no fraction (3.0) counts as whole.
    static bool Read(const Json& in, T& out, ReadContext&) {
        if (in.is_number_unsigned()) {
            auto v = in.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (in.is_number_integer()) {
            auto v = in.get<int64_t>();
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (in.is_number_float()) {
            double v = in.get<double>();
            // The bounds are powers of two or one less, so the comparisons below are exact enough.
            if (!std::isfinite(v) || v != std::trunc(v)) return false;
            if (v < static_cast<double>(std::numeric_limits<T>::min()) ||
                v >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
                return false;
            out = static_cast<T>(v);
            return true;
        }
        return false;
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json Write(T value, const WriteOptions&) {
        if constexpr (std::is_same_v<T, float>) {
            return FloatValue(value);
        } else {
            if (!std::isfinite(value)) return nullptr;
            return static_cast<double>(value);
        }
    }
    static void WriteText(T value, std::string& out, const WriteOptions&) {
        if constexpr (std::is_same_v<T, float>) {
            AppendFloat(out, value);
        } else {
            AppendDouble(out, static_cast<double>(value));
        }
    }
    // A number beyond T's range (1e300 for a float) has the wrong type.
    static bool Read(const Json& in, T& out, ReadContext&) {
        if (!in.is_number()) return false;
        double v = in.get<double>();
        if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
};

template <>
struct Codec<std::string> {
    static Json Write(const std::string& value, const WriteOptions&) { return value; }
    static void WriteText(const std::string& value, std::string& out, const WriteOptions&) {
        AppendString(out, value);
    }
    static bool Read(const Json& in, std::string& out, ReadContext&) {
        if (!in.is_string()) return false;
        out = in.get_ref<const std::string&>();
        return true;
    }
};

template <>
struct Codec<Json> {
    static Json Write(const Json& value, const WriteOptions&) { return value; }
    static void WriteText(const Json& value, std::string& out, const WriteOptions&) { out += Dump(value); }
    static bool Read(const Json& in, Json& out, ReadContext&) {
        out = in;
        return true;
    }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Number = std::underlying_type_t<E>;
    static Json Write(E value, const WriteOptions& options) {
        return Codec<Number>::Write(static_cast<Number>(value), options);
    }
    static void WriteText(E value, std::string& out, const WriteOptions& options) {
        Codec<Number>::WriteText(static_cast<Number>(value), out, options);
    }
    static bool Read(const Json& in, E& out, ReadContext& context) {
        if constexpr (requires { EnumNames<E>::values; }) {
            if (in.is_string()) {
                for (const auto& [name, value] : EnumNames<E>::values) {
                    if (name == in.get_ref<const std::string&>()) {
                        out = value;
                        return true;
                    }
                }
                return false;
            }
        }
        Number n{};
        if (!Codec<Number>::Read(in, n, context)) return false;
        out = static_cast<E>(n);
        return true;
    }
};

template <class T, class A>
struct Codec<std::vector<T, A>> {
    static Json Write(const std::vector<T, A>& list, const WriteOptions& options) {
        Json out = Json::array();
        for (const auto& element : list) out.push_back(WriteElement(element, options));
        return out;
    }
    static void WriteText(const std::vector<T, A>& list, std::string& out, const WriteOptions& options) {
        out += '[';
        bool first = true;
        for (const auto& element : list) {
            if (!first) out += ',';
            first = false;
            Access::WriteText(static_cast<const T&>(element), out, options);
        }
        out += ']';
    }
    static bool Read(const Json& in, std::vector<T, A>& out, ReadContext& context) {
        if (!in.is_array()) return false;
        std::vector<T, A> list;
        list.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            ReadContext::Scope scope(context, i);
            T element{};
            if (!Codec<T>::Read(in[i], element, context)) context.Mismatch();
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    }

private:
    // std::vector<bool> hands out proxies.
    template <class E>
    static Json WriteElement(const E& element, const WriteOptions& options) {
        return Codec<T>::Write(static_cast<const T&>(element), options);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static Json Write(const std::optional<T>& value, const WriteOptions& options) {
        if (!value) return nullptr;
        return Codec<T>::Write(*value, options);
    }
    static void WriteText(const std::optional<T>& value, std::string& out, const WriteOptions& options) {
        if (!value) {
            out += "null";
            return;
        }
        Access::WriteText(*value, out, options);
    }
    static bool Read(const Json& in, std::optional<T>& out, ReadContext& context) {
        if (in.is_null()) {
            out.reset();
            return true;
        }
        T value{};
        if (!Codec<T>::Read(in, value, context)) return false;
        out = std::move(value);
        return true;
    }
};

// Keys of JSON objects for std::map.
template <class K>
struct MapKey;

template <>
struct MapKey<std::string> {
    static std::string ToText(const std::string& key) { return key; }
    static bool FromText(const std::string& text, std::string& key) {
        key = text;
        return true;
    }
};

// Integer and enumeration keys are written as decimal text.
template <class K>
requires(std::is_integral_v<K> && !std::is_same_v<K, bool>) || std::is_enum_v<K> struct MapKey<K> {
    static std::string ToText(K key) {
        if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<std::underlying_type_t<K>>(key));
        } else {
            return std::to_string(key);
        }
    }
    static bool FromText(const std::string& text, K& key) {
        if constexpr (std::is_enum_v<K>) {
            std::underlying_type_t<K> number{};
            if (!MapKey<std::underlying_type_t<K>>::FromText(text, number)) return false;
            key = static_cast<K>(number);
            return true;
        } else {
            const char* end = text.data() + text.size();
            auto [stop, error] = std::from_chars(text.data(), end, key);
            return error == std::errc() && stop == end;
        }
    }
};

template <class K, class V, class C, class A>
struct Codec<std::map<K, V, C, A>> {
    static Json Write(const std::map<K, V, C, A>& map, const WriteOptions& options) {
        Json out = Json::object();
        for (const auto& [key, value] : map) out[MapKey<K>::ToText(key)] = Codec<V>::Write(value, options);
        return out;
    }
    // Distinct keys have distinct texts, so every entry is a member of its own.
    static void WriteText(const std::map<K, V, C, A>& map, std::string& out, const WriteOptions& options) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : map) {
            if (!first) out += ',';
            first = false;
            AppendString(out, MapKey<K>::ToText(key));
            out += ':';
            Access::WriteText(value, out, options);
        }
        out += '}';
    }
    // An entry whose key cannot be read is skipped (and reported like a value of the wrong type).
    static bool Read(const Json& in, std::map<K, V, C, A>& out, ReadContext& context) {
        if (!in.is_object()) return false;
        std::map<K, V, C, A> map;
        for (const auto& [text, element] : in.items()) {
            ReadContext::Scope scope(context, text);
            K key{};
            if (!MapKey<K>::FromText(text, key)) {
                context.Mismatch();
                continue;
            }
            V value{};
            if (!Codec<V>::Read(element, value, context)) context.Mismatch();
            map.insert_or_assign(std::move(key), std::move(value));
        }
        out = std::move(map);
        return true;
    }
};

// Shared and unique pointers: null when empty; a polymorphic record with its run-time class.
template <class T, class Pointer>
struct PointerCodec {
    static Json Write(const Pointer& pointer, const WriteOptions& options) {
        if (!pointer) return nullptr;
        return WriteDeclared<T>(*pointer, options);
    }
    static void WriteText(const Pointer& pointer, std::string& out, const WriteOptions& options) {
        if (!pointer) {
            out += "null";
            return;
        }
        WriteDeclaredText<T>(*pointer, out, options);
    }
    static bool Read(const Json& in, Pointer& out, ReadContext& context) {
        if (in.is_null()) {
            out = nullptr;
            return true;
        }
        if constexpr (Access::IsPolymorphic<T>) {
            if (!in.is_object()) return false;
            Pointer made(MakeDeclared<T>(in, context));
            Access::ReadRuntimeFields(*made, in, context);
            out = std::move(made);
            return true;
        } else {
            auto value = std::make_unique<T>();
            if (!Codec<T>::Read(in, *value, context)) return false;
            out = std::move(value);
            return true;
        }
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> : PointerCodec<T, std::shared_ptr<T>> {};
template <class T>
struct Codec<std::unique_ptr<T>> : PointerCodec<T, std::unique_ptr<T>> {};

// The JSON value of `value` declared as a T (a polymorphic record is written with its run-time fields).
template <class T>
Json ToValue(const T& value, const WriteOptions& options = {}) {
    return WriteDeclared<T>(value, options);
}

// The compact text of `value` declared as a T: Dump(ToValue(value)), written in one pass.
template <class T>
std::string ToText(const T& value, const WriteOptions& options = {}) {
    std::string out;
    WriteDeclaredText<T>(value, out, options);
    return out;
}

// Appends ToText's text to `out` (which may have room reserved for it).
template <class T>
void AppendText(const T& value, std::string& out, const WriteOptions& options = {}) {
    WriteDeclaredText<T>(value, out, options);
}

// Fills `out` from `in`; the root value must have T's shape (ParseError otherwise).
template <class T>
void ReadValue(const Json& in, T& out, const ReadOptions& options = {}) {
    ReadContext context(options);
    if (!Codec<T>::Read(in, out, context))
        throw ParseError("JSON root value is not " +
                         std::string(Access::IsRecord<T> ? "an object" : "of the expected type"));
}

// A new T from a JSON value.
template <class T>
T FromValue(const Json& in, const ReadOptions& options = {}) {
    T value{};
    ReadValue(in, value, options);
    return value;
}

// A new T from JSON text. Throws ParseError (see above).
template <class T>
T FromText(std::string_view text, const ReadOptions& options = {}) {
    return FromValue<T>(Parse(text), options);
}

}  // namespace engine::json
