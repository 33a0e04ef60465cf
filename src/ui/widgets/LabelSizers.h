#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Label.h"
#include "ui/widgets/ChangableRectContent.h"

// Makes the label's rectangle as wide as its preferred text width plus an extra (LabelUtils::AutoWidth;
// a missing label raises its error).
//
// Template settings: those of ChangableRectContent, "text" (the label), "extraWidth".
class LabelHorizontalSizer : public ChangableRectContent {
    ENGINE_TYPE_NAME(LabelHorizontalSizer)

public:
    bool _isVertical() const override { return false; }
    void Configure(const engine::TemplateProps& props) override;

protected:
    void refresh() override;

private:
    engine::Ref<engine::Label> _text;
    float _extraWidth = 0;
};

// The same for the height (LabelUtils::AutoHeight).
//
// Template settings: those of ChangableRectContent, "text" (the label), "extraHeight".
class LabelVerticalSizer : public ChangableRectContent {
    ENGINE_TYPE_NAME(LabelVerticalSizer)

public:
    bool _isVertical() const override { return true; }
    void Configure(const engine::TemplateProps& props) override;

protected:
    void refresh() override;

private:
    engine::Ref<engine::Label> _text;
    float _extraHeight = 0;
};
