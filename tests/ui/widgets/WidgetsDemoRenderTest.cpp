/*
 * Renders the widgets demo offscreen and checks it in two ways. Component state shows that the
 * list, the page dots, the first page and the spotlight came up as expected, and sampled pixels
 * show that the spotlight darkens its surroundings but not its hole. The picture is also saved as
 * a PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "support/RenderTest.h"
#include "ui/widgets/ChildsScrollingFaker.h"
#include "ui/widgets/DotsOfPagesManager.h"
#include "ui/widgets/GapHoleController.h"

namespace {

// The widgets demo drawn offscreen at half the design size (540 x 960).
class WidgetsDemoRenderTest : public RenderTest {};

TEST_F(WidgetsDemoRenderTest, EveryWidgetShowsOnOneScreen) {
    auto templ = engine::Resources::Load<engine::Template>("Demo/WidgetsDemo");
    // Stops the test here if the template is not found, as it is dereferenced next.
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ->Validate(), std::vector<std::string>{});
    engine::SceneObject* demo = engine::Scene::Instantiate(*templ, nullptr);
    StepSeconds(1.2);  // the spotlight has faded in
    renderer_.SavePng("widgets_demo.png");

    const auto* list = demo->Find("Canvas/List/Viewport/Content")->GetComponent<ChildsScrollingFaker>();
    ASSERT_FALSE(list->activatingChilds().empty());
    EXPECT_EQ(list->activatingChilds().front().Index, 0);
    // The list activates its children from index 0 and keeps at most five active at the start.
    EXPECT_LE(list->activatingChilds().size(), 5u);
    EXPECT_EQ(demo->Find("Canvas/Pages/Dots")->GetComponent<DotsOfPagesManager>()->Dots().size(), 4u);
    EXPECT_TRUE(demo->Find("Canvas/Pages/Book/Page1")->activeSelf());
    EXPECT_TRUE(demo->Find("Canvas/GapHole")->activeSelf());

    // The spotlight darkens the screen but not the hint button in its hole (design 880, 110).
    const Rgb hint = At(renderer_, 440, 960 - 55);
    // Design (880, 110) is (440, 55) at half size. That y counts up from the bottom while image
    // rows count down from the top, so the sampled row is 960 - 55 = 905.
    EXPECT_GT(hint.r, 180) << "the sun-coloured button shows through the hole";
    const Rgb field = At(renderer_, 470, 960 - 120);
    EXPECT_LT(Brightness(field), 120) << "the white name field beside it lies under the dimmer";
    const Rgb card = At(renderer_, 60, 300);
    EXPECT_GT(Brightness(card), 200) << "the card far from the spotlight is not dimmed";
}

}  // namespace
