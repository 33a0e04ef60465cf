#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/TemplateReading.h"

// One list of a component's fields, from which both reading a template (Configure) and copying a live
// object (CopyFrom) are derived. Write it last in the class body, naming the class and its base (which
// may be a template with several arguments):
//
//     class Gauge : public engine::Component {
//         ENGINE_TYPE_NAME(Gauge)
//     public:
//         enum class Style { Bar, Ring };
//         ...
//     private:
//         static constexpr std::pair<std::string_view, Style> kStyleNames[] = {
//             {"Bar", Style::Bar}, {"Ring", Style::Ring}};
//
//         float value_ = 0;
//         Style style_ = Style::Bar;
//         engine::Ref<engine::Image> fill_;
//         std::shared_ptr<engine::Sprite> icon_;
//         bool dirty_ = true;
//
//         ENGINE_COMPONENT_FIELDS(Gauge, engine::Component) {
//             ENGINE_FIELD(value_, "value", engine::field::Adjust(&engine::Clamp01));
//             ENGINE_FIELD(style_, "style", engine::field::Names(kStyleNames));
//             ENGINE_FIELD(fill_, "fill");                                  // "@path" in templates
//             ENGINE_FIELD(icon_, "icon", engine::field::Asset("sprites"));
//             ENGINE_THEN(dirty_ = true);
//         }
//     };
//
// Adding a field is one ENGINE_FIELD line. The list reads each setting in the order written (bases
// first); a key that no list reads is reported as an unknown setting. A copy (Scene::Instantiate of a
// live object) is first configured again from the original's template settings, as every component
// is, and then takes each listed field's current value from the original, references into the copied
// tree mapped to the copy. The body lists fields and steps only: no conditions or loops, since copying
// walks the original's list and the copy's side by side.
//
// Entries:
//   ENGINE_FIELD(member, "key", options...)   read and copied; `member` is any member expression
//                                             (`min_.x`, `settings_.lineSpacing`, `fit_[0]`)
//   ENGINE_COPIED(member)                     copied only: run-time state no template sets
//   ENGINE_SETTING("key", Type, name, statement)  read only, no field: the statement runs with the
//                                             value as `name` when the key is present ("nativeSize")
//   ENGINE_THEN(statement)                    runs at that point after reading and after copying
//   ENGINE_TEMPLATE_DEFAULT(member, value)    set before any setting of a template is read (a
//                                             default that only components built from templates get)
// How a field is read follows its type: Ref<T> and std::vector<Ref<T>> as references, std::optional<T>
// as a T, the rest with TemplateProps::Read. Options (engine::field::...) change that:
//   Names(array)       an enumeration written as one of the names of a {name, value} array
//   Asset("folder")    a resource path (a bare name goes under the folder), loaded
//   ReadWith(f)        f(props, key, field) -> bool; a member function is called on the component
//   Adjust(f)          field = f(field) after reading (Clamp01)
//   Accept(f)          the value read is kept only when f(value) holds
//   Through(f)         the value read goes through a setter instead: f(component, value) (a member
//                      function pointer or a callable); copying still assigns the field directly
// A class with a list may derive from a class that reads its settings in a Configure of its own (the
// view bases do): that Configure runs first, and its CopyFrom first when copying. The list is compiled
// where the class is declared, so its header includes the classes its fields name (the component of a
// Ref, the asset of an Asset field), not only their declarations.

namespace engine {

namespace field {

struct NamesTag {};
struct AssetTag {};
struct ReadWithTag {};
struct AdjustTag {};
struct AcceptTag {};
struct ThroughTag {};
struct CopyOnlyTag {};

template <class E>
struct Names : NamesTag {
    template <size_t N>
    constexpr Names(const std::pair<std::string_view, E> (&names)[N]) : names(names) {}
    std::span<const std::pair<std::string_view, E>> names;
};
template <class E, size_t N>
Names(const std::pair<std::string_view, E> (&)[N]) -> Names<E>;

struct Asset : AssetTag {
    constexpr explicit Asset(std::string_view folder) : folder(folder) {}
    std::string_view folder;
};

template <class F>
struct ReadWith : ReadWithTag {
    constexpr explicit ReadWith(F f) : f(f) {}
    F f;
};
template <class F>
struct Adjust : AdjustTag {
    constexpr explicit Adjust(F f) : f(f) {}
    F f;
};
template <class F>
struct Accept : AcceptTag {
    constexpr explicit Accept(F f) : f(f) {}
    F f;
};
template <class F>
struct Through : ThroughTag {
    constexpr explicit Through(F f) : f(f) {}
    F f;
};
struct CopyOnly : CopyOnlyTag {};

// One entry's key and options.
template <class... Options>
struct Entry {
    constexpr explicit Entry(std::string_view key, Options... options) : key(key), options(options...) {}
    std::string_view key;
    std::tuple<Options...> options;

