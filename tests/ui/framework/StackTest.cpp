/*
 * Runs the manager's stack operations on recording views and compares what comes out: the journal
 * of notifications, the text of the stack and, in some tests, the reported screen views. A test
 * builds views with in and out times, brings the stack to a starting state, empties the journal
 * with TakeJournal, makes the call and reads the journal again. The views that one call tells
 * share one time, the longest among those taking part, so the number in a line shows whose time
 * decided. Popping and replacing are driven by tables, where a case builds the stack and holds the
 * expected outcome.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "support/ThrownText.h"
#include "support/UIManagerTest.h"
#include "ui/framework/UIState.h"

// A pop-up that runs a step of the test's own when it is resumed.
class HookPopUp final : public PopUpView<HookPopUp> {
    ENGINE_TYPE_NAME(HookPopUp)

public:
    // May stay empty: the resume hook tests it first, so a pop-up without a step resumes like
    // another one.
    std::function<void()> onResume;

protected:
    void onResumeExtra() override {
        if (onResume) onResume();
    }
};
ENGINE_REGISTER_COMPONENT(HookPopUp);

namespace {

using Lines = std::vector<std::string>;
using testing_support::ThrownText;

class StackTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        StartManager();
    }
};

TEST_F(StackTest, PushMainSuspendsTheOpenGroupTopFirstThenTheMainViewAllWithOneTime) {
    // The numbers after the name are the in time and the out time. Here the views that leave need
    // 0.4, 0.2 and 0.1 and B needs 0.3 to come in, so all four are told 0.4.
    auto* a = Main<RecMain>("A", 0, 0.4f);
    auto* p = PopUp<RecPopUp>("p", 0, 0.2f);
    auto* q = PopUp<RecPopUp>("q", 0, 0.1f);
    auto* b = Main<RecMain>("B", 0.3f, 0);
    manager_->SwitchUI(a);
    manager_->PushPopUp(p);
    manager_->PushPopUpWithoutSuspendPopUps(q);
    // Reading the journal also empties it. This drops the lines of the set-up, so the next check
    // sees the call under test alone.
    TakeJournal();

    manager_->PushMain(b);
    EXPECT_EQ(TakeJournal(), (Lines{"q.suspend 0.4", "p.suspend 0.4", "A.suspend 0.4", "B.enter 0.4"}));
    // The text runs from the bottom of the stack to the top. A bar parts two states, and brackets
    // hold one group of pop-ups with its top one last.
    EXPECT_EQ(StackText(), "A | (p, q) | B");
    EXPECT_EQ(manager_->CurrentUI(), b);
}

TEST_F(StackTest, PushingTheShowingMainViewDoesNothingUnlessAPopUpCoversIt) {
    auto* a = Main<RecMain>("A");
    auto* p = PopUp<RecPopUp>("p");
    manager_->SwitchUI(a);
    TakeJournal();
    // A is already on top, so the push returns without telling it and without adding a second
    // state.
    manager_->PushMain(a);
    EXPECT_EQ(TakeJournal(), Lines{});
    EXPECT_EQ(StackText(), "A");

    manager_->PushPopUp(p);
    TakeJournal();
    // With p in between, the same object goes on the stack a second time. It is therefore told
    // twice in one call, first suspended as the lower state and then entered as the new top.
    manager_->PushMain(a);
    EXPECT_EQ(TakeJournal(), (Lines{"p.suspend 0", "A.suspend 0", "A.enter 0"}));
    EXPECT_EQ(StackText(), "A | (p) | A");
}

TEST_F(StackTest, PushPopUpSuspendsOnlyTheGroupBelowAndKeepsTheMainViewRunning) {
    auto* a = Main<RecMain>("A", 0, 0.9f);
    auto* p = PopUp<RecPopUp>("p", 0, 0.5f);
    auto* q = PopUp<RecPopUp>("q", 0.2f, 0);
    manager_->SwitchUI(a);
    TakeJournal();

    // A's out time of 0.9 does not count here, because a view that is not told takes no part in
    // the shared time. p enters with its own 0.
    manager_->PushPopUp(p);
    EXPECT_EQ(TakeJournal(), Lines{"p.enter 0"}) << "the main view is not notified";
    // p needs 0.5 to go and q needs 0.2 to come, so both get 0.5.
    manager_->PushPopUp(q);
    EXPECT_EQ(TakeJournal(), (Lines{"p.suspend 0.5", "q.enter 0.5"}));
    manager_->PushPopUp(q);
    EXPECT_EQ(TakeJournal(), Lines{}) << "the top pop-up again";
    EXPECT_EQ(StackText(), "A | (p) | (q)");
}

TEST_F(StackTest, PushingAPopUpThatIsLowerInTheOpenGroupOpensANewGroup) {
    auto* a = Main<RecMain>("A");
    auto* p = PopUp<RecPopUp>("p");
    auto* q = PopUp<RecPopUp>("q");
    manager_->SwitchUI(a);
    manager_->PushPopUp(p);
    manager_->PushPopUpWithoutSuspendPopUps(q);
    TakeJournal();
    // Being somewhere in the open group is not enough for the push to be skipped; p would have to
    // be its top. So p is suspended with its group and then entered again in a new one.
    manager_->PushPopUp(p);
    EXPECT_EQ(TakeJournal(), (Lines{"q.suspend 0", "p.suspend 0", "p.enter 0"}));
    EXPECT_EQ(StackText(), "A | (p, q) | (p)");
}

TEST_F(StackTest, APopUpAddedWithoutSuspendingLeavesAloneAndIsDrawnOverTheRestWhileItCloses) {
    auto* a = Main<RecMain>("A");
    auto* p = PopUp<RecPopUp>("p", 0.1f, 0);
    auto* q = PopUp<RecPopUp>("q", 0.3f, 0.6f);
    manager_->SwitchUI(a);
    manager_->PushPopUp(p);
    TakeJournal();

    manager_->PushPopUpWithoutSuspendPopUps(q);
    EXPECT_EQ(TakeJournal(), Lines{"q.enter 0.3"}) << "its own in time alone, nobody else told";
    EXPECT_EQ(StackText(), "A | (p, q)");

    // The shared time is the longer of q's out time 0.6 and p's in time 0.1.
    manager_->PopUI();
    EXPECT_EQ(TakeJournal(), (Lines{"q.exit 0.6", "p.resume 0.6"}));
    EXPECT_EQ(StackText(), "A | (p)");
    // The last sibling is drawn over the others. If p were moved to the end on resuming, it would
    // cover q while q is still playing its 0.6 s exit.
    EXPECT_EQ(q->transform()->GetSiblingIndex(), q->transform()->parent()->childCount() - 1)
        << "the closing pop-up stays over the one that resumed";
    EXPECT_GT(q->transform()->GetSiblingIndex(), p->transform()->GetSiblingIndex());
    // A pop reports the view it brought back to the top, by type name and not by the name given in
    // the test.
    EXPECT_EQ(manager_->screenViews, Lines{"RecPopUp"});
}

TEST_F(StackTest, SwitchExitsEveryViewTopFirstThenEntersTheOneView) {
    auto* a = Main<RecMain>("A", 0, 0.2f);
    auto* p = PopUp<RecPopUp>("p");
    auto* q = PopUp<RecPopUp>("q", 0, 0.5f);
    auto* b = Main<RecMain>("B", 0.3f, 0);
    manager_->SwitchUI(a);
    manager_->PushPopUp(p);
    manager_->PushPopUpWithoutSuspendPopUps(q);
    TakeJournal();

    // q's 0.5 beats A's out time of 0.2 and B's in time of 0.3, and even p, with no time of its
    // own, is told 0.5.
    manager_->SwitchUI(b);
    EXPECT_EQ(TakeJournal(), (Lines{"q.exit 0.5", "p.exit 0.5", "A.exit 0.5", "B.enter 0.5"}));
    EXPECT_EQ(StackText(), "B");

    // Unlike PushMain, a switch has no shortcut for the view on top: B leaves and enters again,
    // with the longer of its own two times, 0.3.
    manager_->SwitchUI(b);
    EXPECT_EQ(TakeJournal(), (Lines{"B.exit 0.3", "B.enter 0.3"})) << "switching to the view on show";
}

// One row of the pop table: a step that builds the stack, then what is expected after a single
// PopUI. The step receives the views as arguments because the rows are made before a fixture
// exists, and it reaches the manager through BaseUIManager::Base() for the same reason.
struct PopCase {
    const char* name;
    std::function<void(UIView* a, UIView* b, UIView* p)> setUp;
    Lines journal;
    std::string stack;
    Lines screenViews;
};

class PopUITest : public StackTest, public testing::WithParamInterface<PopCase> {};

TEST_P(PopUITest, ExitsTheTopViewAndResumesWhatItUncovers) {
    auto* a = Main<RecMain>("A", 0.1f, 0);
    // B has a type of its own, so a report that wrongly named it would read RecMainB and could not
    // pass for A.
    auto* b = Main<RecMainB>("B", 0, 0.4f);
    auto* p = PopUp<RecPopUp>("p", 0.2f, 0);
    GetParam().setUp(a, b, p);
    TakeJournal();
    // When the stack holds a single state, this call leaves it in place, tells no view and reports
    // no screen view; the row TheOnlyState covers that.
    manager_->PopUI();
    EXPECT_EQ(TakeJournal(), GetParam().journal);
    EXPECT_EQ(StackText(), GetParam().stack);
    EXPECT_EQ(manager_->screenViews, GetParam().screenViews);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopUITest,
    testing::Values(PopCase{"MainOverAGroup",
                            [](UIView* a, UIView* b, UIView* p) {
                                // B's out time 0.4 is longer than the in times 0.1 of A and 0.2 of
                                // p. Resuming runs from the bottom up, A before p, the reverse of
                                // the order used for suspending, and the report names the top view
                                // p.
                                BaseUIManager::Base()->SwitchUI(a);
                                BaseUIManager::Base()->PushPopUp(p);
                                BaseUIManager::Base()->PushMain(b);
                            },
                            {"B.exit 0.4", "A.resume 0.4", "p.resume 0.4"},
                            "A | (p)",
                            {"RecPopUp"}},
                    PopCase{"PopUpOverTheMainView",
                            [](UIView* a, UIView*, UIView* p) {
                                // A is resumed although pushing p never suspended it, so a main
                                // view can get a resume without a matching suspend. The time is
                                // A's in time, 0.1, as p has no out time.
                                BaseUIManager::Base()->SwitchUI(a);
                                BaseUIManager::Base()->PushPopUp(p);
                            },
                            {"p.exit 0.1", "A.resume 0.1"},
                            "A",
                            {"RecMain"}},
                    PopCase{"TheOnlyState",
                            [](UIView* a, UIView*, UIView*) { BaseUIManager::Base()->SwitchUI(a); },
                            {},
                            "A",
                            {}},
                    PopCase{"AViewStillShownBelow",
                            [](UIView* a, UIView*, UIView* p) {
                                // A is both the popped view and part of what is uncovered. It gets
                                // no exit, since it stays on show, but just the resume. The time
                                // is the longer in time, p's 0.2 against A's 0.1.
                                BaseUIManager::Base()->SwitchUI(a);
                                BaseUIManager::Base()->PushPopUp(p);
                                BaseUIManager::Base()->PushMain(a);
                            },
                            {"A.resume 0.2", "p.resume 0.2"},
                            "A | (p)",
                            {"RecPopUp"}}),
    [](const testing::TestParamInfo<PopCase>& info) { return std::string(info.param.name); });

// One row of the replace table, with two pop-ups so that a group can keep a member after its top
// one is replaced. The newcomer is given as a letter because the view itself does not exist yet
// when the row is made.
struct ReplaceCase {
    const char* name;
    std::function<void(UIView* a, UIView* b, UIView* p1, UIView* p2)> setUp;
    char replacement;  // 'b' or 'q'
    Lines journal;
    std::string stack;
};

class ReplaceUITest : public StackTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceUITest, ReplacesTheTopViewWithOneTotalTime) {
    auto* a = Main<RecMain>("A", 0, 0.2f);
    auto* b = Main<RecMain>("B", 0.1f, 0);
    auto* p1 = PopUp<RecPopUp>("p1", 0, 0.3f);
    auto* p2 = PopUp<RecPopUp>("p2", 0, 0.4f);
    // q's in time of 0.5 is the longest number of this test, so it decides wherever q enters.
    // Without q, the out times 0.4, 0.3 and 0.2 can show through.
    auto* q = PopUp<RecPopUp>("q", 0.5f, 0);
    GetParam().setUp(a, b, p1, p2);
    TakeJournal();
    // The cast gives both branches one type; a RecMain pointer and a RecPopUp pointer have no
    // common type that the conditional could pick by itself. A pop-up offered in place of the sole
    // main view is refused quietly: the stack stays "A" and no view is told.
    manager_->ReplaceUI(GetParam().replacement == 'b' ? static_cast<UIView*>(b) : q);
    EXPECT_EQ(TakeJournal(), GetParam().journal);
    EXPECT_EQ(StackText(), GetParam().stack);
    EXPECT_TRUE(manager_->screenViews.empty()) << "the stack operation itself reports no screen view";
}

// Leaves the stack as "A | (p1, p2)" with p2 on top, all views running, since the second push
// suspends no one.
void groupOverA(UIView* a, UIView* p1, UIView* p2) {
    BaseUIManager::Base()->SwitchUI(a);
    BaseUIManager::Base()->PushPopUp(p1);
    BaseUIManager::Base()->PushPopUpWithoutSuspendPopUps(p2);
}

// In the first row the top p2 leaves its group for good, while the rest of the group and A are
// suspended because a main view now covers them. The time is p2's 0.4, the longest of 0.4, 0.3,
// 0.2 and B's 0.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceUITest,
    testing::Values(
        ReplaceCase{"MainViewOverAGroup",
                    [](UIView* a, UIView*, UIView* p1, UIView* p2) { groupOverA(a, p1, p2); },
                    'b',
                    {"p2.exit 0.4", "p1.suspend 0.4", "A.suspend 0.4", "B.enter 0.4"},
                    "A | (p1) | B"},
        ReplaceCase{"PopUpOverMainViews",
                    [](UIView* a, UIView* b, UIView*, UIView*) {
                        // Taking B away uncovers A, which resumes before q opens a group over it.
                        // Both main views take q's 0.5.
                        BaseUIManager::Base()->SwitchUI(a);
                        BaseUIManager::Base()->PushMain(b);
                    },
                    'q',
                    {"B.exit 0.5", "A.resume 0.5", "q.enter 0.5"},
                    "A | (q)"},
        ReplaceCase{"PopUpOverTheOnlyMainView",
                    [](UIView* a, UIView*, UIView*, UIView*) { BaseUIManager::Base()->SwitchUI(a); },
                    'q',
                    {},
                    "A"},
        ReplaceCase{"PopUpInItsGroup",
                    [](UIView* a, UIView*, UIView* p1, UIView* p2) { groupOverA(a, p1, p2); },
                    'q',
                    {"p2.exit 0.5", "q.enter 0.5"},
                    "A | (p1, q)"},
        ReplaceCase{"PopUpOfALastGroup",
                    [](UIView* a, UIView*, UIView* p1, UIView*) {
                        // p1 was alone in its group, so q ends up in a group of its own. A is told
                        // nothing, although for a moment no pop-up lies over it.
                        BaseUIManager::Base()->SwitchUI(a);
                        BaseUIManager::Base()->PushPopUp(p1);
                    },
                    'q',
                    {"p1.exit 0.5", "q.enter 0.5"},
                    "A | (q)"},
        ReplaceCase{"MainViewByMainView",
                    [](UIView* a, UIView*, UIView*, UIView*) { BaseUIManager::Base()->SwitchUI(a); },
                    'b',
                    {"A.exit 0.2", "B.enter 0.2"},
                    "B"}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST_F(StackTest, PopAllPopUpsClosesEveryGroupHighestFirstAndResumesTheMainView) {
    auto* a = Main<RecMain>("A", 0.1f, 0);
    auto* p = PopUp<RecPopUp>("p");
    auto* q = PopUp<RecPopUp>("q", 0, 0.3f);
    auto* r = PopUp<RecPopUpB>("r");
    manager_->SwitchUI(a);
    TakeJournal();
    // With no pop-up above the main view the call has no work, and A gets no stray resume.
    manager_->PopAllPopUps();
    EXPECT_EQ(TakeJournal(), Lines{}) << "the main view is on top";

    manager_->PushPopUp(p);
    // This push opens a second group and r then joins it, which gives "A | (p) | (q, r)". The call
    // under test has to cross the border between the groups.
    manager_->PushPopUp(q);
    manager_->PushPopUpWithoutSuspendPopUps(r);
    TakeJournal();
    // q's out time 0.3 is longer than A's in time 0.1, so it applies to the pop-ups of both groups
    // and to A.
    manager_->PopAllPopUps();
    EXPECT_EQ(TakeJournal(), (Lines{"r.exit 0.3", "q.exit 0.3", "p.exit 0.3", "A.resume 0.3"}));
    EXPECT_EQ(StackText(), "A");
    EXPECT_EQ(manager_->screenViews, Lines{"RecMain"});
}

TEST_F(StackTest, ReplaceAllPopUpsClosesTheGroupsAndShowsEitherKindOfView) {
    auto* a = Main<RecMain>("A", 0, 0.1f);
    auto* b = Main<RecMain>("B", 0.2f, 0);
    auto* p = PopUp<RecPopUp>("p");
    auto* q = PopUp<RecPopUp>("q", 0, 0.4f);
    // The call looks at the top state first, so an empty stack makes it throw before B is told
    // anything.
    EXPECT_EQ(ThrownText([&] { manager_->ReplaceAllPopUps(b); }), "UIState[].Count is 0 but Peek() called.");
    EXPECT_EQ(TakeJournal(), Lines{});

    manager_->SwitchUI(a);
    manager_->PushPopUp(p);
    manager_->PushPopUp(q);
    TakeJournal();
    // A main view goes on top of A instead of taking its place, so A is suspended and stays in the
    // stack. q's out time 0.4 decides over B's in time 0.2.
    manager_->ReplaceAllPopUps(b);
    EXPECT_EQ(TakeJournal(), (Lines{"q.exit 0.4", "p.exit 0.4", "A.suspend 0.4", "B.enter 0.4"}));
    EXPECT_EQ(StackText(), "A | B");

    manager_->PushPopUp(p);
    TakeJournal();
    // For a pop-up the main view beneath is not told: B gets neither resume nor suspend while p
    // goes and q comes.
    manager_->ReplaceAllPopUps(q);
    EXPECT_EQ(TakeJournal(), (Lines{"p.exit 0", "q.enter 0"}));
    EXPECT_EQ(StackText(), "A | B | (q)");
}

TEST_F(StackTest, MisusedViewsThrowBeforeTheStackChanges) {
    auto* a = Main<RecMain>("A");
    auto* p = PopUp<RecPopUp>("p");
    manager_->SwitchUI(a);
    manager_->PushPopUp(p);
    TakeJournal();
    // The lambdas hold the local views by reference, which works because they are called inside
    // this test.
    const std::vector<std::pair<std::function<void()>, std::string>> misuses = {
        {[&] { manager_->PushMain(p); }, "cannot be a pop up"},
        {[&] { manager_->SwitchUI(p); }, "cannot be a pop up"},
        {[&] { manager_->PushPopUp(a); }, "cannot be a main"},
        {[&] { manager_->PushPopUpWithoutSuspendPopUps(a); }, "cannot be a main"},
        {[&] { manager_->SwitchUI(nullptr); }, "Calling UIView.SwitchUI() but UIView is null."},
        {[&] { manager_->ReplaceUI(nullptr); }, "Calling UIView.ReplaceUI() but UIView is null."},
    };
    for (const auto& [call, text] : misuses) {
        EXPECT_EQ(ThrownText(call), text);
        // Checked after each call, so a call that changed the stack before it threw is caught
        // along with its message. The journal is read once after the loop and covers all of the
        // calls.
        EXPECT_EQ(StackText(), "A | (p)") << text;
        EXPECT_EQ(manager_->CurrentUI(), p);
    }
    EXPECT_EQ(TakeJournal(), Lines{});
}

TEST_F(StackTest, AGroupResumesThePopUpsItHadWhenOneOfThemAddsAnother) {
    auto* a = Main<RecMain>("A");
    auto* h = PopUp<HookPopUp>("h");
    auto* p = PopUp<RecPopUp>("p");
    auto* q = PopUp<RecPopUpB>("q");
    manager_->SwitchUI(a);
    manager_->PushPopUp(h);
    manager_->PushPopUpWithoutSuspendPopUps(p);
    // Runs in the middle of the group's resume, at h's turn, and adds a member to the very group
    // that is being walked.
    h->onResume = [&] { manager_->PushPopUpWithoutSuspendPopUps(q); };
    TakeJournal();
    // Called on the state directly, so the group is resumed without a pop. h writes no journal
    // line of its own. q enters with its own time 0, and a walk that picked it up would add
    // "q.resume 0.2".
    manager_->UiStates().back()->OnResume(0.2f);
    EXPECT_EQ(TakeJournal(), (Lines{"q.enter 0", "p.resume 0.2"})) << "q joined during the walk";
    EXPECT_EQ(StackText(), "A | (h, p, q)");
}

TEST_F(StackTest, AViewPopsItselfOnlyFromTheTop) {
    auto* a = Main<RecMain>("A");
    auto* p = PopUp<RecPopUp>("p");
    auto* q = PopUp<RecPopUpB>("q");
    // Asking an empty stack for its top is an error and not a plain false, so a view may put this
    // question only once something is in the stack.
    EXPECT_EQ(ThrownText([&] { (void)a->IsTopView(); }), "UIState[].Count is 0 but Peek() called.");
    manager_->SwitchUI(a);
    manager_->PushPopUp(p);
    manager_->PushPopUp(q);
    // A view that is not on top gets false and an error in the log, and the stack keeps its order.
    // Callers have to look at the result to know whether the view closed.
    EXPECT_FALSE(p->PopUI());
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[UIManager] Not top ui to pop: p (RecPopUp)"), 1);
    EXPECT_EQ(StackText(), "A | (p) | (q)");
    EXPECT_TRUE(q->PopUI());
    EXPECT_EQ(StackText(), "A | (p)");
    EXPECT_TRUE(p->IsTopView());
}

TEST_F(StackTest, WrappersRunOnTheInstanceAndReportAScreenViewEvenWhenNothingChanged) {
    Main<RecMain>("A");
    PopUp<RecPopUp>("p");
    ASSERT_NE(RecMain::Instance(), nullptr);
    EXPECT_EQ(RecMain::Instance()->SwitchUI(), RecMain::Instance());
    EXPECT_EQ(RecPopUp::Instance()->PushUI(), RecPopUp::Instance());
    // The second push finds p on top and leaves the stack as it is, yet it adds a third line to
    // screenViews. The report belongs to the wrapper, not to the stack operation.
    EXPECT_EQ(RecPopUp::Instance()->PushUI(), RecPopUp::Instance());
    EXPECT_EQ(StackText(), "A | (p)");
    EXPECT_EQ(manager_->screenViews, (Lines{"RecMain", "RecPopUp", "RecPopUp"}));
}

TEST_F(StackTest, AViewsExtraHookRunsOnceAfterItsTransitionsAndItsSubViews) {
    WriteView("Views/Coins", "RecSub");
    SubViewBase* coins = manager_->createSubView("Views/Coins", 0);
    ASSERT_NE(coins, nullptr);
    auto* a = Main<RecMain>("A", 0, 0, {coins});
    // Turns on the journal lines for the extra hooks, which the other tests do not list.
    gRecordExtras = true;
    manager_->SwitchUI(a);
    EXPECT_EQ(TakeJournal(), (Lines{"A.enter 0", "Coins.enterExtra", "A.enterExtra"}))
        << "the view is showing when its own hook runs";
    // Completion comes a frame later even though all times are 0, so code that waits for it must
    // not expect it inside SwitchUI. The sub view is again ahead of its owner.
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"Coins.complete", "A.complete"}));
}

}  // namespace
