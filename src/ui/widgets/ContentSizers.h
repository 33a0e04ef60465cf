#pragma once

#include "ui/widgets/ChangableRectContent.h"

// Makes its rectangle as wide as its widest child (active or not; 0 without children) plus an extra.
//
// Template settings: those of ChangableRectContent, "extraWidth".
class HorizontalContentSizer : public ChangableRectContent {
    ENGINE_TYPE_NAME(HorizontalContentSizer)

public:
    bool _isVertical() const override { return false; }
    void Configure(const engine::TemplateProps& props) override;

protected:
    void refresh() override;

private:
    float _extraWidth = 0;
};

// Makes its rectangle as tall as its tallest child (active or not; 0 without children).
class VerticalContentSizer : public ChangableRectContent {
    ENGINE_TYPE_NAME(VerticalContentSizer)

public:
    bool _isVertical() const override { return true; }

protected:
    void refresh() override;
};