    template <class Tag>
    static constexpr bool kHas = (std::is_base_of_v<Tag, Options> || ...);
    // The first option of that kind (which must be there).
    template <class Tag>
    constexpr const auto& get() const {
        return std::get<indexOf<Tag>()>(options);
    }

private:
    template <class Tag>
    static constexpr size_t indexOf() {
        size_t index = 0;
        bool found = false;
        ((found = found || std::is_base_of_v<Tag, Options>, index += found ? 0 : 1), ...);
        return index;
    }
};

}  // namespace field

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

// Runs the field lists (see the top of this file). The generated Configure and CopyFrom call it.
//
// The lists of T and of its bases form a chain that ends at the first base that is not part of it:
// Component, or a class with a Configure of its own (a view base reading its settings by hand). That
// base's own Configure and CopyFrom run first, then the chain's lists, the base-most first.
struct ComponentFields {
    template <class T>
    static void Configure(T& self, const TemplateProps& props) {
        Defaults defaults;
        visitChain<T>(self, defaults);
        using Root [[maybe_unused]] = RootOf<T>;
        self.Root::Configure(props);
        Reader reader{props};
        visitChain<T>(self, reader);
    }

    template <class T>
    static void Copy(T& self, const T& source, const CopyContext& context) {
        using Root [[maybe_unused]] = RootOf<T>;
        self.Root::CopyFrom(source, context);
        copyChain<T>(self, source, context);
    }

private:
    // Whether the list before T's continues the chain: T's base (or the nearest class with a list above
    // it) adds no Configure of its own.
    template <class T>
    static constexpr bool continues() {
        using Base = typename T::EngineFieldsBase;
        using Owner = typename Base::EngineFieldsOwner;
        if constexpr (std::is_same_v<Owner, Component>) {
            return false;
        } else {
            return std::is_same_v<decltype(&Base::Configure), decltype(&Owner::Configure)>;
        }
    }

    // The class whose list comes before T's in the chain.
    template <class T>
    using Before = typename T::EngineFieldsBase::EngineFieldsOwner;

    template <class T>
    struct Root {
        using type = typename T::EngineFieldsBase;
    };
    template <class T>
    requires(continues<T>()) struct Root<T> {
        using type = typename Root<Before<T>>::type;
    };
    // The base the chain of T ends at.
    template <class T>
    using RootOf = typename Root<T>::type;

    template <class T, class Visit>
    static void visitChain(T& self, Visit& visit) {
        static_assert(std::is_base_of_v<typename T::EngineFieldsBase, T>,
                      "ENGINE_COMPONENT_FIELDS names a class that is no base");
        if constexpr (continues<T>()) visitChain<Before<T>>(self, visit);
        self.T::EngineFields(visit);
    }

    template <class T>
    static void copyChain(T& self, const T& source, const CopyContext& context) {
        if constexpr (continues<T>()) copyChain<Before<T>>(self, source, context);
        // The original's list gives the fields' addresses; the copy's, walked the same way, takes them
        // in the same order and types.
        Collector collector;
        const_cast<T&>(source).T::EngineFields(collector);
        Applier applier{context, collector.fields};
        self.T::EngineFields(applier);
        assert(applier.next == collector.fields.size() && "a field list must not branch");
    }

    struct Defaults {
        template <class Object, class T, class Entry>
        void Field(Object&, T&, const Entry&) {}
        template <class V, class F>
        void Setting(std::string_view, F&&) {}
        template <class F>
        void Then(F&&) {}
        template <class F>
        void Default(F&& set) {
            set();
        }
    };

    struct Reader {
        const TemplateProps& props;

        template <class Object, class T, class Entry>
        void Field(Object& object, T& target, const Entry& entry) {
            if constexpr (!Entry::template kHas<field::CopyOnlyTag>) {
                if constexpr (Entry::template kHas<field::ThroughTag> ||
                              Entry::template kHas<field::AcceptTag>) {
                    T value = target;
                    if (!read(object, value, entry)) return;
                    if constexpr (Entry::template kHas<field::AdjustTag>)
                        value = entry.template get<field::AdjustTag>().f(value);
                    if constexpr (Entry::template kHas<field::AcceptTag>) {
                        if (!entry.template get<field::AcceptTag>().f(value)) return;
                    }
                    if constexpr (Entry::template kHas<field::ThroughTag>) {
                        std::invoke(entry.template get<field::ThroughTag>().f, object, std::move(value));
                    } else {
                        target = std::move(value);
                    }
                } else if (read(object, target, entry)) {
                    if constexpr (Entry::template kHas<field::AdjustTag>)
                        target = entry.template get<field::AdjustTag>().f(target);
                }
            }
        }
        template <class V, class F>
        void Setting(std::string_view key, F&& apply) {
            V value{};
            if (props.Read(key, value)) apply(value);
        }
        template <class F>
        void Then(F&& step) {
            step();
        }
        template <class F>
        void Default(F&&) {}

