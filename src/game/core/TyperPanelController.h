#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "ui/widgets/ContentSizers.h"

namespace engine {}  // namespace engine

// The typed-word panel of the play screen, above the letter wheel: it shows the word being swiped and is
// hidden between swipes.
//
// Template settings: "text" (rich-text label), "legacyText" (plain text), "horizontalContentSizer"; each
// may be absent.
class TyperPanelController : public engine::Component {
    ENGINE_TYPE_NAME(TyperPanelController)

public:
    // Extra width of the rich label around its text, design units.
    static constexpr float kTextExtraWidth = 0;

    // Shows the value on both labels (the rich one fitted to its width), refreshes the sizer with its
    // children, and shows the panel only for a value that is not empty.
    void SetText(const std::string& value);

private:
    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Text> _legacyText;
    engine::Ref<HorizontalContentSizer> _horizontalContentSizer;

    ENGINE_COMPONENT_FIELDS(TyperPanelController, engine::Component) {
        ENGINE_FIELD(_text, "text");
        ENGINE_FIELD(_legacyText, "legacyText");
        ENGINE_FIELD(_horizontalContentSizer, "horizontalContentSizer");
    }
};
