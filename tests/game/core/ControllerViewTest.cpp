/*
 * Checks how a controller and its view find each other, using empty sample classes built on the
 * two template pairs, one for the play screen and one for pop-ups. The link can start from either
 * side: building a view creates the controller, and asking a controller for its view looks up a
 * registered one. Once made, the link must read the same from both ends and last until the view is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "game/core/TLUIControllerView.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"

namespace {

// The two classes name each other as template arguments, so the view has to be declared before the
// controller that mentions it.
class SamplePlayView;
class SamplePlayController : public TLBasePlayController<SamplePlayController, SamplePlayView> {
    ENGINE_TYPE_NAME(SamplePlayController)
};
class SamplePlayView : public TLBasePlayView<SamplePlayController, SamplePlayView> {
    ENGINE_TYPE_NAME(SamplePlayView)
};

class SamplePopUp;
class SamplePopUpController : public TLPopUpUIController<SamplePopUpController, SamplePopUp> {
    ENGINE_TYPE_NAME(SamplePopUpController)
};
class SamplePopUp : public TLPopUpUIView<SamplePopUpController, SamplePopUp> {
    ENGINE_TYPE_NAME(SamplePopUp)
};

class ControllerViewTest : public EngineTest {
protected:
    // A view as the UI manager leaves it once built: registered as its class's instance.
    template <class TView>
    TView* BuildView(const char* name) {
        // The test makes the InitUIView call itself, as no UI manager builds these views.
        auto* view = engine::Scene::CreateObject(name)->AddComponent<TView>();
        view->InitUIView();
        return view;
    }
};

TEST_F(ControllerViewTest, TheViewMakesItsControllerUnderTheGameRootAndBothAreLinked) {
    SamplePlayView* view = BuildView<SamplePlayView>("PlayView");
    SamplePlayController* controller = view->Controller();
    ASSERT_NE(controller, nullptr);
    engine::Transform* parent = controller->transform()->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->sceneObject()->name(), "---Game---");
    EXPECT_EQ(controller->sceneObject()->name(), "SamplePlayController");
    EXPECT_EQ(controller->View(), view) << "linked back in the same step";
    EXPECT_EQ(view->Controller(), controller);
    EXPECT_EQ(SamplePlayController::Instance(), controller);
}

TEST_F(ControllerViewTest, TheControllerFindsItsViewOnceAndADestroyedViewCountsAsNone) {
    // Here the controller exists before any view does, the reverse of the test above.
    SamplePopUpController* controller = SamplePopUpController::Instance();
    EXPECT_EQ(controller->View(), nullptr) << "no view built yet";
    SamplePopUp* view = BuildView<SamplePopUp>("SettingView");
    EXPECT_EQ(controller->View(), view);
    EXPECT_EQ(controller->View(), view);
    EXPECT_EQ(view->Controller(), controller) << "the controller's first access linked the view";

    // A second view registered later does not replace a live link.
    SamplePopUp* other = BuildView<SamplePopUp>("Other");
    EXPECT_EQ(controller->View(), view);
    // Destroys the view at once, so the very next View() call already meets a dead link and falls
    // back to the other registered view.
    engine::Scene::DestroyImmediate(view->sceneObject());
    EXPECT_EQ(controller->View(), other) << "a link to a destroyed view is looked up again";
    EXPECT_EQ(other->Controller(), controller);
}

}  // namespace
