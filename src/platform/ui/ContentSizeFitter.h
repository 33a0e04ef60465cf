#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/LayoutRebuilder.h"

namespace engine {

// Sizes its own rectangle, on each axis it fits, to the minimum or preferred size that the layout
// providers on its object give (a text's text, a layout group's children), keeping the anchors and
// growing around the pivot. Laid out by LayoutRebuilder, only when something changed. Template
// settings: "horizontalFit", "verticalFit" ("Unconstrained", "MinSize", "PreferredSize").
class ContentSizeFitter final : public Component, public LayoutController {
    ENGINE_TYPE_NAME(ContentSizeFitter)

public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    Fit horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(Fit fit);
    Fit verticalFit() const { return fit_[1]; }
    void SetVerticalFit(Fit fit);

    void ApplyLayout(RectTransform::Axis axis) override;
    bool InputsChanged() const override;
    void RecordInputs() override;

protected:
    void OnEnable() override;
    void OnDisable() override { UnregisterController(); }

private:
    Fit fit_[2] = {Fit::Unconstrained, Fit::Unconstrained};
    Vector2 ownSize_{-1, -1};

    static constexpr std::pair<std::string_view, Fit> kFitNames[] = {{"Unconstrained", Fit::Unconstrained},
                                                                     {"MinSize", Fit::MinSize},
                                                                     {"PreferredSize", Fit::PreferredSize}};

    ENGINE_COMPONENT_FIELDS(ContentSizeFitter, Component) {
        ENGINE_FIELD(fit_[0], "horizontalFit", field::Names(kFitNames));
        ENGINE_FIELD(fit_[1], "verticalFit", field::Names(kFitNames));
    }
};

}  // namespace engine
