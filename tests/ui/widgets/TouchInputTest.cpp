/*
 * Tests pointer input from the raw feed up to the widgets that react to it. The first fixture
 * feeds synthetic pointer events, steps a frame, and compares the dispatcher's calls, in order,
 * with an expected journal; this covers taps, cancels, several fingers, blocked input and
 * callbacks replaced while running. Other tests check the conversion of positions through a camera
 * and the raw touch queries. The second fixture passes hand-made events straight to a draggable
 * card, and finally sends one swipe through the real event routing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestUIManager.h"
#include "foundation/EditorTouch.h"
#include "foundation/Format.h"
#include "foundation/PhoneTouch.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"
#include "ui/widgets/SimpleDrag.h"
#include "ui/widgets/TouchController.h"
#include "ui/widgets/TouchUtils2.h"

namespace {

using engine::InputFeed;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// A dispatcher set up the way the letter wheel sets it up, writing every call into a journal:
// "start", "touching", "at x,y" and "release".
class TouchInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = WidgetTestUIManager::Create();
        wheel = engine::Scene::CreateObject("Wheel")->AddComponent<TouchController>();
        // The final true makes the dispatcher obey the UI manager's input flags, which is why the
        // gating tests can block it through the manager. The setters return the dispatcher, so
        // Enable can follow in the same chain.
        wheel
            ->Init([this] { journal.push_back("start"); }, [this] { journal.push_back("touching"); },
                   [this](Vector3 p) {
                       journal.push_back("at " + Format::ToText(p.x) + "," + Format::ToText(p.y));
                   },
                   [this] { journal.push_back("release"); }, true)
            ->Enable();
        StepFrames(1);  // the dispatcher starts and adds its source
    }
    // The calls of the next frame.
    std::vector<std::string> Frame() {
        // Clearing first means each result holds the calls of one frame only, so an expected empty
        // journal proves that the frame was silent.
        journal.clear();
        StepFrames(1);
        return journal;
    }
    using J = std::vector<std::string>;

    WidgetTestUIManager* manager = nullptr;
    TouchController* wheel = nullptr;
    std::vector<std::string> journal;
};

TEST_F(TouchInputTest, ShortTapFrameByFrame) {
    ASSERT_NE(wheel->Source(), nullptr);
    // The dispatcher picks its own source, here the phone one, and attaches it to its own object.
    EXPECT_NE(dynamic_cast<PhoneTouch*>(wheel->Source()), nullptr);
    EXPECT_EQ(wheel->Source()->sceneObject(), wheel->sceneObject());
    EXPECT_EQ(Frame(), J{});
    EXPECT_EQ(wheel->Source()->TouchPosition(), Vector3()) << "before the first touch";

    InputFeed::PointerDown(0, {100, 200});
    EXPECT_EQ(Frame(), (J{"start", "touching", "at 100,200"}));
    EXPECT_EQ(Frame(), (J{"touching", "at 100,200"})) << "a finger held still";
    InputFeed::PointerMove(0, {130, 260});
    EXPECT_EQ(Frame(), (J{"touching", "at 130,260"}));
    // The lift frame still counts as touching, so the final position is delivered before the
    // release and a widget can act on where the finger left.
    InputFeed::PointerUp(0, {140, 270});
    EXPECT_EQ(Frame(), (J{"touching", "at 140,270", "release"})) << "the lift position, then the release";
    EXPECT_EQ(Frame(), J{});
    EXPECT_EQ(wheel->Source()->TouchPosition(), Vector3(140, 270, 0)) << "the last position is kept";
}

TEST_F(TouchInputTest, CancelCountsAsRelease) {
    InputFeed::PointerDown(0, {10, 10});
    Frame();
    // A cancel brings no position of its own, so the last known one is reported once more before
    // the release.
    InputFeed::PointerCancel(0);
    EXPECT_EQ(Frame(), (J{"touching", "at 10,10", "release"}));
}

TEST_F(TouchInputTest, OnlyTheFirstFingerIsFollowed) {
    InputFeed::PointerDown(0, {10, 10});
    Frame();
    InputFeed::PointerDown(1, {500, 500});
    EXPECT_EQ(Frame(), (J{"touching", "at 10,10"}));
    // Lifting the followed finger ends its gesture although another is still down. The second
    // finger is picked up on the next frame and is owed a release of its own.
    InputFeed::PointerUp(0, {20, 20});
    EXPECT_EQ(Frame(), (J{"touching", "at 20,20", "release"}));
    EXPECT_EQ(Frame(), (J{"touching", "at 500,500"})) << "the other finger goes on, with no new start";
    InputFeed::PointerUp(1, {510, 500});
    EXPECT_EQ(Frame(), (J{"touching", "at 510,500", "release"}));
}

TEST_F(TouchInputTest, GatedFramesAreSkippedButADeliveredGestureStillGetsItsRelease) {
    InputFeed::PointerDown(0, {10, 10});
    Frame();
    manager->DisableInteract();
    InputFeed::PointerMove(0, {40, 40});
    EXPECT_EQ(Frame(), J{});
    // The start was delivered before the block, so its release is delivered despite the block. The
    // positions 40,40 and 50,50 are dropped.
    InputFeed::PointerUp(0, {50, 50});
    EXPECT_EQ(Frame(), J{"release"}) << "no stale selection: the release comes on the blocked frame";
    manager->EnableInteract();
    EXPECT_EQ(Frame(), J{}) << "and only once";

    // A gesture that began while blocked gets no start, but its touches once input opens.
    manager->DisableInteract();
    // The start belongs to the first frame of a touch alone. That frame is blocked here, so
    // opening input later brings only the touching calls, and these are enough to earn a release.
    InputFeed::PointerDown(0, {70, 70});
    EXPECT_EQ(Frame(), J{});
    manager->EnableInteract();
    EXPECT_EQ(Frame(), (J{"touching", "at 70,70"}));
    InputFeed::PointerUp(0, {70, 70});
    EXPECT_EQ(Frame(), (J{"touching", "at 70,70", "release"}));

    // One that began and ended while blocked delivers nothing.
    manager->DisableInteract();
    // No call of this gesture got through, so no release is owed when it ends.
    InputFeed::PointerDown(0, {90, 90});
    Frame();
    InputFeed::PointerUp(0, {90, 90});
    EXPECT_EQ(Frame(), J{});
}

TEST_F(TouchInputTest, ACallbackReplacedWhileItRunsKeepsItsFrameAndTheNewOneTakesTheNext) {
    const std::string first = "release of the first gesture";
    // This callback replaces itself while it is running and then reads its captured string. That
    // works only if the dispatcher keeps the running function alive until it returns; destroying
    // it on replacement would leave the capture dangling.
    wheel->SetTouchReleaseFunction([this, first] {
        wheel->SetTouchReleaseFunction([this] { journal.push_back("second release"); })
            ->SetTouchingPositionFunction([this](Vector3) { journal.push_back("second at"); });
        journal.push_back(first);  // its own state is still there
    });
    StepFrames(1);
    InputFeed::PointerDown(0, {5, 5});
    Frame();
    InputFeed::PointerUp(0, {5, 5});
    EXPECT_EQ(Frame(), (J{"touching", "at 5,5", "release of the first gesture"}));
    InputFeed::PointerDown(0, {6, 6});
    // The start and touching callbacks are still those from SetUp, since only the position and
    // release callbacks were replaced.
    EXPECT_EQ(Frame(), (J{"start", "touching", "second at"})) << "the new ones from the next frame on";
    InputFeed::PointerUp(0, {6, 6});
    EXPECT_EQ(Frame(), (J{"touching", "second at", "second release"}));
}

TEST_F(TouchInputTest, GateChecksAndTheEnableFlag) {
    manager->DisableInteract();
    // Null callbacks are allowed and simply skipped, so a touch leaves just "at" in the journal.
    // The final false switches off the check of the manager's flags, and the dispatcher stays
    // enabled through the second Init.
    wheel->Init(
        nullptr, nullptr, [this](Vector3) { journal.push_back("at"); },
        [this] { journal.push_back("release"); }, false);
    InputFeed::PointerDown(0, {1, 1});
    EXPECT_EQ(Frame(), J{"at"}) << "the UI manager's flags are not checked";

    wheel->Disable();
    EXPECT_FALSE(wheel->IsEnable());
    // Opens the manager's input again, so that the dispatcher's own flag is the only thing left
    // that can keep it silent.
    manager->EnableInteract();
    EXPECT_EQ(Frame(), J{});
    InputFeed::PointerUp(0, {1, 1});
    EXPECT_EQ(Frame(), J{}) << "a disabled dispatcher calls nothing, not even a release";
}

TEST_F(TouchInputTest, PositionsGoThroughTheUIManagersCamera) {
    SceneObject* cameraObject = engine::Scene::CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
    auto* letters = engine::Scene::CreateObject("Letters")->AddComponent<TouchController>();
    Vector3 at;
    // This dispatcher never goes through Init: setting a single callback and enabling it is enough
    // to receive positions.
    letters->SetTouchingPositionFunction([&at](Vector3 p) { at = p; })->Enable();
    StepFrames(1);
    // The camera looks at the origin, so the screen centre must map to world 0,0, with z flattened
    // to 0 although the camera stands at -10.
    const Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    InputFeed::PointerDown(0, centre);
    StepFrames(1);
    EXPECT_NEAR(at.x, 0, 1e-3);
    EXPECT_NEAR(at.y, 0, 1e-3);
    EXPECT_EQ(at.z, 0);
    InputFeed::PointerMove(0, {centre.x, static_cast<float>(engine::Screen::height())});
    StepFrames(1);
    EXPECT_NEAR(at.y, 5, 1e-3) << "orthographic size 5: the top edge is 5 units up";
}

TEST_F(TouchInputTest, RawQueriesAndTheMouseSource) {
    auto* mouse = InputTouchMethods::AddTouchComponent(engine::Scene::CreateObject("Spin"), nullptr);
    auto* editor = engine::Scene::CreateObject("Editor")->AddComponent<EditorTouch>();
    EXPECT_EQ(mouse->InitCamera<InputTouch>(nullptr), mouse);
    // InitCamera returns the source as the requested type. Asking for a type it does not have
    // throws instead of returning null, so callers need no null check but must name the right
    // type.
    EXPECT_THROW(mouse->InitCamera<EditorTouch>(nullptr), std::bad_cast);
    EXPECT_FALSE(TouchUtils2::IsTouching());
    InputFeed::PointerDown(0, {300, 400});
    StepFrames(1);
    EXPECT_TRUE(TouchUtils2::JustTouched());
    EXPECT_TRUE(TouchUtils2::IsTouching());
    EXPECT_TRUE(mouse->JustTouched());
    EXPECT_TRUE(editor->JustTouched());
    EXPECT_EQ(editor->TouchPosition(), Vector3(300, 400, 0));
    StepFrames(1);
    // JustTouched holds for the first frame only, while IsTouching goes on for as long as the
    // finger is down.
    EXPECT_FALSE(TouchUtils2::JustTouched());
    EXPECT_TRUE(editor->IsTouching());
    InputFeed::PointerUp(0, {300, 400});
    StepFrames(1);
    EXPECT_TRUE(editor->JustReleased());
    EXPECT_TRUE(mouse->JustReleased());
    EXPECT_TRUE(mouse->IsTouching()) << "still touching on its lift frame";
}

// A draggable 300 x 150 card at the centre of an overlay canvas with the design size.
class SimpleDragTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* canvas = engine::Scene::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        card = engine::Scene::CreateUIObject("Card", canvas->transform());
        card->rectTransform()->SetSizeDelta({300, 150});
        card->AddComponent<engine::Image>();
        drag = card->AddComponent<SimpleDrag>();
        StepFrames(1);
    }
    // Builds an event by hand so the drag handlers can be called directly, with position and delta
    // chosen independently of each other.
    engine::PointerEvent At(Vector2 position, Vector2 delta) const {
        engine::PointerEvent e;
        e.position = position;
        e.delta = delta;
        e.dragging = true;
        return e;
    }
    Vector2 Position() const { return card->rectTransform()->anchoredPosition(); }

    SceneObject* card = nullptr;
    SimpleDrag* drag = nullptr;
};

TEST_F(SimpleDragTest, MovesOnlyPastThirtyPixelsAndByEachEventsOwnMovement) {
    int begins = 0, moves = 0, ends = 0;
    drag->OnBeginDragAction = [&] { ++begins; };
    drag->OnDragAction = [&] { ++moves; };
    drag->OnEndDragAction = [&] { ++ends; };
    drag->OnBeginDrag(At({100, 100}, {}));
    drag->OnDrag(At({120, 100}, {20, 0}));
    drag->OnDrag(At({130, 100}, {10, 0}));  // exactly 30 away: still below the threshold
    EXPECT_EQ(Position(), Vector2());
    EXPECT_EQ(moves, 0);
    // The pointer is now 35 right and 4 up from the start, about 35.2 away and so past the
    // threshold. The 30 pixels covered before are not made up for, so the card does not jump.
    drag->OnDrag(At({135, 104}, {5, 4}));
    EXPECT_EQ(Position(), Vector2(5, 4)) << "the first move past the threshold moves by its own movement";
    // Adding this movement to (5, 4) gives 5 - 35 = -30 and 4 - 54 = -50.
    drag->OnDrag(At({100, 50}, {-35, -54}));
    EXPECT_EQ(Position(), Vector2(-30, -50)) << "then every movement, even back inside the 30 pixels";
    drag->OnEndDrag(At({100, 50}, {}));
    // The permission to move ends with the drag, so it does not carry over to the next one.
    EXPECT_FALSE(drag->allowDragging());
    EXPECT_EQ(begins, 1);
    // The drag action runs only for events that move the card, so the two below the threshold are
    // not counted.
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(ends, 1);
}

TEST_F(SimpleDragTest, ButtonIsOffDuringTheDragAndAlwaysBackAfter) {
    auto* button = card->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick().Subscribe([&clicks] { ++clicks; });
    drag->OnBeginDrag(At({0, 0}, {}));
    // The button goes off as soon as the drag begins, before any threshold is passed, so the end
    // of the drag has to restore it even if the card never moved.
    EXPECT_FALSE(button->interactable());
    drag->OnEndDrag(At({0, 0}, {}));  // never past the threshold
    EXPECT_TRUE(button->interactable());

    // Through the real routing: a swipe drags the card and does not click it.
    Swipe({540, 960}, {740, 1060}, 0.25);
    StepFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->interactable());
    // The swipe covers 200 by 100 pixels. Movement up to the threshold is not applied, so the card
    // ends short of that, and the loose lower bounds allow for how the swipe is split into frames.
    EXPECT_GT(Position().x, 100);
    EXPECT_GT(Position().y, 30);
    EXPECT_LT(Position().x, 200) << "it trails the pointer by the movement before the threshold";
}

}  // namespace
