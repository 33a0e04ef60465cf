/*
 * Checks how tab views move when the stack changes and when a finger drags them. Three tabs in a
 * row, a plain main view and a pop-up are built once per test; a test settles one tab, then calls
 * the manager or feeds touches, steps the clock and looks at positions, alpha and active flags.
 * Which side a tab comes from follows from comparing the two tab ids, and an id of -1 turns the
 * slide into a fade. Touches are seen when frames are stepped, so feeding and stepping go
 * together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "support/UIManagerTest.h"
#include "ui/framework/CanvasController.h"
#include "ui/framework/TabScrollingController.h"
#include "ui/framework/TabTransition.h"

namespace {

using Fading = TabTransition::FadingResult;
using Moving = TabTransition::MovingResult;

// World units of the test camera (orthographic size 5) per design pixel on a 1080 x 1920 screen.
constexpr float kWorldPerPixel = 10.0f / 1920.0f;

TEST(TabTransitionResults, DependOnWhichSideTheOtherTabLies) {
    // The first id is the other tab's, the last is the view's own, and -1 means that the other
    // view is no tab.
    EXPECT_EQ(TabTransition::EnteringResult(-1, 1),
              (TabTransition::TransitionResult{Fading::FADING_IN, Moving::FORCE_CENTER}));
    // Tab 1 lies to the right of tab 0, so it comes in from the right and stays fully opaque.
    EXPECT_EQ(TabTransition::EnteringResult(0, 1),
              (TabTransition::TransitionResult{Fading::FORCE_ALPHA_1, Moving::RIGHT_TO_CENTER}));
    EXPECT_EQ(TabTransition::EnteringResult(2, 1),
              (TabTransition::TransitionResult{Fading::FORCE_ALPHA_1, Moving::LEFT_TO_CENTER}));
    EXPECT_EQ(TabTransition::EnteringResult(1, 1),
              (TabTransition::TransitionResult{Fading::DO_NOTHING, Moving::DO_NOTHING}));
    // For an exit, a -1 in either of the first two places is enough to make it a fade without a
    // move.
    EXPECT_EQ(TabTransition::ExitingResult(-1, 1, 1),
              (TabTransition::TransitionResult{Fading::FADING_OUT, Moving::DO_NOTHING}));
    EXPECT_EQ(TabTransition::ExitingResult(2, -1, 1),
              (TabTransition::TransitionResult{Fading::FADING_OUT, Moving::DO_NOTHING}));
    EXPECT_EQ(TabTransition::ExitingResult(0, 1, 1),
              (TabTransition::TransitionResult{Fading::FORCE_ALPHA_1, Moving::CENTER_TO_RIGHT}));
    EXPECT_EQ(TabTransition::ExitingResult(2, 1, 1),
              (TabTransition::TransitionResult{Fading::FORCE_ALPHA_1, Moving::CENTER_TO_LEFT}));
    EXPECT_EQ(TabTransition::ExitingResult(1, 1, 1),
              (TabTransition::TransitionResult{Fading::DO_NOTHING, Moving::DO_NOTHING}));
}

class TabTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        StartManager();
        for (int i = 0; i < 3; ++i) {
            const std::string name = "T" + std::to_string(i);
            WriteView("Views/" + name, "RecMain", R"("setting": {"isTabTransition": true})");
            manager_->createMainView<RecMain>("Views/" + name);
            // The three tabs share one type, and Instance gives the one built last. It has to be
            // stored right after its creation, before the next round replaces it.
            tabs_.push_back(RecMain::Instance());
        }
        plain_ = Main<RecMainB>("N");
        popUp_ = PopUp<RecPopUp>("p");
    }

    static float X(const UIView* view) { return view->transform()->position().x; }
    static float Alpha(UIView* view) { return view->CanvasGroup()->alpha(); }
    static bool Active(const UIView* view) { return view->sceneObject()->activeSelf(); }
    bool CanvasesTakeTouches() const { return manager_->GetCanvasController(0)->IsRayCasterEnabled(); }
    // Design x of the screen's centre plus `world` units.
    static engine::Vector2 At(float world) { return {540 + world / kWorldPerPixel, 960}; }
    // One world unit is 192 design pixels, so -1 puts the finger at x = 348, left of the centre at
    // 540. The frame that follows lets the touch take effect before the test looks.
    void Press(float world) {
        engine::InputFeed::PointerDown(0, At(world));
        StepFrames(1);
    }
    void MoveTo(float world) {
        engine::InputFeed::PointerMove(0, At(world));
        StepFrames(1);
    }
    void Release(float world) {
        engine::InputFeed::PointerUp(0, At(world));
        StepFrames(1);
    }
    // A tab shown and settled.
    void Show(UIView* tab) {
        // Half a second outlasts the slide. A touch that began earlier would fall into the
        // transition and start no drag.
        manager_->SwitchUI(tab);
        StepSeconds(0.5);
    }

    std::vector<RecMain*> tabs_;
    RecMainB* plain_ = nullptr;
    RecPopUp* popUp_ = nullptr;
};

// Ids count from 0 in the order of creation and go to views with isTabTransition set; the plain
// view and the pop-up keep -1.
TEST_F(TabTest, TabViewsGetTheirIdsInBuildOrderAndOthersNone) {
    EXPECT_EQ(tabs_[0]->TabId(), 0);
    EXPECT_EQ(tabs_[2]->TabId(), 2);
    EXPECT_EQ(plain_->TabId(), -1);
    EXPECT_EQ(popUp_->TabId(), -1);
    EXPECT_TRUE(manager_->IsLastTabId(2));
    EXPECT_NE(manager_->TabScrolling(), nullptr);
    // 1080 pixels times 10 / 1920 units per pixel is 5.625.
    EXPECT_NEAR(TabTransition::TabDistance(), 5.625f, 1e-4f) << "the camera's visible width";
}

TEST_F(TabTest, ANeighbourSlidesInWhileTheCurrentTabSlidesAwayFromIt) {
    Show(tabs_[1]);
    manager_->ReplaceUI(tabs_[2]);
    // Stops in mid-slide, so the strict bounds fail both for a tab that jumped and for one that
    // did not move.
    StepSeconds(0.1);
    EXPECT_GT(X(tabs_[2]), 0);
    EXPECT_LT(X(tabs_[2]), TabTransition::TabDistance()) << "coming in from the right";
    EXPECT_LT(X(tabs_[1]), 0);
    EXPECT_GT(X(tabs_[1]), -TabTransition::TabDistance()) << "going out to the left";
    EXPECT_EQ(Alpha(tabs_[1]), 1);
    EXPECT_EQ(Alpha(tabs_[2]), 1);
    StepSeconds(0.3);
    EXPECT_NEAR(X(tabs_[2]), 0, 1e-4f);
    EXPECT_FALSE(Active(tabs_[1]));

    // Tabs 2 and 0 are not next to each other, and the slide is the same: the smaller id comes
    // from the left, however far apart the two are.
    manager_->ReplaceUI(tabs_[0]);
    StepSeconds(0.1);
    EXPECT_LT(X(tabs_[0]), 0) << "tab 0 comes in from the left";
    EXPECT_GT(X(tabs_[2]), 0) << "tab 2 goes out to the right";
    StepSeconds(0.3);
    EXPECT_NEAR(X(tabs_[0]), 0, 1e-4f);
    EXPECT_NEAR(X(tabs_[2]), TabTransition::TabDistance(), 1e-4f);
    EXPECT_FALSE(Active(tabs_[2]));
}

TEST_F(TabTest, ATabArrivingFromOrLeavingForAViewThatIsNoTabFadesInPlace) {
    Show(plain_);
    // The view before was no tab, so there is no side to come from. The tab stands at 0 from the
    // start and its alpha alone runs.
    manager_->SwitchUI(tabs_[1]);
    StepSeconds(0.15);
    EXPECT_NEAR(X(tabs_[1]), 0, 1e-4f);
    EXPECT_GT(Alpha(tabs_[1]), 0.1f);
    EXPECT_LT(Alpha(tabs_[1]), 0.95f);
    StepSeconds(0.2);
    EXPECT_EQ(Alpha(tabs_[1]), 1);

    // The fade also applies when the tab is merely suspended under a new main view, and it ends
    // with the tab inactive.
    manager_->PushMain(plain_);
    StepSeconds(0.15);
    EXPECT_NEAR(X(tabs_[1]), 0, 1e-4f);
    EXPECT_LT(Alpha(tabs_[1]), 0.95f);
    StepSeconds(0.2);
    EXPECT_FALSE(Active(tabs_[1]));
    EXPECT_EQ(manager_->CenterTabView(), nullptr);
    EXPECT_EQ(manager_->LeftTabView(), nullptr) << "a view that is no tab has no neighbours";
    EXPECT_EQ(manager_->RightTabView(), nullptr);
}

TEST_F(TabTest, ADragShortOfTheThresholdGlidesBackAndALongerOneChangesTheTab) {
    Show(tabs_[1]);
    Press(0);
    MoveTo(-0.5f);
    EXPECT_TRUE(manager_->TabScrolling()->IsDragging());
    // The tab follows the finger one to one, and its right neighbour keeps a full width away:
    // 5.625 - 0.5 = 5.125.
    EXPECT_NEAR(X(tabs_[1]), -0.5f, 0.01f);
    EXPECT_NEAR(X(tabs_[2]), TabTransition::TabDistance() - 0.5f, 0.01f) << "the neighbour follows";
    EXPECT_TRUE(Active(tabs_[2]));
    EXPECT_FALSE(CanvasesTakeTouches()) << "a swipe presses no button";
    MoveTo(-1.0f);
    Release(-1.0f);
    EXPECT_TRUE(CanvasesTakeTouches());
    // Letting go at -1.0 sends both views back, and the neighbour that the drag had made active is
    // hidden again once it is back in its place.
    StepSeconds(0.4);
    EXPECT_NEAR(X(tabs_[1]), 0, 1e-4f);
    EXPECT_NEAR(X(tabs_[2]), TabTransition::TabDistance(), 1e-4f);
    EXPECT_FALSE(Active(tabs_[2]));
    EXPECT_FALSE(Active(tabs_[0]));
    EXPECT_EQ(StackText(), "T1");

    // A pull of -1.4 is enough. The stack names the new tab at once, while the views still have to
    // glide the rest of the way, which is why their positions are checked 0.4 s later.
    Swipe(At(0), At(-1.4f));
    EXPECT_EQ(StackText(), "T2");
    EXPECT_TRUE(manager_->TabScrolling()->ReplacingUIByTab);
    StepSeconds(0.4);
    EXPECT_FALSE(manager_->TabScrolling()->ReplacingUIByTab) << "cleared when the block ended";
    EXPECT_NEAR(X(tabs_[2]), 0, 1e-4f);
    EXPECT_NEAR(X(tabs_[1]), -TabTransition::TabDistance(), 1e-4f);
    EXPECT_FALSE(Active(tabs_[1]));
    EXPECT_NEAR(X(tabs_[0]), -TabTransition::TabDistance(), 1e-4f) << "the other neighbour glided back";
    EXPECT_FALSE(Active(tabs_[0]));
    EXPECT_TRUE(manager_->screenViews.empty()) << "a swipe reports no screen view";
}

TEST_F(TabTest, TheEndTabsCannotBePulledPastTheRow) {
    Show(tabs_[0]);
    Press(0);
    // Tab 0 has no neighbour on the left, so its position stays clamped at 0.
    MoveTo(1.0f);
    EXPECT_NEAR(X(tabs_[0]), 0, 1e-4f);
    EXPECT_FALSE(CanvasesTakeTouches()) << "the finger moved all the same";
    // 1.6 is farther than the 1.4 that changes a tab elsewhere, so it is the end of the row that
    // stops the change here.
    Release(1.6f);
    StepSeconds(0.4);
    EXPECT_EQ(StackText(), "T0");
    Show(tabs_[2]);
    Swipe(At(0), At(-1.6f));
    StepSeconds(0.4);
    EXPECT_EQ(StackText(), "T2");
    EXPECT_NEAR(X(tabs_[2]), 0, 1e-4f);
}

TEST_F(TabTest, NoDragStartsDuringATransitionOrUnderAPopUp) {
    Show(tabs_[0]);
    manager_->ReplaceUI(tabs_[1]);
    // The distance alone would bring up tab 2. A touch is judged by when it begins, so it stays
    // ignored even if it goes on after the transition.
    Swipe(At(0), At(-1.6f), 0.1);
    EXPECT_EQ(StackText(), "T1") << "the touch began inside the transition block";
    StepSeconds(0.5);
    manager_->PushPopUpWithoutSuspendPopUps(popUp_);
    StepSeconds(0.5);
    // A pop-up on top counts as a view that is no tab, even though tab 1 still runs beneath it.
    EXPECT_EQ(manager_->LastTabId(), -1);
    Press(0);
    MoveTo(-1.0f);
    EXPECT_FALSE(manager_->TabScrolling()->IsDragging());
    EXPECT_NEAR(X(tabs_[1]), 0, 1e-4f);
    EXPECT_FALSE(Active(tabs_[0]));
    Release(-1.0f);
    EXPECT_EQ(StackText(), "T1 | (p)");
}

TEST_F(TabTest, AStackOperationDuringADragEndsItAndGivesTheCanvasesTheFingerBack) {
    Show(tabs_[1]);
    Press(0);
    MoveTo(-0.8f);
    ASSERT_FALSE(CanvasesTakeTouches());
    // The drag is ended inside this call, before a frame passes: the neighbour is hidden and the
    // centre tab is back at 0. The canvases take touches again within the next 0.1 s.
    manager_->PushPopUp(popUp_);
    EXPECT_FALSE(manager_->TabScrolling()->IsDragging());
    EXPECT_FALSE(Active(tabs_[2])) << "the neighbour is hidden";
    EXPECT_NEAR(X(tabs_[1]), 0, 1e-4f) << "the centre view is put back";
    StepSeconds(0.1);
    EXPECT_TRUE(CanvasesTakeTouches());
    // The finger is still down from the ended drag. Lifting it far to the left must not count as a
    // swipe and change the stack.
    Release(-1.6f);
    EXPECT_EQ(StackText(), "T1 | (p)");
}

TEST_F(TabTest, AGlideThatEndsLaterNeverHidesAViewThatHasJustEntered) {
    Show(tabs_[1]);
    Press(0);
    MoveTo(-1.0f);
    Release(-1.0f);  // glides back: tab 2 is to be hidden when it is back on the right
    manager_->ReplaceUI(tabs_[2]);
    // Long enough for the old glide and the new entrance both to end, so a hide left over from the
    // glide would show up as an inactive tab 2.
    StepSeconds(0.6);
    EXPECT_TRUE(Active(tabs_[2]));
    EXPECT_NEAR(X(tabs_[2]), 0, 1e-4f);
    EXPECT_EQ(Alpha(tabs_[2]), 1);
}

}  // namespace
