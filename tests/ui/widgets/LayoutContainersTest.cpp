/*
 * Checks the widgets that size containers and place their children: stacking fitters for both
 * axes, aligners, sizers, a text writer and two kinds of scaler. A test builds a small object tree
 * from template JSON through Build or Column, calls the widget's refresh or scale method by hand,
 * then reads rects, anchors and positions back. No frames are stepped here, so a result has to be
 * in place when the call returns. Expected values are worked out from the numbers in the JSON; in
 * a stack, y falls from the container's top and x grows from its left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "support/EngineTest.h"
#include "ui/widgets/ContentSizers.h"
#include "ui/widgets/HorizontalAlignChilds.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"
#include "ui/widgets/RectTransformFittingScaler.h"
#include "ui/widgets/RectTransformScaler.h"
#include "ui/widgets/TextAndFitter.h"
#include "ui/widgets/VerticalContentSizeFitter.h"

namespace {

using engine::Json;
using engine::RectTransform;
using engine::SceneObject;

// Keeps the built templates for the length of a test and gives shorthands for the two values the
// stacking tests read again and again, a height and a child's y.
class LayoutContainersTest : public EngineTest {
protected:
    // Builds a tree from template JSON, checking it has no errors.
    SceneObject* Build(const std::string& json) {
        // Unique pointers keep the templates at fixed addresses when a later Build in the same
        // test grows the vector.
        templates_.push_back(std::make_unique<engine::Template>("Test/Layout", Json::parse(json)));
        // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and
        // can't be used in a function that returns a pointer. A faulty template is reported and
        // then instantiated all the same.
        EXPECT_EQ(templates_.back()->Validate(), std::vector<std::string>{});
        return engine::Scene::Instantiate(*templates_.back(), nullptr);
    }
    // A column of three rows 100, 50 and 30 high under a vertical fitter with the given extra settings.
    SceneObject* Column(const std::string& settings) {
        // The settings text is pasted in right after the spacing value, so it must be empty or
        // start with a comma. With no extras the height comes to 10 + 100 + 5 + 50 + 5 + 30 + 20 =
        // 220, which replaces the 10 given here.
        return Build(R"({ "name": "Column", "rect": { "sizeDelta": [400, 10] },
            "components": [ { "type": "VerticalContentSizeFitter", "padStart": 10, "padEnd": 20, "spacing": 5)" +
                     settings + R"( } ],
            "children": [
                { "name": "A", "rect": { "sizeDelta": [300, 100] } },
                { "name": "B", "rect": { "sizeDelta": [300, 50] } },
                { "name": "C", "rect": { "sizeDelta": [300, 30] } } ] })");
    }
    // Reads the resolved rect and not sizeDelta, which is 0 for the stretched container below
    // although that container is 500 high.
    static float Height(SceneObject* o) { return o->rectTransform()->rect().height; }
    // The value is relative to the child's anchor. Once a fitter has moved that anchor to the top
    // edge, it is the negative distance from the top down to the child's middle.
    static float Y(SceneObject* o, const char* child) {
        return o->Find(child)->rectTransform()->anchoredPosition().y;
    }

    std::vector<std::unique_ptr<engine::Template>> templates_;
};

TEST_F(LayoutContainersTest, VerticalFitterStacksFromTheTop) {
    SceneObject* column = Column("");
    auto* fitter = column->GetComponent<VerticalContentSizeFitter>();
    fitter->Refresh(true);
    EXPECT_FLOAT_EQ(Height(column), 220);
    // A centre lies below the padding, rows and gaps above it plus half its own height: A 10 + 50,
    // B 10 + 100 + 5 + 25, C 10 + 100 + 5 + 50 + 5 + 15, all negated.
    EXPECT_FLOAT_EQ(Y(column, "A"), -60);
    EXPECT_FLOAT_EQ(Y(column, "B"), -140);
    EXPECT_FLOAT_EQ(Y(column, "C"), -185);
    // The template gives no anchors or pivot, so the fitter has to set them; the positions above
    // are right only against a top anchor and a middle pivot.
    const RectTransform* a = column->Find("A")->rectTransform();
    EXPECT_EQ(a->anchorMin().y, 1);
    EXPECT_EQ(a->anchorMax().y, 1);
    EXPECT_EQ(a->pivot().y, 0.5f);
    // The top edge of A lies 10 below the container's top edge.
    EXPECT_NEAR(a->GetWorldCorners()[1].y, column->rectTransform()->GetWorldCorners()[1].y - 10, 1e-3);

    // A hidden row gives up its height and one gap: 220 - 50 - 5 = 165. C moves up by the same 55,
    // from -185 to -130.
    column->Find("B")->SetActive(false);
    fitter->Refresh(true);
    EXPECT_FLOAT_EQ(Height(column), 165);
    EXPECT_FLOAT_EQ(Y(column, "C"), -130);
}

TEST_F(LayoutContainersTest, SizeRulesOfTheFitter) {
    struct Case {
        const char* settings;
        float height;
    };
    // A preferred count of 5 adds room for two rows beyond the three real ones, 2 * (30 + 5) = 70,
    // where 30 is the height of C. The maximum is a cap and not a target: 150 cuts the 220 down,
    // while 500 leaves it as it is.
    for (const Case& c : {Case{"", 220}, Case{R"(, "childCountPreferred": 5)", 290},
                          Case{R"(, "customMaximumSize": true, "maximumSize": 150)", 150},
                          Case{R"(, "customMaximumSize": true, "maximumSize": 500)", 220}}) {
        // A new column per case, so that no size or setting carries over from the case before.
        SceneObject* column = Column(c.settings);
        column->GetComponent<VerticalContentSizeFitter>()->Refresh(true);
        EXPECT_FLOAT_EQ(Height(column), c.height) << c.settings;
    }
    // With no children there are no gaps either, and just the paddings remain: 7 + 9.
    SceneObject* empty = Build(
        R"({ "rect": {}, "components": [ { "type": "VerticalContentSizeFitter", "padStart": 7, "padEnd": 9 } ] })");
    empty->GetComponent<VerticalContentSizeFitter>()->Refresh(true);
    EXPECT_FLOAT_EQ(Height(empty), 16);

    SceneObject* column = Column("");
    auto* fitter = column->GetComponent<VerticalContentSizeFitter>();
    // A negative padding keeps the current value: the start stays at 10 while the end goes from 20
    // to 8.
    fitter->SetPadding(-1, 8);
    fitter->Refresh(true);
    EXPECT_FLOAT_EQ(Height(column), 10 + 100 + 5 + 50 + 5 + 30 + 8);
    // The same sum is also a return value, and it must agree with the height just applied.
    EXPECT_FLOAT_EQ(fitter->calculateRectSize(false), 208);
}

TEST_F(LayoutContainersTest, NestedFitterCountsItsCachedSizeAndOuterPads) {
    // Group is given a height of 999, which would show up in the sums below if the outer fitter
    // measured it before the group had shrunk to its 40.
    SceneObject* column = Build(R"({ "name": "Column", "rect": { "sizeDelta": [400, 10] },
        "components": [ { "type": "VerticalContentSizeFitter", "padStart": 10, "spacing": 5 } ],
        "children": [
            { "name": "Group", "rect": { "sizeDelta": [300, 999] },
              "components": [ { "type": "VerticalContentSizeFitter", "outPadStart": 4, "outPadEnd": 6 } ],
              "children": [ { "name": "Inner", "rect": { "sizeDelta": [300, 40] } } ] },
            { "name": "After", "rect": { "sizeDelta": [300, 20] } } ] })");
    column->GetComponent<VerticalContentSizeFitter>()->Refresh(true);
    SceneObject* group = column->Find("Group");
    EXPECT_FLOAT_EQ(Height(group), 40) << "children are refreshed first";
    // The outer pads 4 and 6 lie outside the group's own rect: its height stays 40, yet it takes
    // up 50 in the column, which makes 85 in all.
    EXPECT_FLOAT_EQ(Height(column), 10 + (40 + 10) + 5 + 20);
    // The group's centre is past the column padding, its own upper pad and half of 40, so at -34.
    // The next row starts after the group's lower pad and the gap, which puts its centre at -75.
    EXPECT_FLOAT_EQ(Y(column, "Group"), -(10 + 4 + 20));
    EXPECT_FLOAT_EQ(Y(column, "After"), -(10 + 4 + 40 + 6 + 5 + 10));
    // The static helpers work from a RectTransform. The total for the group includes its outer
    // pads, 4 + 40 + 6, and a row without a fitter is measured by its rect, 20.
    EXPECT_FLOAT_EQ(VerticalContentSizeFitter::GetTotalHeight(group->rectTransform()), 50);
    EXPECT_FLOAT_EQ(VerticalContentSizeFitter::GetOutPadTop(group->rectTransform()), 4);
    EXPECT_FLOAT_EQ(VerticalContentSizeFitter::GetRectSizeHeight(column->Find("After")->rectTransform()), 20);
}

TEST_F(LayoutContainersTest, HorizontalFitterStacksRightwardsAndIgnoresVerticalChildFitters) {
    // Child A carries a vertical fitter with an outer pad of 100. Pads count along their own axis,
    // so the row must come to 102 and not 202.
    SceneObject* row = Build(R"({ "name": "Row", "rect": { "sizeDelta": [10, 100] },
        "components": [ { "type": "HorizontalContentSizeFitter", "padStart": 8, "spacing": 4 } ],
        "children": [
            { "name": "A", "rect": { "sizeDelta": [60, 50] },
              "components": [ { "type": "VerticalContentSizeFitter", "outPadStart": 100 } ] },
            { "name": "B", "rect": { "sizeDelta": [30, 50] } } ] })");
    row->GetComponent<HorizontalContentSizeFitter>()->Refresh(false);
    EXPECT_FLOAT_EQ(row->rectTransform()->rect().width, 8 + 60 + 4 + 30);
    EXPECT_FLOAT_EQ(row->Find("A")->rectTransform()->anchoredPosition().x, 38);
    // The centre of B is at 8 + 60 + 4 + 15 = 87, measured from a left anchor.
    EXPECT_FLOAT_EQ(row->Find("B")->rectTransform()->anchoredPosition().x, 87);
    EXPECT_EQ(row->Find("B")->rectTransform()->anchorMin().x, 0);
}

TEST_F(LayoutContainersTest, StretchedContainerSpreadsItsChildren) {
    // The column's anchors span its parent, so its height follows the parent and the fitter
    // spreads the children instead of resizing. The paddings leave 500 - 100 = 400 between the
    // first and the last pivot, which gives three children steps of 200. Their own height of 20
    // plays no part.
    SceneObject* parent = Build(R"({ "name": "Holder", "rect": { "sizeDelta": [200, 500] },
        "children": [ { "name": "Column", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "VerticalContentSizeFitter", "padStart": 50, "padEnd": 50 } ],
            "children": [ { "name": "A", "rect": { "sizeDelta": [10, 20] } }, { "name": "B", "rect": { "sizeDelta": [10, 20] } },
                          { "name": "C", "rect": { "sizeDelta": [10, 20] } } ] } ] })");
    SceneObject* column = parent->Find("Column");
    column->GetComponent<VerticalContentSizeFitter>()->Refresh(true);
    EXPECT_FLOAT_EQ(Height(column), 500) << "a stretched container keeps its size";
    // Pivots spread evenly from the start padding to the end padding: 50, 250 and 450 below the top.
    const float top = column->rectTransform()->GetWorldCorners()[1].y;
    // World positions are compared so that the check doesn't depend on which anchors the fitter
    // picks; the tolerance covers float error in the conversion.
    EXPECT_NEAR(column->Find("A")->transform()->position().y, top - 50, 1e-3);
    EXPECT_NEAR(column->Find("B")->transform()->position().y, top - 250, 1e-3);
    EXPECT_NEAR(column->Find("C")->transform()->position().y, top - 450, 1e-3);
}

TEST_F(LayoutContainersTest, SpreadModeScalesTheStackOverTheContainer) {
    SceneObject* row = Build(R"({ "name": "Row", "rect": { "sizeDelta": [300, 50] },
        "components": [ { "type": "HorizontalContentSizeFitter", "autoSpacing": true } ],
        "children": [ { "name": "A", "rect": { "sizeDelta": [50, 50] } }, { "name": "B", "rect": { "sizeDelta": [50, 50] } },
                      { "name": "C", "rect": { "sizeDelta": [50, 50] } } ] })");
    row->GetComponent<HorizontalContentSizeFitter>()->Refresh(true);
    EXPECT_FLOAT_EQ(row->rectTransform()->rect().width, 300);
    // The children fill 150 of a row 300 wide, so the stack is stretched by two and a child gets a
    // slot of 100. It sits at the right end of its slot: A spans 50 to 100 and C ends at 300,
    // which puts the centres at 75, 175 and 275.
    EXPECT_FLOAT_EQ(row->Find("A")->rectTransform()->anchoredPosition().x, 75);
    EXPECT_FLOAT_EQ(row->Find("B")->rectTransform()->anchoredPosition().x, 175);
    EXPECT_FLOAT_EQ(row->Find("C")->rectTransform()->anchoredPosition().x, 275);
}

TEST_F(LayoutContainersTest, FitterSwitchesItsScrollViewByWhetherTheContentFits) {
    SceneObject* view = Build(R"({ "name": "View", "rect": { "sizeDelta": [300, 200] },
        "components": [ { "type": "ScrollView", "content": "@Content", "vertical": true, "horizontal": false } ],
        "children": [ { "name": "Content", "rect": { "sizeDelta": [300, 10] },
            "components": [ { "type": "VerticalContentSizeFitter" } ],
            "children": [ { "name": "Row", "rect": { "sizeDelta": [300, 200] } } ] } ] })");
    auto* scroll = view->GetComponent<engine::ScrollView>();
    auto* fitter = view->Find("Content")->GetComponent<VerticalContentSizeFitter>();
    fitter->Refresh(true);
    EXPECT_FALSE(scroll->enabled()) << "as tall as the view: nothing to scroll";
    // One unit more than the view's 200 is enough to switch scrolling back on. Together with the
    // check at equal height this fixes the boundary: equal still counts as fitting.
    view->Find("Content/Row")->rectTransform()->SetSizeDelta({300, 201});
    fitter->Refresh(true);
    EXPECT_TRUE(scroll->enabled());
    // Content 50 high fits easily and would switch off a view that scrolls vertically. With
    // vertical scrolling off the fitter must leave the enabled state as it found it, which is true
    // from the step before.
    scroll->SetVertical(false);
    view->Find("Content/Row")->rectTransform()->SetSizeDelta({300, 50});
    fitter->Refresh(true);
    EXPECT_TRUE(scroll->enabled()) << "it does not scroll along the fitter's axis";
}

TEST_F(LayoutContainersTest, CustomChildrenWithAMissingEntryLeaveEverythingAlone) {
    // A null in the custom list stops the whole refresh: the column keeps its height of 10, where
    // merely skipping the null would have given 50 for B.
    SceneObject* column = Build(R"({ "name": "Column", "rect": { "sizeDelta": [400, 10] },
        "components": [ { "type": "VerticalContentSizeFitter", "autoChild": false, "customChilds": ["@B", null] } ],
        "children": [ { "name": "A", "rect": { "sizeDelta": [300, 100] } }, { "name": "B", "rect": { "sizeDelta": [300, 50] } } ] })");
    auto* fitter = column->GetComponent<VerticalContentSizeFitter>();
    fitter->Refresh(true);
    EXPECT_FLOAT_EQ(Height(column), 10);
    column = Build(R"({ "name": "Column", "rect": { "sizeDelta": [400, 10] },
        "components": [ { "type": "VerticalContentSizeFitter", "autoChild": false, "customChilds": ["@B"] } ],
        "children": [ { "name": "A", "rect": { "sizeDelta": [300, 100] } }, { "name": "B", "rect": { "sizeDelta": [300, 50] } } ] })");
    column->GetComponent<VerticalContentSizeFitter>()->Refresh(true);
    EXPECT_FLOAT_EQ(Height(column), 50) << "only the listed child counts";
    // A takes no room although it is an active child, so B starts at the top edge and its centre
    // lies at half of 50.
    EXPECT_FLOAT_EQ(Y(column, "B"), -25);
}

TEST_F(LayoutContainersTest, AlignAndSizeToTheWidestChild) {
    // The box starts 10 wide with its pivot at the left, so the width of 200 and the middle pivot
    // found below are the work of the refresh.
    SceneObject* box = Build(R"({ "name": "Box", "rect": { "sizeDelta": [10, 10], "pivot": [0, 0] },
        "components": [ { "type": "HorizontalAlignChilds", "align": "RIGHT" } ],
        "children": [ { "name": "Wide", "rect": { "sizeDelta": [200, 10] } },
                      { "name": "Hidden", "active": false, "rect": { "sizeDelta": [120, 10] } } ] })");
    box->GetComponent<HorizontalAlignChilds>()->Refresh(false);
    const RectTransform* wide = box->Find("Wide")->rectTransform();
    EXPECT_EQ(wide->anchorMin().x, 1);
    EXPECT_EQ(wide->anchorMax().x, 1);
    // From a right anchor a centre lies half the child's width to the left: 200 / 2 for Wide and
    // 120 / 2 for Hidden, so both right edges meet the edge of the box.
    EXPECT_FLOAT_EQ(wide->anchoredPosition().x, -100);
    EXPECT_FLOAT_EQ(box->Find("Hidden")->rectTransform()->anchoredPosition().x, -60)
        << "inactive children too";
    EXPECT_FLOAT_EQ(box->rectTransform()->rect().width, 200);
    EXPECT_EQ(box->rectTransform()->pivot().x, 0.5f);

    SceneObject* sized = Build(R"({ "name": "Sized", "rect": { "sizeDelta": [10, 10] },
        "components": [ { "type": "HorizontalContentSizer", "extraWidth": 12 }, { "type": "VerticalContentSizer" } ],
        "children": [ { "name": "A", "rect": { "sizeDelta": [80, 30] } }, { "name": "B", "active": false, "rect": { "sizeDelta": [50, 70] } } ] })");
    // One static call refreshes both sizers on the object. The width is the widest child plus the
    // extra, 80 + 12 = 92; the height is the 70 of B, which is inactive but still measured.
    ChangableRectContent::TryRefreshChangableRectContent(sized->rectTransform());
    EXPECT_FLOAT_EQ(sized->rectTransform()->rect().width, 92);
    EXPECT_FLOAT_EQ(sized->rectTransform()->rect().height, 70);
}

TEST_F(LayoutContainersTest, TextAndFitterWritesEveryTextThenRefreshes) {
    // The order of work matters here: the label has to take its new text and width before the
    // root's sizer measures the children. Label, Legacy and the root all start 10 wide, so a sizer
    // that ran too early would leave the root at 10.
    SceneObject* root = Build(R"({ "name": "Price", "rect": { "sizeDelta": [10, 10] },
        "components": [ { "type": "HorizontalContentSizer" },
                        { "type": "TextAndFitter", "toBeRefresh": "@", "label": "@Label", "legacyText": "@Legacy" } ],
        "children": [ { "name": "Label", "rect": { "sizeDelta": [10, 50] },
                        "components": [ { "type": "Label", "text": "old" }, { "type": "LabelHorizontalSizer", "text": "@Label" } ] },
                      { "name": "Legacy", "rect": { "sizeDelta": [10, 50] }, "components": [ { "type": "Text", "text": "old" } ] } ] })");
    auto* both = root->GetComponent<TextAndFitter>();
    both->SetText(1250);
    auto* label = root->Find("Label")->GetComponent<engine::Label>();
    EXPECT_EQ(label->text(), "1250");
    EXPECT_EQ(root->Find("Legacy")->GetComponent<engine::Text>()->text(), "1250");
    EXPECT_NEAR(label->rectTransform()->rect().width, label->preferredWidth(), 1e-3);
    EXPECT_GT(root->rectTransform()->rect().width, 40) << "the sizer saw the label's new width";

    // The cast selects the const char* overload. A null text clears both targets instead of
    // leaving the old price in them.
    both->SetText(static_cast<const char*>(nullptr));
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(root->Find("Legacy")->GetComponent<engine::Text>()->text(), "");
}

TEST_F(LayoutContainersTest, FittingScalerResizesKeepingTheAspect) {
    SceneObject* root = Build(R"({ "name": "Frame", "rect": { "sizeDelta": [400, 300] },
        "children": [ { "name": "Picture", "rect": { "sizeDelta": [200, 100] },
            "components": [ { "type": "RectTransformFittingScaler", "targetTransform": "@", "extraWidth": 100, "extraHeight": 50,
                              "useMaxScale": true, "maxScale": 1.2 } ] } ] })");
    auto* scaler = root->Find("Picture")->GetComponent<RectTransformFittingScaler>();
    const RectTransform* picture = root->Find("Picture")->rectTransform();
    scaler->ScaleToFitWidth();  // (400 - 100) / 200 = 1.5, capped at 1.2
    EXPECT_FLOAT_EQ(picture->rect().width, 240);
    EXPECT_FLOAT_EQ(picture->rect().height, 120);
    scaler->ScaleToFitHeight();  // 300 / (120 + 50) = 1.76, capped again
    // The cap limits the ratio of a single call and not the growth over several: 120 * 1.2 = 144
    // is already 1.44 times the height the picture started with.
    EXPECT_NEAR(picture->rect().height, 144, 1e-3);
    // A wider shape makes the width the limiting side. The one factor 0.5 goes to both sides, 600
    // to 300 and 150 to 75, which keeps the ratio of 4 to 1.
    root->Find("Picture")->rectTransform()->SetSizeDelta({600, 150});
    scaler->ScaleToFit();  // width 300 / 600 = 0.5, height 300 / 200 = 1.5: the smaller
    EXPECT_FLOAT_EQ(picture->rect().width, 300);
    EXPECT_FLOAT_EQ(picture->rect().height, 75);
}

TEST_F(LayoutContainersTest, ScalerFitsByAUniformScale) {
    // Results are read from localScale here, where the fitting scaler above is judged by its rect.
    // The frame gives 100 / 200 = 0.5 by width and 100 / 100 = 1 by height, and the smaller factor
    // is the one that lets the whole logo in.
    SceneObject* root = Build(R"({ "name": "Frame", "rect": { "sizeDelta": [100, 100] },
        "children": [ { "name": "Logo", "rect": { "sizeDelta": [200, 100] },
            "components": [ { "type": "RectTransformScaler", "targetTransform": "@" } ] },
                      { "name": "Loose", "rect": {}, "components": [ { "type": "RectTransformScaler" } ] } ] })");
    auto* scaler = root->Find("Logo")->GetComponent<RectTransformScaler>();
    const engine::Transform* logo = root->Find("Logo")->transform();
    scaler->ScaleToFit();
    EXPECT_FLOAT_EQ(logo->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(logo->localScale().y, 0.5f);
    scaler->ScaleToFitHeight();
    EXPECT_FLOAT_EQ(logo->localScale().x, 1) << "capped at the maximum scale";
    // The ratios are now 400 / 200 = 2 and 400 / 100 = 4, yet the scale stops at 1: with these
    // settings the logo is shrunk to fit but not enlarged.
    root->rectTransform()->SetSizeDelta({400, 400});
    scaler->ScaleToFit();
    EXPECT_FLOAT_EQ(logo->localScale().x, 1);
    root->Find("Loose")->GetComponent<RectTransformScaler>()->ScaleToFit();
    EXPECT_FLOAT_EQ(root->Find("Loose")->transform()->localScale().x, 1) << "no target: nothing";
}

}  // namespace
