/*
 * Checks how buttons are bound to actions: the tracking name a click reports, the order of action
 * and report, and what happens when a button or view is missing. The fixture puts in a test UI
 * manager whose buttons list collects the reported names, and one button that the tests bind again
 * and again. Clicks go through Press, except in one test that taps the screen so that the click
 * has to come through the input routing.
 */
#include "ui/widgets/ButtonUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestUIManager.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"
#include "support/ThrownText.h"
#include "ui/framework/MainView.h"

namespace {

using engine::Button;
using testing_support::ThrownText;

// The three type names pin the naming rule: a capitalised "View" is cut at either end, so
// ViewShopView gives Shop, while the lower-case "view" inside PreviewView stays and gives Preview.
class PlayView final : public MainView<PlayView> {
    ENGINE_TYPE_NAME(PlayView)
};
class PreviewView final : public MainView<PreviewView> {
    ENGINE_TYPE_NAME(PreviewView)
};
class ViewShopView final : public MainView<ViewShopView> {
    ENGINE_TYPE_NAME(ViewShopView)
};

class ButtonUtilsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = WidgetTestUIManager::Create();
        button = engine::Scene::CreateUIObject("Button")->AddComponent<Button>();
    }
    template <class TView>
    TView* View() {
        return engine::Scene::CreateUIObject(std::string(TView::kTypeName))->template AddComponent<TView>();
    }
    // The tracking name a click on the button reports.
    std::string ClickName() {
        // Emptied first, so that the answer can only come from this press; "(none)" tells a click
        // without a report from one with an empty name.
        manager->buttons.clear();
        button->Press();
        return manager->buttons.empty() ? "(none)" : manager->buttons.back();
    }

    WidgetTestUIManager* manager = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonUtilsTest, TrackingNamesFollowTheOneRule) {
    struct Case {
        std::function<void(Button*)> bind;
        const char* name;
    };
    // An empty view name still leaves its separator, as in btn__play, while a null name or a null
    // view drops that part and gives btn_play.
    const std::vector<Case> cases{
        {[this](Button* b) { ButtonUtils::SetListener(b, nullptr, View<PlayView>(), "block"); },
         "btn_Play_block"},
        {[this](Button* b) { ButtonUtils::SetListener(b, nullptr, View<PreviewView>(), "x"); },
         "btn_Preview_x"},
        {[this](Button* b) { ButtonUtils::SetListener(b, nullptr, View<ViewShopView>(), "close"); },
         "btn_Shop_close"},
        {[](Button* b) { ButtonUtils::SetListenerTView<ViewShopView>(b, nullptr, "buy"); }, "btn_Shop_buy"},
        {[](Button* b) { ButtonUtils::SetListenerViewName(b, nullptr, "HomeView", "play"); },
         "btn_Home_play"},
        {[](Button* b) { ButtonUtils::SetListenerViewName(b, nullptr, "", "play"); }, "btn__play"},
        {[](Button* b) { ButtonUtils::SetListenerViewName(b, nullptr, nullptr, "play"); }, "btn_play"},
        {[](Button* b) { ButtonUtils::SetListener(b, nullptr, nullptr, "play"); }, "btn_play"},
    };
    for (const Case& c : cases) {
        c.bind(button);
        EXPECT_EQ(ClickName(), c.name);
    }
    // Three cases have no usable view name, and the errors are told apart: a null view logs the
    // first text, an empty or null name the second.
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "View Null"), 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "View Name Null or Empty"), 2);
}

TEST_F(ButtonUtilsTest, ClickRunsTheActionThenReportsAndRebindingReplacesBoth) {
    std::vector<std::string> order;
    ButtonUtils::SetListener(
        button, [&] { order.push_back("first"); }, View<PlayView>(), "hint");
    ButtonUtils::SetListener(
        button,
        [&] {
            order.push_back("second");
            // ClickName empties the list just before the press, so an empty list here means that
            // this click has not been reported yet.
            EXPECT_TRUE(manager->buttons.empty()) << "the action runs before the report";
        },
        View<PlayView>(), "megaHint");
    EXPECT_EQ(ClickName(), "btn_Play_megaHint");
    EXPECT_EQ(order, std::vector<std::string>{"second"});
    EXPECT_EQ(manager->buttons.size(), 1u);
}

TEST_F(ButtonUtilsTest, LoggingAtBindingAndCheatButtons) {
    ButtonUtils::SetListener(button, nullptr, View<PlayView>(), "quiet");
    EXPECT_FALSE(HasLog("btn_Play_quiet"));
    manager->LogButtonNames = true;
    ButtonUtils::SetListener(button, nullptr, View<PlayView>(), "loud");
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "btn_Play_loud"), 1);
    button->Press();
    button->Press();
    EXPECT_EQ(CountLog("btn_Play_loud"), 1) << "logged once, when bound";
    manager->LogButtonNames = false;
    EXPECT_EQ(ClickName(), "btn_Play_loud") << "reporting does not depend on the log switch";

    int cheats = 0;
    manager->LogButtonNames = true;
    // Takes the place of the tracked listener bound above: the action runs, but the click reports
    // no name.
    ButtonUtils::SetCheatListener(button, [&cheats] { ++cheats; });
    EXPECT_EQ(ClickName(), "(none)");
    EXPECT_EQ(cheats, 1);
}

TEST_F(ButtonUtilsTest, TapThroughTheRoutingReportsTheClick) {
    engine::SceneObject* canvas = engine::Scene::CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    button->transform()->SetParent(canvas->transform(), false);
    button->sceneObject()->rectTransform()->SetSizeDelta({300, 150});
    button->AddComponent<engine::Image>();
    int taps = 0;
    ButtonUtils::SetListenerTView<PlayView>(
        button, [&taps] { ++taps; }, "shuffle");
    // The point has to fall on the 300 by 150 button; the click is then found from the position
    // rather than sent to the button directly.
    Tap({540, 960});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(manager->buttons, std::vector<std::string>{"btn_Play_shuffle"});
}

TEST_F(ButtonUtilsTest, MissingButtonsAndTheSmallSetters) {
    // The text already holds btn_Shop_close, so the name is worked out before the null button is
    // refused; a cheat listener has no name and leaves that place empty.
    EXPECT_EQ(
        ThrownText([this] { ButtonUtils::SetListener(nullptr, nullptr, View<ViewShopView>(), "close"); }),
        "Calling Button.SetListener(btnName: btn_Shop_close) but Button is null.");
    EXPECT_EQ(ThrownText([] { ButtonUtils::SetCheatListener(nullptr, nullptr); }),
              "Calling Button.SetListener(btnName: ) but Button is null.");
    EXPECT_EQ(ThrownText([] { ButtonUtils::SetInteractable(nullptr, true); }),
              "Calling Button.SetInteractable() but Button is null.");
    EXPECT_EQ(ThrownText([] { ButtonUtils::SetSelfTargetGraphic(nullptr); }),
              "Calling Button.SetSelfTargetGraphic() but Button is null.");

    EXPECT_EQ(ButtonUtils::SetInteractable(button, false), button);
    EXPECT_FALSE(button->interactable());
    auto* image = button->AddComponent<engine::Image>();
    engine::SceneObject* other = engine::Scene::CreateUIObject("Other");
    // Another object's image is made the target first, so the setter has a different value to
    // replace with the button's own image.
    button->SetTargetGraphic(other->AddComponent<engine::Image>());
    ButtonUtils::SetSelfTargetGraphic(button);
    EXPECT_EQ(button->targetGraphic(), image);
}

}  // namespace
