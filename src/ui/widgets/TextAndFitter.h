#pragma once

#include "foundation/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "ui/widgets/ChangableRectContent.h"
#include "ui/widgets/LegacyTextUtils.h"
#include "ui/widgets/TextWrapper.h"

// Writes a value's text into up to three text components, then refreshes one layout component.
//
// Template settings: "toBeRefresh" (a layout component), "label", "legacyText", "textWrapper".
class TextAndFitter : public engine::Component {
    ENGINE_TYPE_NAME(TextAndFitter)

public:
    // The value's text form (a null value gives "") to the label, the legacy text and the wrapper, each
    // when set; then the layout component, when set, is refreshed with its children.
    template <class T>
    TextAndFitter* SetText(const T& value) {
        const std::string text = Format::ToText(value);
        if (_label) _label->SetText(text);
        if (_legacyText) LegacyTextUtils::SetText(_legacyText.Get(), text);
        if (_textWrapper) _textWrapper->SetText(text);
        if (_toBeRefresh) _toBeRefresh->Refresh(true);
        return this;
    }

    void Configure(const engine::TemplateProps& props) override;

private:
    engine::Ref<ChangableRectContent> _toBeRefresh;
    engine::Ref<engine::Label> _label;
    engine::Ref<engine::Text> _legacyText;
    engine::Ref<TextWrapper> _textWrapper;
};