    private:
        template <class Object, class T, class Entry>
        bool read(Object& object, T& out, const Entry& entry) const {
            const std::string_view key = entry.key;
            if constexpr (Entry::template kHas<field::ReadWithTag>) {
                const auto& f = entry.template get<field::ReadWithTag>().f;
                if constexpr (std::is_member_function_pointer_v<std::decay_t<decltype(f)>>) {
                    return std::invoke(f, object, props, key, out);
                } else {
                    return f(props, key, out);
                }
            } else if constexpr (Entry::template kHas<field::NamesTag>) {
                return props.ReadEnum(key, out, entry.template get<field::NamesTag>().names);
            } else if constexpr (Entry::template kHas<field::AssetTag>) {
                return ReadAsset(props, key, entry.template get<field::AssetTag>().folder, out);
            } else if constexpr (detail::IsRef<T>::value) {
                return props.ReadRef(key, out);
            } else if constexpr (detail::IsRefList<T>::value) {
                return props.ReadRefs(key, out);
            } else if constexpr (detail::IsOptional<T>::value) {
                typename T::value_type value{};
                if (!props.Read(key, value)) return false;
                out = std::move(value);
                return true;
            } else {
                return props.Read(key, out);
            }
        }
    };

    struct Collector {
        std::vector<const void*> fields;

        template <class Object, class T, class Entry>
        void Field(Object&, T& original, const Entry&) {
            fields.push_back(&original);
        }
        template <class V, class F>
        void Setting(std::string_view, F&&) {}
        template <class F>
        void Then(F&&) {}
        template <class F>
        void Default(F&&) {}
    };

    struct Applier {
        const CopyContext& context;
        const std::vector<const void*>& fields;
        size_t next = 0;

        template <class Object, class T, class Entry>
        void Field(Object&, T& target, const Entry&) {
            const T& original = *static_cast<const T*>(fields[next++]);
            if constexpr (detail::IsRef<T>::value) {
                target = context.Map(original);
            } else if constexpr (detail::IsRefList<T>::value) {
                T mapped;
                mapped.reserve(original.size());
                for (const auto& ref : original) mapped.push_back(context.Map(ref));
                target = std::move(mapped);
            } else {
                target = original;
            }
        }
        template <class V, class F>
        void Setting(std::string_view, F&&) {}
        template <class F>
        void Then(F&& step) {
            step();
        }
        template <class F>
        void Default(F&&) {}
    };
};

}  // namespace engine

#define ENGINE_COMPONENT_FIELDS(Type, ...)                                                                   \
public:                                                                                                      \
    void Configure(const ::engine::TemplateProps& engineProps) override {                                    \
        ::engine::ComponentFields::Configure<Type>(*this, engineProps);                                      \
    }                                                                                                        \
    void CopyFrom(const ::engine::Component& engineSource, const ::engine::CopyContext& engineContext)       \
        override {                                                                                           \
        ::engine::ComponentFields::Copy<Type>(*this, static_cast<const Type&>(engineSource), engineContext); \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    friend struct ::engine::ComponentFields;                                                                 \
    using EngineFieldsOwner = Type;                                                                          \
    using EngineFieldsBase = __VA_ARGS__;                                                                    \
    template <class EngineVisit>                                                                             \
    void EngineFields([[maybe_unused]] EngineVisit& engineVisit)

#define ENGINE_FIELD(member, key, ...) \
    engineVisit.Field(*this, member, ::engine::field::Entry(key __VA_OPT__(, ) __VA_ARGS__))
#define ENGINE_COPIED(member) \
    engineVisit.Field(*this, member, ::engine::field::Entry(std::string_view(), ::engine::field::CopyOnly()))
#define ENGINE_SETTING(key, Type, name, ...) \
    engineVisit.template Setting<Type>(key, [&](const Type& name) { __VA_ARGS__; })
#define ENGINE_THEN(...) engineVisit.Then([&] { __VA_ARGS__; })
#define ENGINE_TEMPLATE_DEFAULT(member, value) engineVisit.Default([&] { member = value; })
