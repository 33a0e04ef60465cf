/*
 * Sizes a label's rectangle to its text and wraps the label's setters for chaining. The two sizing
 * methods look up the rectangle first, so a null label or a missing rectangle throws before the
 * text is touched; then they set the optional text, measure it and write one axis. The plain
 * setters call straight through the pointer and need a non-null label.
 */
#include "ui/widgets/LabelUtils.h"

#include <string>

#include "foundation/ColorUtils.h"
#include "foundation/GeneralException.h"
#include "foundation/LogUtils.h"
#include "platform/engine/RectTransform.h"

namespace {

// Only builds the exception; the throw is left to the caller.
GeneralException sizingError(const std::string& text) {
    return GeneralException(LogUtils::LogColor(text, ColorUtils::light_red()) +
                            LogUtils::GenerateFormatedStackTrace(1));
}

// The label's rectangle, or the error that says why there is none.
engine::RectTransform* rectOf(engine::Label* label, const char* operation) {
    if (!label) throw sizingError(std::string("[LabelUtils] ") + operation + ": the label to size is null.");
    engine::RectTransform* rect = label->rectTransform();
    if (!rect)
        throw sizingError(std::string("[LabelUtils] ") + operation + ": the label to size, " + label->name() +
                          ", has no RectTransform.");
    return rect;
}

}  // namespace

engine::Label* LabelUtils::AutoWidth(engine::Label* label, float extraWidth,
                                     StringUtils::NullableText textValue) {
    engine::RectTransform* rect = rectOf(label, "AutoWidth");
    // The text has to be set before measuring, because the preferred width depends on it. An
    // absent value keeps the current text, while an empty one that is present replaces it.
    if (textValue.value) label->SetText(std::string(*textValue.value));
    // A preferred width of 120 with an extra of 16 writes 136; the height is written back
    // unchanged.
    rect->SetSizeDelta({label->preferredWidth() + extraWidth, rect->sizeDelta().y});
    return label;
}

engine::Label* LabelUtils::AutoHeight(engine::Label* label, float extraHeight,
                                      StringUtils::NullableText textValue) {
    engine::RectTransform* rect = rectOf(label, "AutoHeight");
    if (textValue.value) label->SetText(std::string(*textValue.value));
    rect->SetSizeDelta({rect->sizeDelta().x, label->preferredHeight() + extraHeight});
    return label;
}

engine::Label* LabelUtils::SetFont(engine::Label* label, std::shared_ptr<engine::Font> font) {
    label->SetFont(std::move(font));
    return label;
}

engine::Label* LabelUtils::SetFontSize(engine::Label* label, float size) {
    label->SetFontSize(size);
    return label;
}

engine::Label* LabelUtils::SetColor(engine::Label* label, engine::Color colour) {
    label->SetColor(colour);
    return label;
}

engine::Label* LabelUtils::SetAlignment(engine::Label* label, int code) {
    label->SetAlignment(code);
    return label;
}

engine::Label* LabelUtils::SetWordWrapping(engine::Label* label, bool wrapping) {
    label->SetWordWrapping(wrapping);
    return label;
}

engine::Label* LabelUtils::SetOverflow(engine::Label* label, engine::TextOverflow overflow) {
    label->SetOverflowMode(overflow);
    return label;
}
