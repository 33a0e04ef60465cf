/*
 * Checks scrolling lists that keep row objects just for the part in view and bind them to new
 * indexes as the content moves. The fixture builds a view 250 high with a content rect and
 * inactive row templates. A test fills the list with Init, or with Refresh where the list knows
 * its own count, then moves the content with ScrollTo and steps a frame so that the list reacts.
 * The row binder records the index it was last given, so a row's data, position and index can be
 * compared. For the simple list at its default spacing, rows lie 110 apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "support/EngineTest.h"
#include "ui/widgets/AdvancedChildsScrollingFaker.h"
#include "ui/widgets/ChildDataRefresher.h"
#include "ui/widgets/SimpleChildsScrollingFaker.h"

namespace {

using engine::Json;
using engine::RectTransform;
using engine::SceneObject;

// Writes "Row i" into the row's label and remembers the index it shows.
class RowBinder : public ChildDataRefresher {
    ENGINE_TYPE_NAME(RowBinder)

public:
    // No row has the index -1, so a row that was never bound can't pass for row 0.
    int shown = -1;
    void RefreshChildData(int iChild) override {
        shown = iChild;
        // The label is optional; the index is recorded either way.
        if (auto* label = GetComponent<engine::Label>()) label->SetText("Row " + std::to_string(iChild));
    }
};
// Registering the type lets the template JSON below refer to it by name.
ENGINE_REGISTER_COMPONENT(RowBinder);

// Rows of two kinds that share one object name: even rows tall, odd rows short.
class TwoKindList : public AdvancedChildsScrollingFaker {
    ENGINE_TYPE_NAME(TwoKindList)

public:
    int rows = 0;
    // The second can't be called short, which is a C++ keyword; its key in the JSON still is.
    engine::Ref<SceneObject> tall, shortRow;

    void Configure(const engine::TemplateProps& props) override {
        // The base reads its own settings from the same props, among them the scroll view and the
        // content rect, so this call must stay.
        AdvancedChildsScrollingFaker::Configure(props);
        props.ReadRef("tall", tall);
        props.ReadRef("short", shortRow);
        props.Read("rows", rows);
    }

protected:
    // The list supplies its own row count, so Refresh is enough and the test needs no Init.
    int getChildCount() override { return rows; }
    std::vector<SceneObject*> getTemplateList() override { return {tall.Get(), shortRow.Get()}; }
    // Must return one of the objects listed above. Both are named Row in the test, so pools told
    // apart by name would mix the two kinds.
    SceneObject* getTemplate(int iChild) override { return iChild % 2 == 0 ? tall.Get() : shortRow.Get(); }
};
ENGINE_REGISTER_COMPONENT(TwoKindList);

// A 300 x 250 scroll view whose content hangs from its top, and an inactive row template 100 high.
class RecyclingListTest : public EngineTest {
protected:
    // Points content_ at the newest tree, so Build has to run before ScrollTo or the window check.
    // The templates text follows a comma in the JSON and must therefore hold at least one object.
    SceneObject* Build(const std::string& list, const std::string& templates) {
        templ_ = std::make_unique<engine::Template>(
            "Test/List", Json::parse(R"({ "name": "List", "rect": { "sizeDelta": [300, 250] },
            "components": [ { "type": "ScrollView", "content": "@Content", "inertia": false } ],
            "children": [
                { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] },
                  "components": [ )" +
                                     list + R"( ] },
                )" + templates + R"( ] })"));
        EXPECT_EQ(templ_->Validate(), std::vector<std::string>{});
        SceneObject* root = engine::Scene::Instantiate(*templ_, nullptr);
        content_ = root->Find("Content")->rectTransform();
        return root;
    }
    // Rows are anchored to the top with their pivot on the top edge, so a row's anchored y is
    // minus the distance from the content's top to its own. rowExtra is pasted after the last
    // component and must be empty or start with a comma.
    SimpleChildsScrollingFaker* Simple(float spacing = 10, const std::string& rowExtra = "") {
        SceneObject* root = Build(
            R"({ "type": "SimpleChildsScrollingFaker", "parentScrollRect": "@", "rectTransform": "@Content",
                                       "template": "@Row", "spacing": )" +
                std::to_string(spacing) + " }",
            R"({ "name": "Row", "active": false,
                  "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100] },
                  "components": [ { "type": "Label" }, { "type": "RowBinder" } )" +
                rowExtra + " ] }");
        return root->Find("Content")->GetComponent<SimpleChildsScrollingFaker>();
    }
    // The content hangs from the top of the view, so a positive y moves it up and equals the
    // distance scrolled.
    void ScrollTo(float offset) { content_->SetAnchoredPosition({0, offset}); }
    static std::vector<int> Indexes(const ChildsScrollingFaker& list) {
        std::vector<int> out;
        for (const ChildData& row : list.activatingChilds()) out.push_back(row.Index);
        return out;
    }
    // Every active row shows its own index, the window is consecutive, and it covers the viewport.
    void ExpectWindowCoversView(const ChildsScrollingFaker& list, int rowCount, float rowHeight,
                                float spacing) {
        const auto& window = list.activatingChilds();
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_FALSE(window.empty());
        for (size_t i = 0; i < window.size(); ++i) {
            EXPECT_EQ(window[i].Index, window[0].Index + static_cast<int>(i));
            EXPECT_EQ(window[i].UIRect->GetComponent<RowBinder>()->shown, window[i].Index);
            EXPECT_TRUE(window[i].UIRect->sceneObject()->activeSelf());
            EXPECT_FLOAT_EQ(window[i].UIRect->anchoredPosition().y, -(rowHeight + spacing) * window[i].Index);
        }
        const float offset = content_->anchoredPosition().y;
        for (int r = 0; r < rowCount; ++r) {
            const float top = (rowHeight + spacing) * r;
            // The view is 250 high. The comparisons are strict, so a row that merely touches an
            // edge isn't required. With rows of 100 and spacing 10 at offset 120, row 0 ends at
            // 100 and is out, while row 3 starts at 330, above the lower edge at 370, and is in.
            const bool visible = top < offset + 250 && top + rowHeight > offset;
            if (visible) {
                // The first and last index are enough to compare with, as the loop above has
                // checked that there are no holes between them.
                EXPECT_TRUE(r >= window.front().Index && r <= window.back().Index)
                    << "row " << r << " at " << offset;
            }
        }
    }

    std::unique_ptr<engine::Template> templ_;
    RectTransform* content_ = nullptr;
};

TEST_F(RecyclingListTest, FirstWindowAndOneStepOfScrolling) {
    SimpleChildsScrollingFaker* list = Simple();
    list->Init(10);
    // Ten rows and nine gaps: 10 * 100 + 9 * 10. Rows 0 to 2 start at 0, 110 and 220, inside the
    // view, and row 3 at 330 lies below it.
    EXPECT_FLOAT_EQ(content_->rect().height, 1090);
    EXPECT_EQ(Indexes(*list), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(list->activatingChilds()[2].UIRect->anchoredPosition().y, -220);
    EXPECT_EQ(list->activatingChilds()[1].UIRect->GetComponent<engine::Label>()->text(), "Row 1");

    ScrollTo(120);
    StepFrames(1);
    EXPECT_EQ(Indexes(*list), (std::vector<int>{1, 2, 3}));
    const RectTransform* row3 = list->activatingChilds()[2].UIRect.Get();
    // Row 3 is at -330 within the content, and the content has moved up by 120, so seen from the
    // view it is at -330 + 120 = -210.
    EXPECT_FLOAT_EQ(list->getChildAnchoredPositionVsParent(row3), -210);
    EXPECT_EQ(row3->GetComponent<engine::Label>()->text(), "Row 3");
    EXPECT_LE(list->createdCount(), 5);
}

TEST_F(RecyclingListTest, EmptyListAndRefreshReusesRows) {
    SimpleChildsScrollingFaker* list = Simple();
    list->Init(0);
    EXPECT_FLOAT_EQ(content_->rect().height, 0);
    EXPECT_TRUE(list->activatingChilds().empty());
    // The update that runs with the frames has to cope with an empty window as well.
    StepFrames(3);
    EXPECT_TRUE(list->activatingChilds().empty());

    list->Init(10);
    // A refresh must give the old rows back before it takes new ones, or the count would rise with
    // every call.
    const int created = list->createdCount();
    list->Refresh();
    list->Refresh();
    EXPECT_EQ(list->createdCount(), created);
    EXPECT_EQ(Indexes(*list), (std::vector<int>{0, 1, 2}));
}

TEST_F(RecyclingListTest, RowOuterPadsCountInHeightAndPlacement) {
    // The row has no children, so its fitter sizes it by padStart alone, to 100. With the outer
    // pads it takes up 110, and three rows with two gaps come to 350.
    SimpleChildsScrollingFaker* list = Simple(
        10,
        R"(, { "type": "VerticalContentSizeFitter", "outPadStart": 5, "outPadEnd": 5, "padStart": 100 })");
    list->Init(3);
    EXPECT_FLOAT_EQ(content_->rect().height, 3 * 110 + 2 * 10);
    const auto& window = list->activatingChilds();
    ASSERT_EQ(window.size(), 3u);
    EXPECT_FLOAT_EQ(window[0].UIRect->anchoredPosition().y, -5);
    // Counted from the top: the upper pad of row 0, its 100, its lower pad, the gap and the upper
    // pad of row 1, 125 in all.
    EXPECT_FLOAT_EQ(window[1].UIRect->anchoredPosition().y, -5 - 100 - 5 - 10 - 5);
}

TEST_F(RecyclingListTest, HundredsOfRowsScrolledEndToEndKeepAFewRowsBound) {
    SimpleChildsScrollingFaker* list = Simple(10);
    list->Init(300);
    EXPECT_FLOAT_EQ(content_->rect().height, 300 * 110 - 10);
    const float end = content_->rect().height - 250;
    // Steps of 37, and of 53 on the way back, are shorter than a row and share no factor with the
    // 110 between rows, so row edges cross the view's edges at many different offsets.
    for (float offset = 0; offset <= end; offset += 37) {
        ScrollTo(offset);
        StepFrames(1);
        ExpectWindowCoversView(*list, 300, 100, 10);
        // A view of 250 can show parts of at most four such rows, so the limit leaves room for one
        // more.
        ASSERT_LE(list->activatingChilds().size(), 5u) << offset;
    }
    for (float offset = end; offset >= 0; offset -= 53) {
        ScrollTo(offset);
        StepFrames(1);
        ExpectWindowCoversView(*list, 300, 100, 10);
    }
    // Counts over the whole trip down and back, so rows that were dropped instead of reused would
    // push this up.
    EXPECT_LE(list->createdCount(), 8);
}

TEST_F(RecyclingListTest, JumpFartherThanTheViewRebuildsTheWindowAtOnce) {
    SimpleChildsScrollingFaker* list = Simple(10);
    list->Init(300);
    // 20000 / 110 = 181.8, and row 181 covers 19910 to 20010, so it is the first one still in
    // view. No row of the old window is visible any more.
    ScrollTo(20000);
    StepFrames(1);
    ExpectWindowCoversView(*list, 300, 100, 10);
    EXPECT_EQ(list->activatingChilds().front().Index, 181);
    ScrollTo(0);
    StepFrames(1);
    EXPECT_EQ(list->activatingChilds().front().Index, 0);
    ExpectWindowCoversView(*list, 300, 100, 10);

    // A first window with nothing in view (the content scrolled past its end before the refresh).
    ScrollTo(99999);
    // Runs before a frame passes, while the content is far beyond its height of 32990. The next
    // frame then has to build a window with no existing row to start from.
    list->Refresh();
    EXPECT_TRUE(list->activatingChilds().empty());
    ScrollTo(500);
    StepFrames(1);
    ExpectWindowCoversView(*list, 300, 100, 10);
}

TEST_F(RecyclingListTest, ScrolledByASwipeThroughThePointerRouting) {
    SimpleChildsScrollingFaker* list = Simple(10);
    list->Init(40);
    SceneObject* canvas = engine::Scene::CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    SceneObject* view = content_->sceneObject()->parent();
    // The list was built outside a canvas and is moved under one so that pointer input can reach
    // it.
    view->transform()->SetParent(canvas->transform(), false);
    view->AddComponent<engine::Image>();  // what the pointer hits
    // An upward drag of 600, of which the content must follow more than 500. Row 3 ends at 430 and
    // row 4 at 540, so row 4 is the earliest that may still be in the window.
    Swipe({540, 900}, {540, 1500}, 0.5);
    StepFrames(1);
    EXPECT_GT(content_->anchoredPosition().y, 500);
    ExpectWindowCoversView(*list, 40, 100, 10);
    EXPECT_GE(list->activatingChilds().front().Index, 4);
}

TEST_F(RecyclingListTest, RowsOfTwoTemplatesGoBackToTheirOwnPool) {
    SceneObject* root =
        Build(R"({ "type": "TwoKindList", "parentScrollRect": "@", "rectTransform": "@Content",
                                   "tall": "@Tall/Row", "short": "@Short/Row", "rows": 60 })",
              R"({ "name": "Tall", "active": false, "children": [
                    { "name": "Row", "rect": { "sizeDelta": [300, 100] }, "components": [ { "type": "RowBinder" }, { "type": "Label", "text": "tall" } ] } ] },
                  { "name": "Short", "active": false, "children": [
                    { "name": "Row", "rect": { "sizeDelta": [300, 40] }, "components": [ { "type": "RowBinder" }, { "type": "Label", "text": "short" } ] } ] })");
    auto* list = root->Find("Content")->GetComponent<TwoKindList>();
    list->Refresh();
    // Sixty rows without spacing, half of each kind: 3000 + 1200 = 4200.
    EXPECT_FLOAT_EQ(content_->rect().height, 30 * 100 + 30 * 40);
    // The last offset stays below 4200 - 250 = 3950, so the content fills the view at every step.
    for (float offset = 0; offset < 3900; offset += 45) {
        ScrollTo(offset);
        StepFrames(1);
        for (const ChildData& row : list->activatingChilds()) {
            // A row taken from the other kind's pool would show up here by its height.
            EXPECT_FLOAT_EQ(row.UIRect->rect().height, row.Index % 2 == 0 ? 100 : 40) << "row " << row.Index;
            // The templates set no pivot, so the list has to put it on the top edge, from which it
            // places its rows.
            EXPECT_EQ(row.UIRect->pivot().y, 1);
        }
    }
}

}  // namespace
