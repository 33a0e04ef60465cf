#pragma once

#include "ui/widgets/ChangableRectContent.h"

struct HorizontalAligns {
    enum class Type { LEFT = 0, CENTER = 1, RIGHT = 2 };
};

// Aligns every child (active or not) to its left edge, centre or right edge and becomes as wide as the
// widest child. The setters only choose; Refresh lays out.
//
// Template settings: those of ChangableRectContent, "align" ("LEFT", "CENTER", "RIGHT").
class HorizontalAlignChilds : public ChangableRectContent {
    ENGINE_TYPE_NAME(HorizontalAlignChilds)

public:
    bool _isVertical() const override { return false; }
    void SetLeftAlignment() { _align = HorizontalAligns::Type::LEFT; }
    void SetMidAlignment() { _align = HorizontalAligns::Type::CENTER; }
    void SetRightAlignment() { _align = HorizontalAligns::Type::RIGHT; }
    bool isLeftAlignment() const { return _align == HorizontalAligns::Type::LEFT; }
    bool isMidAlignment() const { return _align == HorizontalAligns::Type::CENTER; }
    bool isRightAlignment() const { return _align == HorizontalAligns::Type::RIGHT; }

    void Configure(const engine::TemplateProps& props) override;

protected:
    void refresh() override;

private:
    HorizontalAligns::Type _align = HorizontalAligns::Type::LEFT;
};
