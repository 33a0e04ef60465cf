#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "ui/widgets/ChangableRectContent.h"

// Shows the first `_textChar` characters (bytes) of a stored text on its label and legacy text (each
// when set), checked when enabled and every frame; a change also refreshes the linked layout component.
// Typing effects raise the count frame by frame.
//
// Template settings: "textValue", "textChar", "text" (a label), "legacyText", "changableRectForRefresh".
class AutoTextWithNChar : public engine::Component {
    ENGINE_TYPE_NAME(AutoTextWithNChar)

public:
    void SetTextValue(std::string textValue) { _textValue = std::move(textValue); }
    void SetTextChar(int textChar) { _textChar = textChar; }

    void Configure(const engine::TemplateProps& props) override;

protected:
    void OnEnable() override { showPrefix(); }
    void Update() override { showPrefix(); }

private:
    void showPrefix();

    std::string _textValue;
    int _textChar = 0;
    std::optional<std::string> _lastTextValue;  // none until something was shown
    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Text> _legacyText;
    engine::Ref<ChangableRectContent> _changableRectForRefresh;
};
