#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Label.h"

// Copies one label's text into another after every frame (a shadow or outline copy of a text).
//
// Template settings: "thisText", "followText" (labels).
class TextFollowText : public engine::Component {
    ENGINE_TYPE_NAME(TextFollowText)

public:
    engine::Ref<engine::Label> thisText;
    engine::Ref<engine::Label> followText;

    void Configure(const engine::TemplateProps& props) override;

protected:
    void LateUpdate() override { follow(); }

private:
    void follow();
};
