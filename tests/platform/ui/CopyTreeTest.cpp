/*
 * Copies live object trees and checks that a copy looks and behaves like its original without
 * sharing anything with it. One test copies a UI form, the other a block in world space; each
 * places the copy a whole number of pixels to the right, so the two pictures can be compared pixel
 * by pixel. Input or a physics query then goes to the copy, and the test confirms that the
 * original did not answer. Components that refer to other objects, such as a toggle to its check
 * mark, must point inside the copied tree for this to hold.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Toggle.h"
#include "support/UiTest.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

// Copies of live trees (Instantiate of an object) drawn offscreen at 540 x 960, half the design size,
// next to their originals.
class CopyTreeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Display::SetRenderer(&renderer_);
        SceneObject* cameraObject = engine::Scene::CreateObject("Main Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color::black());
    }
    void TearDown() override {
        // Display was given the address of a fixture member, so it is cleared before that member
        // goes away.
        engine::Display::SetRenderer(nullptr);
        UiTest::TearDown();
    }

    // A column, sized to its children, of a toggle, an input field and a button, each 400 x 120.
    SceneObject* Form(Vector2 center) {
        // The height of 0 is a placeholder: the fitter sets it from the column once a frame has
        // laid the form out. The width of 440 leaves 400 for the rows after 20 of padding on each
        // side.
        SceneObject* form = Box("Form", center, {440, 0});
        form->AddComponent<engine::Image>()->SetColor({0.2f, 0.3f, 0.5f, 1});
        auto* column = form->AddComponent<engine::VerticalLayoutGroup>();
        column->SetPadding({20, 20, 20, 20});
        column->SetSpacing(10);
        column->SetChildForceExpand(true, false);
        form->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
            engine::ContentSizeFitter::Fit::PreferredSize);
        auto row = [&](const char* name) {
            SceneObject* o = Box(name, {0, 0}, {400, 120}, form->transform());
            o->AddComponent<engine::Image>()->SetColor({0.9f, 0.9f, 0.8f, 1});
            // The column does not stretch its children vertically, so the row's height comes from
            // this preferred 120.
            o->AddComponent<engine::LayoutElement>()->SetPreferredSize({-1, 120});
            return o;
        };
        SceneObject* toggleRow = row("Toggle");
        auto* check = Box("Check", {60, 60}, {80, 80}, toggleRow->transform())->AddComponent<engine::Image>();
        check->SetColor({0.2f, 0.7f, 0.6f, 1});
        // Taps over the check mark go through to the row behind it, which carries the toggle.
        check->SetRaycastTarget(false);
        auto* toggle = toggleRow->AddComponent<engine::Toggle>();
        toggle->SetGraphic(check);
        // Starts on, so that a single tap on the copy turns it off and sets it apart from the
        // original.
        toggle->SetIsOnWithoutNotify(true);

        SceneObject* fieldRow = row("Field");
        auto* text = Box("Text", {200, 60}, {360, 100}, fieldRow->transform())->AddComponent<engine::Label>();
        text->SetColor({0.1f, 0.1f, 0.2f, 1});
        text->SetFontSize(48);
        auto* field = fieldRow->AddComponent<engine::InputField>();
        field->SetTextComponent(text);
        field->SetTextWithoutNotify("Hi");

        SceneObject* buttonRow = row("Button");
        buttonRow->AddComponent<engine::Button>();
        auto* caption =
            Box("Caption", {200, 60}, {360, 100}, buttonRow->transform())->AddComponent<engine::Label>();
        caption->SetText("<b>Go</b>");
        caption->SetFontSize(48);
        caption->SetColor({0.6f, 0.1f, 0.1f, 1});
        return form;
    }

    // A letter block in world space: a tinted square with a collider and a letter over it.
    static SceneObject* Block(engine::Vector3 position) {
        SceneObject* block = engine::Scene::CreateObject("Block");
        block->SetTag("LetterBlock");
        block->transform()->SetPosition(position);
        auto* sprite = block->AddComponent<engine::SpriteRenderer>();
        sprite->SetSize({1.5f, 1.5f});
        sprite->SetColor({0.9f, 0.6f, 0.2f, 1});
        // Half the sprite's side of 1.5, so the circle touches the middle of each edge and leaves
        // the corners outside.
        block->AddComponent<engine::CircleCollider2D>()->SetRadius(0.75f);
        SceneObject* letter = engine::Scene::CreateObject("Letter", block->transform());
        // Slightly nearer the camera at z = -10, so the letter is drawn over the square.
        letter->transform()->SetLocalPosition({0, 0, -0.1f});
        auto* text = letter->AddComponent<engine::WorldText>();
        text->SetText("Q");
        text->SetFontSize(1);
        text->SetColor({0.1f, 0.1f, 0.3f, 1});
        return block;
    }

    // Whether the frame's pixels in the rectangle at (x, y) equal those `dx` pixels to the right.
    ::testing::AssertionResult SameAsShifted(engine::PixelRect r, int dx) const {
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                if (renderer_.Pixel(x, y) != renderer_.Pixel(x + dx, y))
                    return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " differs";
            }
        }
        return ::testing::AssertionSuccess();
    }

    engine::OffscreenRenderer renderer_{540, 960};
};

TEST_F(CopyTreeTest, ACopiedFormLooksAndAnswersLikeItsOriginalButOnItsOwn) {
    SceneObject* original = Form({270, 1300});
    // The original is laid out before it is copied, so the copy is taken from a tree that has
    // already been running. The second step below lets the copy's own layout work at its new
    // place.
    StepFrames(1);
    SceneObject* copy = engine::Scene::Instantiate(*original, canvasObject_->transform());
    copy->rectTransform()->SetAnchoredPosition({810, 1300});
    StepFrames(1);
    // The copy is laid out by its own column, to the same height.
    EXPECT_NEAR(copy->rectTransform()->rect().height, 20 + 3 * 120 + 2 * 10 + 20, 0.01f);
    // Drawn alike, half a screen to the right (540 design units, 270 pixels).
    EXPECT_TRUE(SameAsShifted({25, 200, 220, 260}, 270));

    int originalClicks = 0, copyClicks = 0;
    // Subscribed after copying, with a separate counter for each button, so a click that reached
    // the wrong tree would show up in the other count.
    original->Find("Button")->GetComponent<engine::Button>()->onClick().Subscribe([&] { ++originalClicks; });
    copy->Find("Button")->GetComponent<engine::Button>()->onClick().Subscribe([&] { ++copyClicks; });
    auto* copyToggle = copy->Find("Toggle")->GetComponent<engine::Toggle>();
    auto* copyField = copy->Find("Field")->GetComponent<engine::InputField>();
    ASSERT_TRUE(copyToggle->graphic());
    // The reference must have been redirected to the copy's own check mark. Left as it was, it
    // would point into the original, and the copy's toggle would switch the wrong graphic.
    EXPECT_TRUE(copyToggle->graphic()->sceneObject()->IsInside(copy));
    EXPECT_TRUE(copyField->textComponent()->sceneObject()->IsInside(copy));

    // The form is 420 high, so its top lies 210 above the centre. The first row's middle is 20 +
    // 60 = 80 below that, and each further row adds 120 + 10, giving 210 and 340.
    const float top = 1300 + 210;  // the form's top edge, design units
    Tap({810, top - 80});          // the copy's toggle
    Tap({810, top - 210});         // the copy's field
    // Typed text goes to the field being edited, so the tap on the field has to come first; the
    // frame after it lets the field take the character in.
    engine::InputFeed::TextInput("!");
    StepFrames(1);
    Tap({810, top - 340});  // the copy's button (which also ends the edit)
    EXPECT_FALSE(copyToggle->isOn());
    EXPECT_FALSE(copyToggle->graphic()->enabled());
    EXPECT_TRUE(original->Find("Toggle")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(copyField->text(), "Hi!");
    EXPECT_EQ(original->Find("Field")->GetComponent<engine::InputField>()->text(), "Hi");
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(originalClicks, 0);
    // The same comparison that passed before now has to fail, which also shows that it can tell
    // the two forms apart.
    EXPECT_FALSE(SameAsShifted({25, 200, 220, 260}, 270));
}

TEST_F(CopyTreeTest, ACopiedBlockIsDrawnAndFoundOnItsOwn) {
    SceneObject* original = Block({-2, 0, 0});
    SceneObject* copy = engine::Scene::Instantiate(*original, nullptr);
    // The copy starts on top of its original, so it is moved before drawing and before the physics
    // queries.
    copy->transform()->SetPosition({1, 0, 0});
    engine::Display::RenderFrame(renderer_);
    // 96 pixels per world unit: the blocks' centres at x = 78 and 366, 288 pixels apart.
    EXPECT_TRUE(SameAsShifted({8, 410, 140, 140}, 288));
    // Guards the comparison above: two empty areas would match as well, so the block's middle must
    // differ from the background in the corner.
    EXPECT_NE(renderer_.Pixel(78, 480), renderer_.Pixel(0, 0));

    // Half a unit above the copy's centre is within its radius of 0.75, while the original is 3
    // units away. The hit therefore shows that the copy has a collider of its own, at the copy's
    // position.
    const engine::Collider2D* hit = engine::Physics2D::OverlapPoint({1, 0.5f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject(), copy);
    EXPECT_TRUE(hit->sceneObject()->CompareTag("LetterBlock"));
    EXPECT_EQ(engine::Physics2D::OverlapPoint({-2, 0.5f})->sceneObject(), original);
    EXPECT_EQ(copy->Find("Letter")->GetComponent<engine::WorldText>()->text(), "Q");
}

}  // namespace
