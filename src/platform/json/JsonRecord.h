#pragma once

#include <string>
#include <string_view>

// Field lists of saved records. A record names its saved fields once, in declaration order, inside its
// own class body (so private fields can be listed too); the field name is the JSON key:
//
//     class LeaderboardData {
//     public:
//         int32_t iLevel = 0;
//         int32_t score = 0;
//         MyDate monthlyDate;
//     private:
//         std::vector<int32_t> history;  // saved, though private
//         TILUNA_JSON_RECORD(LeaderboardData, iLevel, score, monthlyDate, history)
//     };
//
// A record derived from another record lists only its own fields; the base's come first in the text:
//     TILUNA_JSON_RECORD_DERIVED(TilunaAmountData, AmountData, coin, nHint)
//
// Records read through a pointer to a base class, or written with type names (see Json.h), declare
// themselves polymorphic: the root of the hierarchy with TILUNA_JSON_POLYMORPHIC, each derived class
// with TILUNA_JSON_POLYMORPHIC_DERIVED. These add virtual functions, so the root needs a virtual
// destructor like any base class.
//
// The macros do not change the access level in force. A record must be default-constructible: the
// reader constructs it and then fills the keys present in the text.
//
// Where a key cannot be a C++ name, write the visitor by hand instead of the macro (and befriend
// engine::json::Access when it is private):
//     static constexpr std::string_view JsonRecordName = "Settings";
//     template <class Self, class Visit> static void JsonFields(Self& self, Visit& visit) {
//         visit("default", self.default_);
//     }

namespace engine::json {
// The one door through which the JSON layer reaches the (often private) members the macros declare.
struct Access;
}  // namespace engine::json

#define TILUNA_JSON_PARENS ()
#define TILUNA_JSON_EXPAND(...) \
    TILUNA_JSON_EXPAND4(TILUNA_JSON_EXPAND4(TILUNA_JSON_EXPAND4(TILUNA_JSON_EXPAND4(__VA_ARGS__))))
#define TILUNA_JSON_EXPAND4(...) \
    TILUNA_JSON_EXPAND3(TILUNA_JSON_EXPAND3(TILUNA_JSON_EXPAND3(TILUNA_JSON_EXPAND3(__VA_ARGS__))))
#define TILUNA_JSON_EXPAND3(...) \
    TILUNA_JSON_EXPAND2(TILUNA_JSON_EXPAND2(TILUNA_JSON_EXPAND2(TILUNA_JSON_EXPAND2(__VA_ARGS__))))
#define TILUNA_JSON_EXPAND2(...) \
    TILUNA_JSON_EXPAND1(TILUNA_JSON_EXPAND1(TILUNA_JSON_EXPAND1(TILUNA_JSON_EXPAND1(__VA_ARGS__))))
#define TILUNA_JSON_EXPAND1(...) __VA_ARGS__
// Applies TILUNA_JSON_VISIT_FIELD to every argument: the nested expansions above rescan the list
// enough times for about 340 fields, far more than any record has.
#define TILUNA_JSON_FOR_EACH_FIELD(...) \
    __VA_OPT__(TILUNA_JSON_EXPAND(TILUNA_JSON_FOR_EACH_FIELD_STEP(__VA_ARGS__)))
#define TILUNA_JSON_FOR_EACH_FIELD_STEP(field, ...) \
    TILUNA_JSON_VISIT_FIELD(field)                  \
    __VA_OPT__(TILUNA_JSON_FOR_EACH_FIELD_AGAIN TILUNA_JSON_PARENS(__VA_ARGS__))
#define TILUNA_JSON_FOR_EACH_FIELD_AGAIN() TILUNA_JSON_FOR_EACH_FIELD_STEP
#define TILUNA_JSON_VISIT_FIELD(field) visit(#field, self.field);

#define TILUNA_JSON_RECORD(Type, ...)                                                    \
    friend struct ::engine::json::Access;                                                \
    [[maybe_unused]] static constexpr std::string_view JsonRecordName = #Type;           \
    template <class Self, class Visit>                                                   \
    static void JsonFields([[maybe_unused]] Self& self, [[maybe_unused]] Visit& visit) { \
        TILUNA_JSON_FOR_EACH_FIELD(__VA_ARGS__)                                          \
    }

#define TILUNA_JSON_RECORD_DERIVED(Type, Base, ...)                            \
    friend struct ::engine::json::Access;                                      \
    [[maybe_unused]] static constexpr std::string_view JsonRecordName = #Type; \
    template <class Self, class Visit>                                         \
    static void JsonFields(Self& self, Visit& visit) {                         \
        ::engine::json::Access::Fields<Base>(self, visit);                     \
        TILUNA_JSON_FOR_EACH_FIELD(__VA_ARGS__)                                \
    }

// The virtual side of a polymorphic record: its identity and its fields as the most derived class
// lists them. Json.h defines the helpers these call.
#define TILUNA_JSON_POLYMORPHIC_HOOKS(Type, Override)                                                    \
    virtual const void* JsonTypeTag() const Override {                                                   \
        return ::engine::json::TypeTag<Type>();                                                          \
    }                                                                                                    \
    virtual std::string_view JsonRuntimeName() const Override {                                          \
        return #Type;                                                                                    \
    }                                                                                                    \
    virtual void JsonWriteFields(::engine::json::Json& out, const ::engine::json::WriteOptions& options) \
        const Override {                                                                                 \
        ::engine::json::Access::WriteFields(*this, out, options);                                        \
    }                                                                                                    \
    virtual void JsonReadFields(const ::engine::json::Json& in, ::engine::json::ReadContext& context)    \
        Override {                                                                                       \
        ::engine::json::Access::ReadFields(*this, in, context);                                          \
    }                                                                                                    \
    virtual bool JsonWriteFieldsText(std::string& out, bool& first,                                      \
                                     const ::engine::json::WriteOptions& options) const Override {       \
        return ::engine::json::Access::WriteFieldsText(*this, out, first, options);                      \
    }

#define TILUNA_JSON_POLYMORPHIC(Type, ...) \
    TILUNA_JSON_RECORD(Type, __VA_ARGS__)  \
    TILUNA_JSON_POLYMORPHIC_HOOKS(Type, )

#define TILUNA_JSON_POLYMORPHIC_DERIVED(Type, Base, ...) \
    TILUNA_JSON_RECORD_DERIVED(Type, Base, __VA_ARGS__)  \
    TILUNA_JSON_POLYMORPHIC_HOOKS(Type, override)
