/*
 * Checks a paged panel: which page is shown, when the two buttons and the dots row appear, and how
 * dots are reused when the set of pages changes. SetUp builds the book from generated JSON, hands
 * the buttons to the manager and caches the parts; small helpers then read the visible state back
 * as page numbers and dot counts. The usual order is to pick the pages with SetCustomPages or
 * SetAllPages and then call ForcePage, whose argument is a position in that set and not the number
 * in a page's name.
 */
#include "ui/widgets/PagesManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/LayoutGroup.h"
#include "support/EngineTest.h"

namespace {

using engine::Json;
using engine::SceneObject;

// A book of seven pages with a dots row and two buttons.
class PagesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Two lists grow side by side: the child objects, and the references to them for
        // pagesTransforms. For i = 1 they gain an object named Page1 and the entry "@Page1". The
        // first item gets no leading comma, as JSON allows no stray one.
        std::string pages, refs;
        for (int i = 0; i < 7; ++i) {
            pages +=
                std::string(i ? ", " : "") + R"({ "name": "Page)" + std::to_string(i) + R"(", "rect": {} })";
            refs += std::string(i ? ", " : "") + "\"@Page" + std::to_string(i) + "\"";
        }
        // The layout group starts with forced expansion and upper left alignment, so a test can
        // see the dots manager replace both. Dot is inactive because it is the template that the
        // visible dots are made from.
        templ_ = std::make_unique<engine::Template>("Test/Book",
                                                    Json::parse(R"({ "name": "Book", "rect": {},
            "components": [ { "type": "PagesManager", "pagesTransforms": [)" +
                                                                refs + R"(], "dotsManager": "@Dots" } ],
            "children": [ )" + pages + R"(,
                { "name": "Dots", "rect": { "sizeDelta": [400, 40] },
                  "components": [ { "type": "HorizontalLayoutGroup", "childForceExpandWidth": true, "childAlignment": "UpperLeft" },
                                  { "type": "DotsOfPagesManager", "dotOfPageTemplate": "@Dot" } ] },
                { "name": "Dot", "active": false, "rect": { "sizeDelta": [30, 30] },
                  "components": [ { "type": "Image" }, { "type": "DotOfPageController", "insideImage": "@Dot/Inside" } ],
                  "children": [ { "name": "Inside", "rect": {}, "components": [ { "type": "Image" } ] } ] },
                { "name": "Prev", "rect": {}, "components": [ { "type": "Button" } ] },
                { "name": "Next", "rect": {}, "components": [ { "type": "Button" } ] } ] })"));
        EXPECT_EQ(templ_->Validate(), std::vector<std::string>{});
        book = engine::Scene::Instantiate(*templ_, nullptr);
        pages_ = book->GetComponent<PagesManager>();
        dots = book->Find("Dots")->GetComponent<DotsOfPagesManager>();
        prev = book->Find("Prev");
        next = book->Find("Next");
        // The buttons aren't named in the manager's JSON, so they have to be passed in before a
        // test reads their state.
        pages_->InitButtonRefs(prev->GetComponent<engine::Button>(), next->GetComponent<engine::Button>());
    }
    // Reads the page's own active flag, so the answer doesn't depend on its parents. The numbers
    // are those in the page names, in rising order, whatever order the custom set has.
    std::vector<int> ShownPages() const {
        std::vector<int> shown;
        for (int i = 0; i < 7; ++i) {
            if (book->Find("Page" + std::to_string(i))->activeSelf()) shown.push_back(i);
        }
        return shown;
    }
    // A dot is lit when its Inside image is enabled, and -1 means that none is. A second lit dot
    // fails the test, and the last one found is returned.
    int LitDot() const {
        int lit = -1;
        for (size_t i = 0; i < dots->Dots().size(); ++i) {
            const auto* inside =
                dots->Dots()[i]->sceneObject()->Find("Inside")->GetComponent<engine::Image>();
            if (inside->enabled()) {
                EXPECT_EQ(lit, -1) << "one dot lit";
                lit = static_cast<int>(i);
            }
        }
        return lit;
    }
    int ActiveDots() const {
        int n = 0;
        for (const auto& dot : dots->Dots()) n += dot->sceneObject()->activeSelf() ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::Template> templ_;
    SceneObject* book = nullptr;
    PagesManager* pages_ = nullptr;
    DotsOfPagesManager* dots = nullptr;
    SceneObject* prev = nullptr;
    SceneObject* next = nullptr;
};

TEST_F(PagesTest, ButtonsFollowThePageAndStopAtTheEnds) {
    EXPECT_EQ(pages_->PageCount(), 7);
    EXPECT_EQ(dots->Dots().size(), 7u) << "one dot per page from the start";
    auto* layout = book->Find("Dots")->GetComponent<engine::HorizontalLayoutGroup>();
    // Both values differ from those in the template, so the dots manager must have set them.
    EXPECT_EQ(layout->childAlignment(), engine::LayoutGroup::Alignment::MiddleCenter);
    EXPECT_FALSE(layout->childForceExpandWidth());

    pages_->SetCustomPages({0, 1, 2});
    pages_->ShowButtonsAndDots();
    pages_->ForcePage(0);
    EXPECT_EQ(ShownPages(), std::vector<int>{0});
    EXPECT_FALSE(prev->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(LitDot(), 0);
    pages_->ForcePage(2);
    EXPECT_TRUE(prev->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(LitDot(), 2);
    // The set has three positions, 0 to 2, so 3 is refused even though the book has a Page3.
    pages_->ForcePage(3);
    EXPECT_EQ(pages_->PageIndex(), 2) << "an index outside the pages changes nothing";
    // At the last position NextPage stays put and doesn't wrap to the first page; PrevPage at
    // position 0 below behaves the same way.
    pages_->NextPage();
    EXPECT_EQ(ShownPages(), std::vector<int>{2});
    pages_->ForcePage(0);
    pages_->PrevPage();
    EXPECT_EQ(ShownPages(), std::vector<int>{0});
    pages_->NextPage();
    EXPECT_EQ(ShownPages(), std::vector<int>{1});
    EXPECT_TRUE(prev->activeSelf());
    EXPECT_TRUE(next->activeSelf());

    // Hiding has to outlast a page change: going to position 2 would otherwise bring the previous
    // button back, as it did above.
    pages_->HideButtonsAndDots();
    pages_->ForcePage(2);
    EXPECT_FALSE(prev->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    EXPECT_FALSE(book->Find("Dots")->activeSelf());
}

TEST_F(PagesTest, CustomPagesInTheirOrderWithReusedDots) {
    // Positions 0 and 1 stand for Page5 and Page6, and moving on hides the page shown before.
    pages_->SetCustomPages({5, 6});
    EXPECT_EQ(ActiveDots(), 2);
    pages_->ForcePage(0);
    EXPECT_EQ(ShownPages(), std::vector<int>{5});
    pages_->ForcePage(1);
    EXPECT_EQ(ShownPages(), std::vector<int>{6});

    pages_->SetAllPages();
    EXPECT_TRUE(ShownPages().empty()) << "every page hidden until one is forced";
    // Going from seven pages to two keeps the seven dot objects in the row, two active and five
    // waiting. Going back to seven wakes those five, so the created count stays at 7.
    pages_->SetCustomPages({3, 1});
    EXPECT_EQ(ActiveDots(), 2);
    int waiting = 0;
    for (int i = 0; i < book->Find("Dots")->childCount(); ++i)
        waiting += book->Find("Dots")->GetChild(i)->activeSelf() ? 0 : 1;
    EXPECT_EQ(waiting, 5) << "the other dots wait inactive";
    pages_->SetAllPages();
    EXPECT_EQ(ActiveDots(), 7);
    EXPECT_EQ(dots->CreatedCount(), 7) << "no new dots";
    pages_->ForcePage(0);
    EXPECT_EQ(ShownPages(), std::vector<int>{0});
}

TEST_F(PagesTest, DotsRowGetsItsLayoutGroup) {
    // Adding the component to a bare object must bring the layout group along.
    auto* row = engine::Scene::CreateUIObject("Row")->AddComponent<DotsOfPagesManager>();
    EXPECT_NE(row->GetComponent<engine::HorizontalLayoutGroup>(), nullptr);

    // A book whose panel wakes before its dots row and whose row carries no layout group of its own.
    const engine::Template templ("Test/SmallBook", Json::parse(R"({ "name": "SmallBook", "rect": {},
        "components": [ { "type": "PagesManager", "pagesTransforms": ["@P0", "@P1"], "dotsManager": "@Dots" } ],
        "children": [ { "name": "P0", "rect": {} }, { "name": "P1", "rect": {} },
          { "name": "Dots", "rect": {}, "components": [ { "type": "DotsOfPagesManager", "dotOfPageTemplate": "@Dot" } ] },
          { "name": "Dot", "active": false, "rect": {},
            "components": [ { "type": "Image" }, { "type": "DotOfPageController", "insideImage": "@Dot" } ] } ] })"));
    const SceneObject* small = engine::Scene::Instantiate(templ, nullptr);
    const auto* layout = small->Find("Dots")->GetComponent<engine::HorizontalLayoutGroup>();
    // An ASSERT here, because the lines below read through the pointer.
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->childAlignment(), engine::LayoutGroup::Alignment::MiddleCenter)
        << "centred from the start";
    EXPECT_FALSE(layout->childForceExpandWidth());
}

TEST_F(PagesTest, UnknownPageIndexesAreLeftOut) {
    // Indexes 9 and -1 have no page and are dropped, which leaves Page2 and one dot. The log check
    // covers the 9 alone.
    pages_->SetCustomPages({2, 9, -1});
    EXPECT_EQ(pages_->PageCount(), 1);
    EXPECT_EQ(ActiveDots(), 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[PagesManager] No page at index 9"), 1);
}

}  // namespace
