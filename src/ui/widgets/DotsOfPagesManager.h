#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

// One dot of a page row; its inside image marks the current page.
//
// Template settings: "insideImage".
class DotOfPageController : public engine::Component {
    ENGINE_TYPE_NAME(DotOfPageController)

public:
    engine::Ref<engine::Image> insideImage;

    // Lights the dot (enables its inside image) or not.
    void SetPage(bool enable);

    void Configure(const engine::TemplateProps& props) override;
};

// The row of dots under a paged panel, one per page, laid out by the horizontal layout group on the same
// object (added when it wakes without one). Dots are made from the template once and reused in order; dots
// beyond the current page count wait inactive.
//
// Template settings: "dotOfPageTemplate".
class DotsOfPagesManager : public engine::Component {
    ENGINE_TYPE_NAME(DotsOfPagesManager)

public:
    // nPage dots active (reusing the ones made before), centred without forced expansion.
    void Init(int nPage);
    // Only dot iPage lit; none for an index outside the row.
    void SetPage(int iPage);

    const std::vector<engine::Ref<DotOfPageController>>& Dots() const { return dots; }
    int CreatedCount() const { return static_cast<int>(allDots.size()); }

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> dotOfPageTemplate;
    std::vector<engine::Ref<DotOfPageController>> dots;     // the dots in use
    std::vector<engine::Ref<DotOfPageController>> allDots;  // every dot made, reused in order
};
