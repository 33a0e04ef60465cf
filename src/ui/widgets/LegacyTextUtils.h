#pragma once

#include <memory>
#include <vector>

#include "foundation/Format.h"
#include "platform/render/Font.h"
#include "platform/ui/Text.h"

// Setters over the legacy text. A value's text is its Format::ToText form, so a null value (a null
// text pointer, nullptr, an empty optional) writes the empty text.
class LegacyTextUtils {
public:
    template <class T>
    static engine::Text* SetText(engine::Text* legacyText, const T& value) {
        legacyText->SetText(Format::ToText(value));
        return legacyText;
    }
    // Each text of the list in order.
    template <class T>
    static const std::vector<engine::Text*>& SetText(const std::vector<engine::Text*>& legacyTexts,
                                                     const T& value) {
        const std::string text = Format::ToText(value);
        for (engine::Text* legacyText : legacyTexts) legacyText->SetText(text);
        return legacyTexts;
    }
    static engine::Text* SetFont(engine::Text* legacyText, std::shared_ptr<engine::Font> font) {
        legacyText->SetFont(std::move(font));
        return legacyText;
    }
};
