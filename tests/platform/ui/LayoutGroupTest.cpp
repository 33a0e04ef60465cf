#include <gtest/gtest.h>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "support/UiTest.h"

namespace {

using engine::LayoutGroup;
using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

// The design canvas maps design units one to one onto world units, so world corners are design
// coordinates.
Rect Bounds(const SceneObject* o) {
    const auto corners = o->rectTransform()->GetWorldCorners();
    return Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

testing::AssertionResult Near(const Rect& actual, const Rect& expected) {
    const float d =
        std::max({std::fabs(actual.x - expected.x), std::fabs(actual.y - expected.y),
                  std::fabs(actual.width - expected.width), std::fabs(actual.height - expected.height)});
    if (d < 0.01f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.width << " x "
                                       << actual.height << ") is not (" << expected.x << ", " << expected.y
                                       << ", " << expected.width << " x " << expected.height << ")";
}

class LayoutGroupTest : public UiTest {
protected:
    // A group in a 400 x 1000 box spanning x 340..740 and y 460..1460.
    template <class Group>
    Group* MakeGroup() {
        group_ = Box("Group", {540, 960}, {400, 1000});
        return group_->AddComponent<Group>();
    }
    // A child asking for a preferred size (and a minimum one) through a LayoutElement.
    SceneObject* Child(Vector2 preferred, Vector2 min = {-1, -1}) {
        SceneObject* o = engine::Scene::CreateUIObject("Child", group_->transform());
        auto* element = o->AddComponent<engine::LayoutElement>();
        element->SetPreferredSize(preferred);
        element->SetMinSize(min);
        return o;
    }

    SceneObject* group_ = nullptr;
};

TEST_F(LayoutGroupTest, AColumnStacksChildrenFromTheTopInsideThePadding) {
    auto* g = MakeGroup<engine::VerticalLayoutGroup>();
    g->SetPadding({10, 20, 30, 40});
    g->SetSpacing(5);
    g->SetChildForceExpand(false, false);
    SceneObject* a = Child({80, 100});
    SceneObject* b = Child({80, 50});
    SceneObject* c = Child({80, 30});
    StepFrames(1);
    EXPECT_TRUE(Near(Bounds(a), {350, 1330, 80, 100}));
    EXPECT_TRUE(Near(Bounds(b), {350, 1275, 80, 50}));
    EXPECT_TRUE(Near(Bounds(c), {350, 1240, 80, 30}));
    // What the column needs: the padding, the children and the gaps between them.
    EXPECT_FLOAT_EQ(engine::LayoutProvider::PreferredSize(*group_, engine::RectTransform::Axis::Vertical),
                    30 + 100 + 5 + 50 + 5 + 30 + 40);
    EXPECT_FLOAT_EQ(engine::LayoutProvider::PreferredSize(*group_, engine::RectTransform::Axis::Horizontal),
                    10 + 80 + 20);

    g->SetChildAlignment(LayoutGroup::Alignment::MiddleCenter);
    StepFrames(1);
    // 740 units are left over: half above the column; across, the 80 wide children sit in the middle
    // of the 370 inner units.
    EXPECT_TRUE(Near(Bounds(a), {495, 1460 - 30 - 370 - 100, 80, 100}));

    g->SetReverseArrangement(true);
    g->SetChildAlignment(LayoutGroup::Alignment::UpperLeft);
    StepFrames(1);
    EXPECT_TRUE(Near(Bounds(c), {350, 1400, 80, 30}));
    EXPECT_TRUE(Near(Bounds(a), {350, 1240, 80, 100}));
}

TEST_F(LayoutGroupTest, LeftoverSpaceGoesToFlexibleChildrenAndShortSpaceShrinksTowardsTheMinimum) {
    auto* g = MakeGroup<engine::VerticalLayoutGroup>();
    g->SetChildForceExpand(true, true);
    SceneObject* a = Child({80, 100}, {-1, 20});
    SceneObject* b = Child({80, 50}, {-1, 20});
    SceneObject* c = Child({80, 30}, {-1, 20});
    StepFrames(1);
    // 820 left over, shared by three children of weight 1; across, expanded children fill the width.
    EXPECT_TRUE(Near(Bounds(a), {340, 1460 - 100 - 820 / 3.0f, 400, 100 + 820 / 3.0f}));
    EXPECT_NEAR(Bounds(c).yMin(), 460, 0.01f);

    // 90 units for children that need 60 at least and want 180: a quarter of the way from minimum
    // to preferred.
    group_->rectTransform()->SetSizeDelta({400, 90});
    StepFrames(1);
    EXPECT_NEAR(Bounds(a).height, 40, 0.01f);
    EXPECT_NEAR(Bounds(b).height, 27.5f, 0.01f);
    EXPECT_NEAR(Bounds(c).height, 22.5f, 0.01f);
    EXPECT_NEAR(Bounds(c).yMin(), Bounds(group_).yMin(), 0.01f);
}

TEST_F(LayoutGroupTest, ARowPlacesChildrenItDoesNotSizeInTheirSlots) {
    auto* g = MakeGroup<engine::HorizontalLayoutGroup>();
    g->SetControlChildSize(false, false);
    g->SetChildForceExpand(true, false);
    g->SetChildAlignment(LayoutGroup::Alignment::LowerRight);
    g->SetSpacing(10);
    SceneObject* a = Box("A", {0, 0}, {60, 70}, group_->transform());
    SceneObject* b = Box("B", {0, 0}, {100, 40}, group_->transform());
    StepFrames(1);
    // Slots: (400 - 10 - 160) / 2 = 115 added to each; each child keeps its size at its slot's right
    // end and on the bottom edge.
    EXPECT_TRUE(Near(Bounds(a), {340 + 175 - 60, 460, 60, 70}));
    EXPECT_TRUE(Near(Bounds(b), {340 + 175 + 10 + 215 - 100, 460, 100, 40}));
}

TEST_F(LayoutGroupTest, NestedGroupsAndAFitterSizeAColumnToItsTexts) {
    auto* column = MakeGroup<engine::VerticalLayoutGroup>();
    column->SetChildForceExpand(false, false);
    column->SetPadding({0, 0, 12, 12});
    auto* fitter = group_->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::Fit::PreferredSize);
    fitter->SetHorizontalFit(engine::ContentSizeFitter::Fit::PreferredSize);
    engine::Label* labels[2];
    for (engine::Label*& label : labels) {
        SceneObject* row = engine::Scene::CreateUIObject("Row", group_->transform());
        auto* rowGroup = row->AddComponent<engine::HorizontalLayoutGroup>();
        rowGroup->SetChildForceExpand(false, false);
        rowGroup->SetSpacing(8);
        engine::Scene::CreateUIObject("Icon", row->transform())
            ->AddComponent<engine::LayoutElement>()
            ->SetPreferredSize({64, 64});
        label = engine::Scene::CreateUIObject("Label", row->transform())->AddComponent<engine::Label>();
        label->SetFontSize(40);
        label->SetWordWrapping(false);
    }
    labels[0]->SetText("Short");
    labels[1]->SetText("A much longer line");
    StepFrames(1);
    const float wide = labels[1]->preferredWidth();
    EXPECT_NEAR(Bounds(group_).width, 64 + 8 + wide, 0.01f);
    EXPECT_NEAR(Bounds(group_).height, 12 + 64 + 64 + 12, 0.01f);
    EXPECT_NEAR(Bounds(labels[1]->sceneObject()).width, wide, 0.01f);

    labels[0]->SetText("Now the first line is the longest one");
    StepFrames(1);
    EXPECT_NEAR(Bounds(group_).width, 64 + 8 + labels[0]->preferredWidth(), 0.01f);
    EXPECT_GT(Bounds(group_).width, 64 + 8 + wide);
}

TEST_F(LayoutGroupTest, LaysOutOnlyWhenSomethingChanged) {
    auto* g = MakeGroup<engine::VerticalLayoutGroup>();
    g->SetChildForceExpand(false, false);
    SceneObject* a = Child({80, 100});
    SceneObject* b = Child({80, 50});
    StepFrames(1);
    const uint64_t settled = engine::LayoutRebuilder::rebuildCount();
    StepFrames(5);
    EXPECT_EQ(engine::LayoutRebuilder::rebuildCount(), settled);

    // Each change below is laid out once, on the next frame.
    a->SetActive(false);
    StepFrames(3);
    EXPECT_EQ(engine::LayoutRebuilder::rebuildCount(), settled + 1);
    EXPECT_NEAR(Bounds(b).yMax(), 1460, 0.01f);

    SceneObject* c = Child({80, 30});
    c->transform()->SetSiblingIndex(0);
    StepFrames(3);
    EXPECT_EQ(engine::LayoutRebuilder::rebuildCount(), settled + 2);
    EXPECT_NEAR(Bounds(b).yMax(), 1430, 0.01f);

    group_->rectTransform()->SetSizeDelta({400, 600});
    StepFrames(3);
    EXPECT_EQ(engine::LayoutRebuilder::rebuildCount(), settled + 3);
    EXPECT_NEAR(Bounds(c).yMax(), 1260, 0.01f);

    // A child moved by hand stays where it was put until the layout has a reason to run again.
    b->rectTransform()->SetAnchoredPosition({0, -500});
    StepFrames(2);
    EXPECT_EQ(engine::LayoutRebuilder::rebuildCount(), settled + 3);
}

TEST_F(LayoutGroupTest, ForceRebuildLaysOutAtOnce) {
    auto* g = MakeGroup<engine::HorizontalLayoutGroup>();
    g->SetChildForceExpand(false, false);
    SceneObject* a = Child({120, 80});
    SceneObject* b = Child({60, 80});
    engine::LayoutRebuilder::ForceRebuild(*b->rectTransform());
    EXPECT_TRUE(Near(Bounds(a), {340, 1380, 120, 80}));
    EXPECT_TRUE(Near(Bounds(b), {460, 1380, 60, 80}));
}

}  // namespace
