/*
 * Feeds taps, swipes, wheel notches and single finger events into a UI scene and checks which
 * object receives them and what state they leave. The fixture builds boxes that can be hit,
 * buttons that count their clicks and a masked scroll view. Two small handler components misbehave
 * on request, one by destroying its own object and one by throwing, to show that the routing
 * survives both. Fed events take effect when frames are stepped, so the tests step between feeding
 * and checking, and the number of frames is often part of what is tested.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "support/UiTest.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// Takes every pointer event and frees its own object when it gets `freeOn`.
class FreeingHandler : public engine::Component, public engine::PointerHandler {
    ENGINE_TYPE_NAME(FreeingHandler)

public:
    // The kinds are bits joined into one mask. With all six claimed, the handler hears both the
    // click of a tap and the begin, moves and end of a drag.
    unsigned pointerEvents() const override { return kDown | kUp | kClick | kBeginDrag | kDrag | kEndDrag; }
    void OnPointerDown(const engine::PointerEvent&) override { got(kDown); }
    void OnPointerUp(const engine::PointerEvent&) override { got(kUp); }
    void OnPointerClick(const engine::PointerEvent&) override { got(kClick); }
    void OnBeginDrag(const engine::PointerEvent&) override { got(kBeginDrag); }
    void OnDrag(const engine::PointerEvent&) override { got(kDrag); }
    void OnEndDrag(const engine::PointerEvent&) override { got(kEndDrag); }

    Events freeOn = kDown;
    // Owned by the test, because the handler is gone by the time the list is read. It must be set
    // before the first event, as got() writes through it.
    std::vector<unsigned>* seen = nullptr;

private:
    // The kind is recorded before the object is destroyed, since no member may be touched
    // afterwards. The last entry is therefore `freeOn`, unless an event still arrives after the
    // destruction.
    void got(Events kind) {
        seen->push_back(kind);
        if (kind == freeOn) engine::Scene::DestroyImmediate(sceneObject());
    }
};

// Takes presses, releases and clicks, and throws on the one kind it is told to.
class ThrowingHandler : public engine::Component, public engine::PointerHandler {
    ENGINE_TYPE_NAME(ThrowingHandler)

public:
    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerDown(const engine::PointerEvent&) override { got(kDown); }
    void OnPointerUp(const engine::PointerEvent&) override { got(kUp); }
    void OnPointerClick(const engine::PointerEvent&) override { got(kClick); }

    Events throwOn = kDown;

private:
    // The exception leaves through the hook that called this, so it reaches whatever dispatched
    // the event. Its text, "boom", is what the test looks for in the log.
    void got(Events kind) {
        if (kind == throwOn) throw std::runtime_error("boom");
    }
};

class PointerRoutingTest : public UiTest {
protected:
    // Hides the base helper of the same name to add an image, which gives the box something for
    // the pointer to hit. The base call has to stay qualified, or the method would call itself
    // without end.
    SceneObject* Box(const char* name, Vector2 center, Vector2 size, engine::Transform* parent = nullptr) {
        SceneObject* o = UiTest::Box(name, center, size, parent);
        o->AddComponent<engine::Image>();
        return o;
    }

    // The counter is captured by reference, so it must live for as long as the button can be
    // clicked. Several buttons may share one counter.
    engine::Button* ButtonAt(const char* name, Vector2 center, int& clicks) {
        auto* button = Box(name, center, {300, 150})->AddComponent<engine::Button>();
        button->onClick().Subscribe([&clicks] { ++clicks; });
        return button;
    }

    // A masked 600 x 800 view at the screen's centre over a content 2400 high hanging from its top.
    engine::ScrollView* ScrollViewOverTallContent() {
        SceneObject* view = Box("View", {540, 960}, {600, 800});
        auto* scroll = view->AddComponent<engine::ScrollView>();
        view->AddComponent<engine::RectMask>();
        SceneObject* content = engine::Scene::CreateUIObject("Content", view->transform());
        RectTransform* c = content->rectTransform();
        // Anchored along the view's top edge with the pivot at its own top, the content is as wide
        // as the view and has position 0 when scrolled to the top. Scrolling down raises the
        // position, up to 2400 - 800 = 1600 at the bottom end.
        c->SetAnchorMin({0, 1});
        c->SetAnchorMax({1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, 2400});
        scroll->SetContent(c);
        return scroll;
    }
    // A button over the whole content, as rows of buttons in a list are.
    static SceneObject* ButtonOverTheContent(engine::ScrollView* scroll) {
        auto* row = engine::Scene::CreateUIObject("Row", scroll->content());
        // Anchors at opposite corners with a zero size delta make the row exactly as large as the
        // content.
        row->rectTransform()->SetAnchorMin({0, 0});
        row->rectTransform()->SetAnchorMax({1, 1});
        row->rectTransform()->SetSizeDelta({0, 0});
        row->AddComponent<engine::Image>();
        row->AddComponent<engine::Button>();
        return row;
    }
};

TEST_F(PointerRoutingTest, TapClicksTheTopmostButtonOnly) {
    int below = 0, above = 0;
    ButtonAt("Below", {540, 960}, below);
    // Created after "Below" at the same place, so it lies on top and takes the hit.
    engine::Button* top = ButtonAt("Above", {540, 960}, above);
    Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({100, 100});  // nothing there
    EXPECT_EQ(above, 1);

    top->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(above, 1);  // the disabled button still takes the hit: nothing below is clicked
    EXPECT_EQ(below, 0);

    top->SetInteractable(true);
    // Without listeners the click has nobody to tell, so the counter keeps its value.
    top->onClick().Clear();
    Tap({540, 960});
    EXPECT_EQ(above, 1);
}

TEST_F(PointerRoutingTest, APressedButtonLooksPressedOnlyWhileThePointerIsOverIt) {
    int clicks = 0;
    const engine::Graphic* look = ButtonAt("Button", {540, 960}, clicks)->targetGraphic();
    // One frame runs first, so that the tint taken as normal is the one of a button at rest.
    StepFrames(1);
    const engine::Color normal = look->stateTint();
    // Takes one of the InputFeed pointer functions, which share a signature, applies it to finger
    // 0 at a design position and returns the tint one frame later.
    const auto pointerAt = [&](void (*event)(int, Vector2), Vector2 design) {
        event(0, DesignToScreen(design));
        StepFrames(1);
        return look->stateTint();
    };
    const engine::Color pressed = pointerAt(engine::InputFeed::PointerDown, {540, 960});
    EXPECT_NE(pressed, normal);
    // The button spans y 885 to 1035, so 300 is far off it and 950 is on it again. Straying does
    // not end the press: the release over the button still clicks.
    EXPECT_EQ(pointerAt(engine::InputFeed::PointerMove, {540, 300}), normal) << "strayed off";
    EXPECT_EQ(pointerAt(engine::InputFeed::PointerMove, {560, 950}), pressed) << "back on it";
    EXPECT_EQ(pointerAt(engine::InputFeed::PointerUp, {560, 950}), normal);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, AClickListenerThatFreesItsButtonAndThrowsIsLogged) {
    int clicks = 0;
    engine::Button* button = ButtonAt("Doomed", {540, 960}, clicks);
    engine::Ref<SceneObject> object = button->sceneObject();
    // Runs after the counting listener, so the click is counted first. It then destroys the button
    // while the button's own event is still being raised, and throws on top of that.
    button->onClick().Subscribe([&] {
        engine::Scene::DestroyImmediate(object.Get());
        throw std::runtime_error("gone");
    });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(object);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "a click listener failed: gone"), 1);
}

TEST_F(PointerRoutingTest, AHandlerThatThrowsIsLoggedAndTheOtherFingersOfTheFrameAreStillRouted) {
    using engine::InputFeed;
    using engine::PointerHandler;
    const std::pair<PointerHandler::Events, const char*> cases[] = {
        {PointerHandler::kDown, "OnPointerDown"},
        {PointerHandler::kUp, "OnPointerUp"},
        {PointerHandler::kClick, "OnPointerClick"},
    };
    for (const auto& [kind, hook] : cases) {
        SCOPED_TRACE(hook);
        // The whole list of errors is compared below, so those of the previous case must be gone.
        ClearLog();
        // The thrower spans x 150 to 450 and the other button 650 to 950, so each finger has a
        // target of its own.
        SceneObject* thrower = Box("Thrower", {300, 960}, {300, 150});
        thrower->AddComponent<ThrowingHandler>()->throwOn = kind;
        int clicks = 0;
        engine::Button* button = ButtonAt("Other", {800, 960}, clicks);
        // Both fingers land in one frame and lift in the next; the throwing one comes first.
        InputFeed::PointerDown(0, DesignToScreen({300, 960}));
        InputFeed::PointerDown(1, DesignToScreen({800, 960}));
        StepFrames(1);
        InputFeed::PointerUp(0, DesignToScreen({300, 960}));
        InputFeed::PointerUp(1, DesignToScreen({800, 960}));
        StepFrames(2);
        EXPECT_EQ(clicks, 1);
        // Comparing the full list shows that the exception was logged once, with the component,
        // the hook and the object named, and that nothing else went wrong.
        EXPECT_EQ(LogTexts(engine::LogLevel::Error),
                  std::vector<std::string>{std::string("[Engine] Exception in ThrowingHandler.") + hook +
                                           " on \"Thrower\": boom"});
        // The handler still throws on this kind, so a second "boom" proves that the new gesture
        // reached it.
        Tap({300, 960});  // the gesture of the throwing finger was closed: a new one starts cleanly
        EXPECT_EQ(CountLog(engine::LogLevel::Error, "boom"), 2);
        engine::Scene::DestroyImmediate(thrower);
        // The button's listener refers to this round's counter, and the next round puts its boxes
        // in the same places, so both objects have to go.
        engine::Scene::DestroyImmediate(button->sceneObject());
    }
}

TEST_F(PointerRoutingTest, AHandlerMayFreeItsObjectInAnyEventOfTheGesture) {
    using engine::PointerHandler;
    for (PointerHandler::Events kind :
         {PointerHandler::kDown, PointerHandler::kBeginDrag, PointerHandler::kDrag, PointerHandler::kUp,
          PointerHandler::kClick, PointerHandler::kEndDrag}) {
        SCOPED_TRACE(kind);
        std::vector<unsigned> seen;
        engine::Ref<SceneObject> object = Box("Freeing", {540, 960}, {400, 400});
        auto* handler = object->AddComponent<FreeingHandler>();
        handler->freeOn = kind;
        handler->seen = &seen;
        // A click needs a tap; every other kind comes with a drag.
        if (kind == PointerHandler::kClick) {
            Tap({540, 960});
        } else {
            // The box spans y 760 to 1160, so the whole swipe stays on it.
            Swipe({540, 960}, {540, 1100}, 0.1);
        }
        EXPECT_FALSE(object);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), static_cast<unsigned>(kind));  // nothing reaches it once it is gone
        int clicks = 0;
        // A new button in the same place has to work at once, which shows that the pointer is not
        // still tied to the destroyed object.
        ButtonAt("Next", {540, 960}, clicks);
        Tap({540, 960});
        EXPECT_EQ(clicks, 1);
        engine::Scene::DestroyImmediate(engine::Scene::Find("Next"));
    }
}

TEST_F(PointerRoutingTest, ASpriteSwapShowsStateSpritesOverTheImagesOwnSprite) {
    auto load = [](const char* name) { return engine::Resources::Load<engine::Sprite>(name); };
    const auto normal = load("sprites/button_primary"), pressed = load("sprites/button_secondary"),
               disabled = load("sprites/button_disabled"), changed = load("sprites/button_gold");
    // If a sprite failed to load, comparisons between null sprites could pass and prove nothing.
    ASSERT_TRUE(normal && pressed && disabled && changed);
    int clicks = 0;
    engine::Button* button = ButtonAt("Swap", {540, 960}, clicks);
    auto* image = button->GetComponent<engine::Image>();
    image->SetSprite(normal);
    button->SetTransition(engine::Selectable::Transition::SpriteSwap);
    button->SetSwapSprites(pressed, disabled);

    engine::InputFeed::PointerDown(0, DesignToScreen({540, 960}));
    StepFrames(1);
    // `activeSprite` is what the image shows, and `sprite` is its own. The state sprite covers the
    // own one without replacing it, so a change made underneath appears as soon as the state ends.
    EXPECT_EQ(image->activeSprite(), pressed);
    // The game changes the button's own sprite while it is held: the change outlives the press.
    image->SetSprite(changed);
    StepFrames(1);
    EXPECT_EQ(image->activeSprite(), pressed);
    engine::InputFeed::PointerUp(0, DesignToScreen({540, 960}));
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->sprite(), changed);
    EXPECT_EQ(image->activeSprite(), changed);

    button->SetInteractable(false);
    StepFrames(1);
    EXPECT_EQ(image->activeSprite(), disabled);
    // The same holds while the button is disabled: its own sprite changes at once and is shown
    // when the button is enabled again.
    image->SetSprite(normal);
    StepFrames(1);
    EXPECT_EQ(image->sprite(), normal);
    button->SetInteractable(true);
    StepFrames(1);
    EXPECT_EQ(image->activeSprite(), normal);
}

TEST_F(PointerRoutingTest, CanvasGroupsAndMasksDecideWhatIsHit) {
    int clicks = 0;
    SceneObject* group = Box("Group", {540, 960}, {1080, 1920});
    // The group's image covers the whole screen; with its raycast target off, only the button is
    // left to be hit.
    group->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* cg = group->AddComponent<engine::CanvasGroup>();
    auto* button = engine::Scene::CreateUIObject("Button", group->transform());
    button->rectTransform()->SetSizeDelta({300, 150});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->onClick().Subscribe([&] { ++clicks; });

    // Each flag is tried alone and put back before the next. The first refuses the click through
    // interactability, the second by letting the pointer pass through, and the last tap shows that
    // both are restored.
    cg->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    cg->SetInteractable(true);
    cg->SetBlocksRaycasts(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    cg->SetBlocksRaycasts(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    // A mask smaller than the button: taps outside the mask miss the button.
    group->AddComponent<engine::RectMask>();
    // The mask now spans x 440 to 640 and the button 390 to 690. A tap at 660 is on the button but
    // outside the mask, and one at 560 is inside both.
    group->rectTransform()->SetSizeDelta({200, 1920});
    Tap({660, 960});
    EXPECT_EQ(clicks, 1);
    Tap({560, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, DraggingAScrollViewScrollsAndCancelsTheClick) {
    engine::ScrollView* scroll = ScrollViewOverTallContent();
    RectTransform* c = scroll->content();
    SceneObject* content = c->sceneObject();
    int clicks = 0;
    auto* row = engine::Scene::CreateUIObject("Row", content->transform());
    row->rectTransform()->SetAnchorMin({0.5f, 1});
    row->rectTransform()->SetAnchorMax({0.5f, 1});
    row->rectTransform()->SetSizeDelta({500, 200});
    // The view is 800 high, so 400 below the content's top is its middle, where the tap lands.
    row->rectTransform()->SetAnchoredPosition({0, -400});  // at the view's centre
    row->AddComponent<engine::Image>();
    row->AddComponent<engine::Button>()->onClick().Subscribe([&] { ++clicks; });
    std::vector<float> values;
    scroll->onValueChanged().Subscribe([&](Vector2 v) { values.push_back(v.y); });
    StepFrames(1);
    // The normalized position runs from 1 at the top to 0 at the bottom, against the direction of
    // the anchored position.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top

    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    Swipe({540, 700}, {540, 1100}, 0.2);  // drag up by 400 design units
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(c->anchoredPosition().y, 400, 40);
    EXPECT_FALSE(values.empty());
    // Inertia carries it on after the release, then it slows to a stop.
    const float released = c->anchoredPosition().y;
    StepSeconds(0.5);
    EXPECT_GT(c->anchoredPosition().y, released);
    StepSeconds(3);
    const float settled = c->anchoredPosition().y;
    // A further second shows that the content has really stopped and is not just slow.
    StepSeconds(1);
    EXPECT_NEAR(c->anchoredPosition().y, settled, 2);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);

    // Dragged beyond the top, it springs back to the end.
    scroll->SetVerticalNormalizedPosition(1);
    // Dragging down from the top end pulls the content below its resting place, which shows as a
    // negative position.
    Swipe({540, 1100}, {540, 700}, 0.2);
    EXPECT_LT(c->anchoredPosition().y, 0);
    StepSeconds(1);
    EXPECT_NEAR(c->anchoredPosition().y, 0, 1);
}

TEST_F(PointerRoutingTest, APressOnAButtonInAGlidingScrollViewStopsIt) {
    engine::ScrollView* scroll = ScrollViewOverTallContent();
    RectTransform* c = scroll->content();
    SceneObject* row = ButtonOverTheContent(scroll);
    StepFrames(1);
    Swipe({540, 700}, {540, 1100}, 0.2);
    StepSeconds(0.1);
    // The view must still be gliding here, or the press below would have nothing to stop.
    ASSERT_GT(scroll->velocity().y, 100);

    // The button covers the whole content, so the press lands on it and not on the view itself,
    // yet the view has to stop.
    engine::InputFeed::PointerDown(0, {540, 960});
    StepFrames(1);
    const float held = c->anchoredPosition().y;
    StepSeconds(0.5);
    // The finger stays down without moving for half a second, and the glide must not resume in
    // that time.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_NEAR(c->anchoredPosition().y, held, 1);
    engine::InputFeed::PointerUp(0, {540, 960});
    StepFrames(1);
    EXPECT_FALSE(row->GetComponent<engine::Button>()->isPressed());
}

TEST_F(PointerRoutingTest, TheMouseWheelScrollsTheViewUnderThePointerWithinItsEnds) {
    engine::ScrollView* scroll = ScrollViewOverTallContent();
    RectTransform* c = scroll->content();
    // The wheel over a button in the content still reaches the view.
    ButtonOverTheContent(scroll);
    scroll->SetScrollSensitivity(100);
    StepFrames(1);
    // The wheel goes to the view under the pointer, so the pointer is moved there first, in the
    // same frame. Each notch moves the content by the sensitivity of 100 units: two towards the
    // user give 200, and half a notch back gives 150.
    const auto wheel = [&](Vector2 design, float notches) {
        engine::InputFeed::PointerMove(0, DesignToScreen(design));
        engine::InputFeed::Scroll({0, notches});
        StepFrames(1);
        return c->anchoredPosition().y;
    };
    // Towards the user shows what lies below: the content moves up; back the other way; then as far
    // as the content goes, and no further, at both ends. The range is 2400 - 800.
    EXPECT_FLOAT_EQ(wheel({540, 960}, -2), 200);
    EXPECT_FLOAT_EQ(wheel({540, 960}, 0.5f), 150);
    // Forty notches would go 4000 units further, but the content stops at its bottom end.
    EXPECT_FLOAT_EQ(wheel({540, 960}, -40), 1600);
    EXPECT_FLOAT_EQ(wheel({540, 960}, 40), 0);
    // Outside the view the wheel moves nothing.
    EXPECT_FLOAT_EQ(wheel({540, 300}, -2), 0);
    // The wheel moves the content directly and leaves no speed behind that could carry it on.
    EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(PointerRoutingTest, AScrollViewHiddenMidDragSpringsBackWhenShownAgain) {
    engine::ScrollView* scroll = ScrollViewOverTallContent();
    RectTransform* c = scroll->content();
    StepFrames(1);
    // Pulled down beyond the top end, and hidden before the finger lifts: no end-drag reaches it.
    engine::InputFeed::PointerDown(0, {540, 1100});
    StepFrames(1);
    // Ten moves of 40 units, one a frame, pull the content down by a finger travel of 400 in all.
    for (float y = 1060; y >= 700; y -= 40) {
        engine::InputFeed::PointerMove(0, {540, y});
        StepFrames(1);
    }
    ASSERT_TRUE(scroll->dragging());
    ASSERT_LT(c->anchoredPosition().y, -50);
    scroll->sceneObject()->SetActive(false);
    // The finger lifts while the view is hidden, so the view itself has to drop the drag and the
    // stretch that came with it.
    engine::InputFeed::PointerUp(0, {540, 700});
    StepFrames(2);

    scroll->sceneObject()->SetActive(true);
    StepSeconds(1);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_NEAR(c->anchoredPosition().y, 0, 1);
}

TEST_F(PointerRoutingTest, APressIsSeenWhereItLandedWhenAMoveFollowsItInTheSameFrame) {
    int clicks = 0;
    engine::Button* landed = ButtonAt("Landed", {540, 960}, clicks);
    // Both buttons count into the same counter, so a click on either would show at the end.
    engine::Button* movedTo = ButtonAt("MovedTo", {540, 1300}, clicks);
    engine::InputFeed::PointerDown(0, DesignToScreen({540, 960}));
    engine::InputFeed::PointerMove(0, DesignToScreen({540, 1300}));
    StepFrames(1);
    // The first frame reports the press at the place where it landed and holds the move back for
    // the next frame. Otherwise the press would go to the wrong button.
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_EQ(engine::Input::GetTouch(0).position, DesignToScreen({540, 960}));
    EXPECT_TRUE(landed->isPressed());
    EXPECT_FALSE(movedTo->isPressed());
    StepFrames(1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(engine::Input::GetTouch(0).position, DesignToScreen({540, 1300}));
    engine::InputFeed::PointerUp(0, DesignToScreen({540, 1300}));
    StepFrames(2);
    EXPECT_EQ(clicks, 0);  // released on another button than the one pressed
}

TEST_F(PointerRoutingTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
    engine::InputFeed::PointerDown(0, {10, 10});
    engine::InputFeed::PointerUp(0, {10, 10});
    // The press takes the first frame, the release the second, and the touch is gone in the third.
    // A quick tap is therefore never lost between two frames.
    StepFrames(1);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_TRUE(engine::Input::pointerPressedThisFrame());
    StepFrames(1);
    EXPECT_TRUE(engine::Input::pointerReleasedThisFrame());
    StepFrames(1);
    EXPECT_EQ(engine::Input::touchCount(), 0);
    engine::InputFeed::KeyDown(engine::Key::Escape);
    StepFrames(1);
    EXPECT_TRUE(engine::Input::BackKeyDown());
    // Escape is still held: the back key counts only in the frame of the press, while GetKey stays
    // true for as long as the key is down.
    StepFrames(1);
    EXPECT_FALSE(engine::Input::BackKeyDown());
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::Escape));
}

}  // namespace
