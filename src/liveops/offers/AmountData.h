#pragma once

#include <optional>
#include <type_traits>

#include "platform/json/Json.h"

// The base of every package's reward payload; the purchase library knows nothing more of it. The game's
// payload is TilunaAmountData.
class AmountData {};

// Turns a package's untyped reward payload into the game's payload type.
class AmountDataSerializer {
public:
    // The payload read as T by member name: absent members keep their defaults, unknown ones are
    // ignored, a member of the wrong type keeps its default. None when the payload is not an object.
    template <class T>
    static std::optional<T> Deserialize(const engine::json::Json& amountData) {
        static_assert(std::is_base_of_v<AmountData, T>, "a reward payload derives from AmountData");
        if (!amountData.is_object()) return std::nullopt;
        try {
            return engine::json::FromValue<T>(amountData);
        } catch (const engine::json::ParseError&) {
            return std::nullopt;
        }
    }
};
