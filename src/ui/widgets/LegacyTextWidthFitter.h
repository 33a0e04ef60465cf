#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/widgets/ChangableRectContent.h"

// Sizes its rectangle to a legacy text's preferred width, then puts the text at (`_x`, `_y`).
// Nothing without the text.
//
// Template settings: those of ChangableRectContent, "bitmapText", "x", "y".
class LegacyTextWidthFitter : public ChangableRectContent {
    ENGINE_TYPE_NAME(LegacyTextWidthFitter)

public:
    bool _isVertical() const override { return false; }
    void Configure(const engine::TemplateProps& props) override;

protected:
    void refresh() override;

private:
    engine::Ref<engine::Text> _bitmapText;
    float _x = 0;  // the text's anchored position, design units
    float _y = 0;
};
