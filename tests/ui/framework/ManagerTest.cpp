/*
 * Builds managers and views from templates written by the tests and checks how views are loaded,
 * placed, configured and reported. A manager is started with StartManager, or made first and
 * initialised later when a test must set the creation hook in between. Creating a view makes it
 * reachable through its type's static Instance(), while a failed load leaves that null and writes
 * to the log. Expectations therefore compare log text, parent names and values read back from the
 * instance.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/LogUtils.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/ThrownText.h"
#include "support/UIManagerTest.h"
#include "ui/framework/CanvasController.h"
#include "ui/framework/UIState.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::ThrownText;

using ManagerTest = UIManagerTest;

// Lists direct children by index, without descending, so that a comparison also checks sibling
// order.
std::vector<std::string> childNames(const engine::SceneObject* object) {
    std::vector<std::string> names;
    for (int i = 0; i < object->childCount(); ++i) names.push_back(object->GetChild(i)->name());
    return names;
}

TEST_F(ManagerTest, AsynchronousBuildsCountEachFinishedLoadAndEndOnce) {
    WriteView("Views/Home", "RecMain");
    WriteView("Views/Shop", "RecMainB");
    WriteView("Views/Ask", "RecPopUp");
    MakeManager();
    EXPECT_EQ(manager_->GetPercentOfViewsLoading(), 0);
    // The hook is set between making and initialising the manager, so that it is in place when the
    // manager comes to create its views.
    manager_->onCreateViews = [](TestUIManager& m) {
        m.createMainViewAsync<RecMain>("Views/Home");
        m.createMainViewAsync<RecMainB>("Views/Shop");
        m.createPopUpViewAsync<RecPopUp>("Views/Ask", 0);
    };
    manager_->InitUIManager();
    EXPECT_EQ(manager_->GetPercentOfViewsLoading(), 0);
    EXPECT_EQ(RecMain::Instance(), nullptr) << "nothing is built inside the call";
    StepFrames(3);
    std::vector<std::string> progress;
    for (const auto& text : LogTexts(engine::LogLevel::Info))
        if (text.rfind("[AsyncView]", 0) == 0) progress.push_back(text);
    // The total is 3 from the first line on because the hook issues its three requests before a
    // load finishes; the lines follow the order of the requests.
    EXPECT_EQ(progress, (Lines{"[AsyncView] 1/3 (Home)", "[AsyncView] 2/3 (Shop)", "[AsyncView] 3/3 (Ask)",
                               "[AsyncView] Done"}));
    EXPECT_EQ(manager_->asyncDone, 1);
    EXPECT_EQ(manager_->GetPercentOfViewsLoading(), 1);
    ASSERT_NE(RecPopUp::Instance(), nullptr);
    EXPECT_EQ(RecPopUp::Instance()->transform()->parent()->name(), "PopupViewLayer");
}

TEST_F(ManagerTest, AMissingAsynchronousTemplateIsReportedByItsPathAndStillCounts) {
    WriteView("Views/Home", "RecMain");
    MakeManager();
    manager_->onCreateViews = [](TestUIManager& m) {
        m.createMainViewAsync<RecMain>("Views/Home");
        m.createPopUpViewAsync<RecPopUp>("Views/Gone", 0);
    };
    manager_->InitUIManager();
    StepFrames(3);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[UIManager] Template \"Views/Gone\" does not exist!"), 1);
    // With no view to take a name from, the line carries the path. The failed load must count too,
    // or progress would stop at 1/2 and the completion would not come.
    EXPECT_TRUE(HasLog("[AsyncView] 2/2 (Views/Gone)"));
    EXPECT_EQ(manager_->asyncDone, 1);
    EXPECT_EQ(RecPopUp::Instance(), nullptr);
}

TEST_F(ManagerTest, NoAsynchronousRequestMeansNoCompletion) {
    StartManager();
    StepFrames(2);
    // Nothing was requested, so 0 of 0 has to read as 0 and must not pass for a finished batch.
    EXPECT_EQ(manager_->GetPercentOfViewsLoading(), 0);
    EXPECT_EQ(manager_->asyncDone, 0);
}

TEST_F(ManagerTest, BadTemplatesAreReportedAndBuildNothing) {
    StartManager();
    WriteView("Views/Plain", "CanvasGroup");
    manager_->createMainView<RecMain>("Views/Missing");
    manager_->createMainView<RecMain>("Views/Plain");
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[UIManager] Template \"Views/Missing\" does not exist!"), 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Error,
                       "[UIManager] Template \"Views/Plain\" does not contain \"RecMain\" !"),
              1);
    EXPECT_EQ(RecMain::Instance(), nullptr);
    EXPECT_EQ(manager_->createSubView("Views/Plain", 0), nullptr);
    EXPECT_EQ(
        CountLog(engine::LogLevel::Error, "Template sub view \"Views/Plain\" does not contain \"SubView\" !"),
        1);
    EXPECT_EQ(manager_->createSubView("Views/Missing", 1), nullptr);
    // Log counts match part of a line: the [UIManager] error from createMainView above contains
    // this text as well, which makes 2 with the one from createSubView.
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "Template \"Views/Missing\" does not exist!"), 2);
}

// X::Instance()->PushUI() on a view whose template did not load used to call through a null pointer.
TEST_F(ManagerTest, TheWrappersOfAViewThatWasNotBuiltAreLoggedAndDoNothing) {
    StartManager();
    manager_->createMainView<RecMain>("Views/Missing");
    manager_->createPopUpView<RecPopUp>("Views/Missing", 0);
    auto* b = Main<RecMainB>("B");
    manager_->SwitchUI(b);
    // The two failed loads above have already logged errors; clearing them lets the list below be
    // compared as a whole.
    ClearLog();
    const auto screenViews = manager_->screenViews;

    ASSERT_EQ(RecMain::Instance(), nullptr);
    ASSERT_EQ(RecPopUp::Instance(), nullptr);
    // Instance() equals nullptr here and is still called through, so whatever it returns has to
    // handle the empty case itself, by logging the type and operation and returning null.
    EXPECT_EQ(RecMain::Instance()->PushUI(), nullptr);
    EXPECT_EQ(RecMain::Instance()->SwitchUI(), nullptr);
    EXPECT_EQ(RecMain::Instance()->ReplaceUI(), nullptr);
    RecMain::Instance()->ReplaceAllPopUps();
    EXPECT_EQ(RecPopUp::Instance()->PushUI(), nullptr);
    EXPECT_EQ(RecPopUp::Instance()->PushUIWithoutSuspendPopUps(), nullptr);
    EXPECT_EQ(RecPopUp::Instance()->ReplaceUI(), nullptr);
    EXPECT_EQ(RecPopUp::Instance()->ReplaceAllPopUps(), nullptr);
    EXPECT_EQ(LogTexts(engine::LogLevel::Error),
              (Lines{"[UIManager] RecMain is not built: PushUI does nothing",
                     "[UIManager] RecMain is not built: SwitchUI does nothing",
                     "[UIManager] RecMain is not built: ReplaceUI does nothing",
                     "[UIManager] RecMain is not built: ReplaceAllPopUps does nothing",
                     "[UIManager] RecPopUp is not built: PushUI does nothing",
                     "[UIManager] RecPopUp is not built: PushUIWithoutSuspendPopUps does nothing",
                     "[UIManager] RecPopUp is not built: ReplaceUI does nothing",
                     "[UIManager] RecPopUp is not built: ReplaceAllPopUps does nothing"}));
    EXPECT_EQ(StackText(), "B");
    EXPECT_EQ(manager_->screenViews, screenViews);

    // Once built, the same calls reach the view.
    auto* a = Main<RecMain>("A");
    EXPECT_EQ(RecMain::Instance()->PushUI(), a);
    EXPECT_EQ(StackText(), "B | A");
}

TEST_F(ManagerTest, CanvasIdsAreCheckedBeforeAnythingIsCounted) {
    // This manager's template has no canvases entry, so even the default canvas id has nothing to
    // refer to.
    WriteTemplate("Bare", R"({"name": "Bare", "components": [{"type": "TestUIManager"}]})");
    auto* bare = engine::Scene::Instantiate(*engine::Resources::Load<engine::Template>("Bare"), nullptr)
                     ->GetComponent<TestUIManager>();
    bare->InitUIManager();
    EXPECT_EQ(ThrownText([&] { bare->createMainViewAsync<RecMain>("Views/Home"); }),
              "Canvas array of UIManager is empty");
    EXPECT_EQ(bare->GetPercentOfViewsLoading(), 0);

    StartManager();
    // Canvas ids start at 0, and 2 lies past the end of the fixture's canvases. A bad id throws,
    // instead of being logged and skipped like a bad template.
    EXPECT_THROW(manager_->createMainView<RecMain>("Views/Home", 2, {}), std::out_of_range);
    EXPECT_FALSE(HasLog("should be child of UIManager")) << "the canvases are the manager's children";
}

TEST_F(ManagerTest, ACanvasOutsideTheManagerIsReportedAndUsedAllTheSame) {
    // Inner is a grandchild of the manager, reached by the path @Holder/Inner, so it fails the
    // direct-child check, which reports at Info level and goes on.
    WriteTemplate("Nested", R"({"name": "Nested",
      "components": [{"type": "TestUIManager", "canvases": ["@Holder/Inner"]}],
      "children": [{"name": "Holder", "children": [
        {"name": "Inner", "rect": {}, "components": [{"type": "Canvas"}]}]}]})");
    manager_ = engine::Scene::Instantiate(*engine::Resources::Load<engine::Template>("Nested"), nullptr)
                   ->GetComponent<TestUIManager>();
    manager_->InitUIManager();
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "The canvas Inner should be child of UIManager"), 1);
    WriteView("Views/Home", "RecMain");
    manager_->createMainView<RecMain>("Views/Home");
    ASSERT_NE(RecMain::Instance(), nullptr);
    EXPECT_EQ(RecMain::Instance()->transform()->parent()->parent()->name(), "Inner");
}

TEST_F(ManagerTest, ViewsAreBuiltHiddenOnTheirLayersWhichKeepTheirDrawingOrder) {
    StartManager();
    WriteView("Views/Ask", "RecPopUp", "", R"({"name": "[DEMO]", "rect": {}})");
    WriteView("Views/Home", "RecMain", "", R"({"name": "[DEMO]", "rect": {}, "active": false})");
    WriteView("Views/Coins", "RecSub", R"("setting": {"applySafeArea": true})");
    WriteView("Views/Back", "DefaultSubView");
    // The pop-up is created first and the main view after it, so the expected layer order cannot
    // come from the order of creation.
    manager_->createPopUpView<RecPopUp>("Views/Ask", 0);
    manager_->createMainView<RecMain>("Views/Home");
    ASSERT_NE(manager_->createSubView("Views/Coins", 0), nullptr);
    ASSERT_NE(manager_->createSubView("Views/Back", 0), nullptr);
    EXPECT_EQ(childNames(manager_->GetCanvasController(0)->sceneObject()),
              (Lines{"MainViewLayer", "SubViewLayer", "SubViewSafeAreaLayer", "PopupViewLayer"}));
    // applySafeArea decides the layer of a sub view: Coins sets it and Back does not.
    EXPECT_EQ(RecSub::Instance()->transform()->parent()->name(), "SubViewSafeAreaLayer");
    EXPECT_EQ(DefaultSubView::Instance()->transform()->parent()->name(), "SubViewLayer");
    for (const engine::Component* view : std::initializer_list<const engine::Component*>{
             RecPopUp::Instance(), RecMain::Instance(), RecSub::Instance(), DefaultSubView::Instance()})
        EXPECT_FALSE(view->sceneObject()->activeSelf()) << view->name();
    // An active child named [DEMO] is switched off when the view is built, with a warning naming
    // the view.
    EXPECT_FALSE(RecPopUp::Instance()->sceneObject()->FindChild("[DEMO]")->activeSelf());
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Disabled demo: Ask"), 1);
    EXPECT_EQ(CountLog("Disabled demo: Home"), 0) << "an inactive demo is left alone";
}

TEST_F(ManagerTest, TheSafeAreaGoesToTheRectangleTheViewNames) {
    // The expected anchors are this area divided by the screen: 96 / 1920 = 0.05 at the bottom and
    // (96 + 1728) / 1920 = 0.95 at the top, with the full width from 0 to 1. It is set before the
    // views are built because they are checked without a further frame step.
    engine::Screen::SetSafeArea({0, 96, 1080, 1728});
    StartManager();
    WriteView("Views/Home", "RecMain", R"("setting": {"applySafeArea": true})");
    WriteView("Views/Ask", "RecPopUp", R"("setting": {"applySafeArea": true})");
    WriteView(
        "Views/Info", "RecPopUpB",
        R"("setting": {"applySafeArea": true, "customSafeAreaTransform": true, "safeAreaTransform": "@Panel"})",
        R"({"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}})");
    manager_->createMainView<RecMain>("Views/Home");
    manager_->createPopUpView<RecPopUp>("Views/Ask", 0);
    manager_->createPopUpView<RecPopUpB>("Views/Info", 0);
    EXPECT_EQ(RecMain::Instance()->sceneObject()->rectTransform()->anchorMin(), engine::Vector2(0, 0.05f));
    EXPECT_EQ(RecMain::Instance()->sceneObject()->rectTransform()->anchorMax(), engine::Vector2(1, 0.95f));
    // A pop-up asking for the safe area without naming a rectangle gets an error and keeps its own
    // anchors, whereas a main view is fitted at its root.
    EXPECT_EQ(CountLog(engine::LogLevel::Error,
                       "[UIManager] Error PopUp: [RecPopUp] Pop up does not have custom safe area."),
              1);
    EXPECT_EQ(RecPopUp::Instance()->sceneObject()->rectTransform()->anchorMin(), engine::Vector2(0, 0));
    const auto* info = RecPopUpB::Instance()->sceneObject();
    EXPECT_EQ(info->FindChild("Panel")->rectTransform()->anchorMin(), engine::Vector2(0, 0.05f));
    EXPECT_EQ(info->rectTransform()->anchorMax(), engine::Vector2(1, 1)) << "the backdrop keeps the screen";
}

TEST_F(ManagerTest, TimesAndValuesFallBackToTheBuiltInDefaults) {
    EXPECT_EQ(BaseUIManager::TRYGET_DEFAULT_TRANSITION_TIME(), 0.3f) << "no manager yet";
    EXPECT_EQ(BaseUIManager::TRYGET_DEFAULT_POPUP_BLACK_IMAGE_ALPHA(), 0.6f);
    StartManager();
    EXPECT_EQ(manager_->TabFadeTime(), 0.3f);
    EXPECT_EQ(manager_->EditorBannerHeight(), 150);
    // The old manager must be gone first, since the static TRYGET functions take no manager and
    // have to find the current one.
    engine::Scene::DestroyImmediate(manager_->sceneObject());
    StartManager(R"("setting": {"customDefaultTransitionTime": true, "defaultTransitionTime": 0.5,
                  "customPopUpBlackImageAlpha": true, "defaultPopUpBlackImageAlpha": 0.8})");
    EXPECT_EQ(manager_->DefaultTransitionTime(), 0.5f);
    EXPECT_EQ(manager_->TabFadeTime(), 0.5f);
    EXPECT_EQ(BaseUIManager::TRYGET_DEFAULT_POPUP_BLACK_IMAGE_ALPHA(), 0.8f);
}

TEST_F(ManagerTest, TheTrackingLogFollowsTheManagersSwitches) {
    // With this one switch on, screen_view passes and select_content is held back. Destroying the
    // manager removes the filter, and the count for select_content goes from 0 to 1.
    StartManager(R"("logViewEvents": true)");
    LogUtils::LogTracking("screen_view", nullptr);
    LogUtils::LogTracking("select_content", nullptr);
    EXPECT_EQ(CountLog("[Tracking] \"screen_view\""), 1);
    EXPECT_EQ(CountLog("[Tracking] \"select_content\""), 0);
    engine::Scene::DestroyImmediate(manager_->sceneObject());
    LogUtils::LogTracking("select_content", nullptr);
    EXPECT_EQ(CountLog("[Tracking] \"select_content\""), 1) << "no manager: every event is logged";
}

TEST_F(ManagerTest, SettingsComeFromTheViewTemplateAndTyposAreReported) {
    StartManager();
    // The empty entry still counts as a transition, hence 2 below, and the misspelt canBak is
    // reported by its path without stopping the other settings from being applied.
    WriteView("Views/Ask", "RecPopUp", R"("setting": {"canBack": true, "customBlackImageAlpha": true,
        "blackImageAlpha": 0.3, "transitions": [{"transitionType": "SCALE", "enterEase": "OutBack"}, {}],
        "canBak": true})");
    WriteView("Views/Home", "RecMain", R"("setting": {"isTabTransition": true})");
    // An explicit empty list stays empty and gives an in time of 0; it is not filled with a
    // default transition.
    WriteView("Views/Other", "RecMainB", R"("setting": {"transitions": []})");
    manager_->createPopUpView<RecPopUp>("Views/Ask", 0);
    manager_->createMainView<RecMain>("Views/Home");
    manager_->createMainView<RecMainB>("Views/Other");
    RecPopUp* ask = RecPopUp::Instance();
    EXPECT_TRUE(ask->CanBack());
    EXPECT_EQ(ask->BlackImageAlpha(), 0.3f);
    EXPECT_EQ(ask->Transitions().Count(), 2);
    EXPECT_EQ(ask->TabId(), -1) << "not a tab view";
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "RecPopUp.setting.canBak: unknown setting"), 1);
    // The first view with isTabTransition gets tab id 0; -1 marks a view that is no tab.
    EXPECT_EQ(RecMain::Instance()->TabId(), 0);
    EXPECT_EQ(RecMainB::Instance()->Transitions().Count(), 0) << "no transition at all";
    EXPECT_EQ(RecMainB::Instance()->InTransitionTime(), 0);
    EXPECT_EQ(RecMainB::Instance()->TabId(), -1);
}

}  // namespace
