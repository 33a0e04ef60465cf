#pragma once

#include <memory>

#include "foundation/Format.h"
#include "foundation/StringUtils.h"
#include "platform/engine/Math.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Label.h"

// Chainable setters over the rich-text label; each returns the label. A value's text is its
// Format::ToText form, so a null value writes the empty text.
class LabelUtils {
public:
    // When textValue is given the label shows it first; then the label's rectangle becomes as wide as
    // its preferred text width plus extraWidth (design units). A null label, or one without a UI
    // rectangle, raises a GeneralException saying so; other failures pass through.
    static engine::Label* AutoWidth(engine::Label* label, float extraWidth,
                                    StringUtils::NullableText textValue = nullptr);
    // The same with the rectangle's height and the preferred text height (wrapped at its width).
    static engine::Label* AutoHeight(engine::Label* label, float extraHeight,
                                     StringUtils::NullableText textValue = nullptr);

    template <class T>
    static engine::Label* SetText2(engine::Label* label, const T& value) {
        label->SetText(Format::ToText(value));
        return label;
    }
    static engine::Label* SetFont(engine::Label* label, std::shared_ptr<engine::Font> font);
    static engine::Label* SetFontSize(engine::Label* label, float size);
    static engine::Label* SetColor(engine::Label* label, engine::Color colour);
    // A label alignment code (Label::kTopLeft ...).
    static engine::Label* SetAlignment(engine::Label* label, int code);
    static engine::Label* SetWordWrapping(engine::Label* label, bool wrapping);
    static engine::Label* SetOverflow(engine::Label* label, engine::TextOverflow overflow);
};
