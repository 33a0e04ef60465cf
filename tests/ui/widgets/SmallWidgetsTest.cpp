/*
 * Tests several small UI helpers: image and texture setters, a rounded progress bar with its
 * facade, a spotlight overlay that blocks input, and a refresher for maskable graphics.
 * SmallWidgetsTest turns JSON into live scene objects and keeps the parsed templates; the bar and
 * overlay fixtures derive from it and build their own object tree in SetUp. Start-up work and
 * fades need engine time, so those tests call StepFrames or StepSeconds before they read the
 * result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetTestUIManager.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "support/EngineTest.h"
#include "support/ThrownText.h"
#include "ui/widgets/GapHoleController.h"
#include "ui/widgets/ImageUtils.h"
#include "ui/widgets/MaskableGraphicRefresher.h"
#include "ui/widgets/RoundedBarValueController.h"
#include "ui/widgets/RoundedImageFiller.h"

namespace {

using engine::Json;
using engine::SceneObject;
using engine::Vector2;

class SmallWidgetsTest : public EngineTest {
protected:
    SceneObject* Build(const std::string& json) {
        // The unique_ptr keeps each template at a fixed address while the vector grows, and the
        // fixture holds them until the test is over.
        templates_.push_back(std::make_unique<engine::Template>("Test/Small", Json::parse(json)));
        // A validation problem is reported but does not stop the build. ASSERT_EQ cannot be used
        // here, as it needs a function that returns void.
        EXPECT_EQ(templates_.back()->Validate(), std::vector<std::string>{});
        return engine::Scene::Instantiate(*templates_.back(), nullptr);
    }
    std::vector<std::unique_ptr<engine::Template>> templates_;
};

TEST_F(SmallWidgetsTest, ImageSettersChain) {
    auto* image = engine::Scene::CreateUIObject("Icon")->AddComponent<engine::Image>();
    auto star = engine::Resources::Load<engine::Sprite>("sprites/icon_star");
    // The size check below reads through star, so a missing sprite has to end the test here.
    ASSERT_TRUE(star);
    EXPECT_EQ(ImageUtils::SetSpriteAndNativeSize(image, star), image);
    EXPECT_EQ(image->rectTransform()->rect().width, star->size().x);
    // The nesting works because each setter returns the image it was given.
    ImageUtils::SetType(ImageUtils::SetAlpha(image, 0.25f), engine::Image::Type::Sliced);
    EXPECT_EQ(image->type(), engine::Image::Type::Sliced);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(image->color().r, 1) << "only the alpha changes";
    // Slicing needs the Filled type, so it replaces the Sliced type that was set just before.
    ImageUtils::SliceX(image, 0.3f);
    EXPECT_EQ(image->type(), engine::Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), engine::Image::FillMethod::Horizontal);
    EXPECT_EQ(image->fillOrigin(), 0);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
    // The image is already filled horizontally, so SliceY must replace the method and not just the
    // amount.
    ImageUtils::SliceY(image, 0.6f);
    EXPECT_EQ(image->fillMethod(), engine::Image::FillMethod::Vertical);
    // Both arguments are null; the error is about the image and names the setter that was called.
    EXPECT_EQ(testing_support::ThrownText([] { ImageUtils::SetSprite(nullptr, nullptr); }),
              "Calling image.SetSprite() but image is null.");
}

TEST_F(SmallWidgetsTest, TextureInfoPlacesOnlyWhenItCarriesAPosition) {
    auto* raw = engine::Scene::CreateUIObject("Art")->AddComponent<engine::RawImage>();
    // A start position other than zero, so that writing a default position over it would show.
    raw->rectTransform()->SetAnchoredPosition({7, 8});
    auto texture = std::make_shared<engine::Texture>("art", std::make_shared<engine::Bitmap>(64, 32));
    // Made from the texture alone, this info has no position: the rect becomes 64 wide and the
    // anchored position stays at (7, 8). The second info carries a position, which replaces the
    // old one.
    ImageUtils::SetTextureAndNativeSize(raw, TextureInfoStatic::ToTextureInfo(texture));
    EXPECT_EQ(raw->texture(), texture);
    EXPECT_EQ(raw->rectTransform()->rect().width, 64);
    EXPECT_EQ(raw->rectTransform()->anchoredPosition(), Vector2(7, 8));
    ImageUtils::SetTextureAndNativeSize(raw, TextureInfo(texture, {-20, 40}));
    EXPECT_EQ(raw->rectTransform()->anchoredPosition(), Vector2(-20, 40));
}

// A 400-wide track holding a bar stretched across it, 10 in from each side at full fill, with a stripe.
class RoundedBarTest : public SmallWidgetsTest {
protected:
    void SetUp() override {
        SmallWidgetsTest::SetUp();
        // At full fill the bar is 400 - 10 - 10 = 380 wide. References such as @Bar/Stripe name
        // objects by their path below the root. The filler is told which stripes to hold in place,
        // and the facade which filler to drive.
        root = Build(R"({ "name": "Track", "rect": { "sizeDelta": [400, 40] }, "children": [
            { "name": "Bar", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 0], "offsetMax": [-10, 0] },
              "components": [ { "type": "Image", "imageType": "Sliced", "sprite": "progress_fill" },
                              { "type": "RoundedImageFiller", "slicedFilledImage": "@Bar", "left": 10, "right": 10,
                                "fillAmount": 0.25, "stripeKeepingPositions": ["@Bar/Stripe"] } ],
              "children": [ { "name": "Stripe", "rect": { "sizeDelta": [8, 40] },
                              "components": [ { "type": "StripeKeepingPosition" } ] } ] },
            { "name": "Facade", "components": [ { "type": "RoundedBarValueController", "roundedImageFiller": "@Bar",
                                                  "editorImage": "@Preview" } ] },
            { "name": "Preview", "rect": {}, "components": [ { "type": "Image" } ] } ] })");
        filler = root->Find("Bar")->GetComponent<RoundedImageFiller>();
    }
    float Width() const { return root->Find("Bar")->rectTransform()->rect().width; }

    SceneObject* root = nullptr;
    RoundedImageFiller* filler = nullptr;
};

TEST_F(RoundedBarTest, FillMovesTheRightEdgeAndClamps) {
    // The fill of 0.25 from the template gives 0.25 * 380 = 95, but only once a frame has run.
    StepFrames(1);
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0.25f) << "the stored fill is applied when it starts";
    EXPECT_FLOAT_EQ(Width(), 95);
    // -0.5 is clamped to 0. The right inset is then 390, which together with the left inset of 10
    // uses up the 400 of the track and leaves no width.
    filler->SetPercent(-0.5f);
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0);
    EXPECT_FLOAT_EQ(Width(), 0);
    EXPECT_FLOAT_EQ(filler->_rightZero(), 390);
    // 2 is clamped to 1, the full 380. SetFillAmount works on the same scale, so 0.5 gives 190.
    filler->SetPercent(2);
    EXPECT_FLOAT_EQ(filler->fillAmount(), 1);
    EXPECT_FLOAT_EQ(Width(), 380);
    filler->SetFillAmount(0.5f);
    EXPECT_FLOAT_EQ(Width(), 190);
    // The fill is shown by the width of the rect alone; reducing the image's own fill as well
    // would shorten the bar twice.
    EXPECT_FLOAT_EQ(filler->GetImageComponent()->fillAmount(), 1) << "the image is always drawn whole";
}

TEST_F(RoundedBarTest, DecorationsStayInPlaceAsTheBarGrows) {
    SceneObject* stripe = root->Find("Bar/Stripe");
    // Records the place to hold, so it must come before the fill changes.
    stripe->GetComponent<StripeKeepingPosition>()->InitInEditor();
    const float worldX = stripe->transform()->position().x;
    // The width goes to 342 and then to 38, which shifts the middle of the bar by 152. A child
    // placed relative to that middle would be carried along if its position were not corrected.
    filler->SetPercent(0.9f);
    filler->SetPercent(0.1f);
    EXPECT_NEAR(stripe->transform()->position().x, worldX, 1e-3);
}

TEST_F(RoundedBarTest, FacadeKeepsItsValueAndDropsThePreview) {
    auto* bar = root->Find("Facade")->GetComponent<RoundedBarValueController>();
    // A Ref and not a plain pointer, because the object is destroyed during the test and the later
    // check must see it as gone.
    engine::Ref<SceneObject> preview = root->Find("Preview");
    // The facade keeps 1.5 as given, and the clamping to 1 happens in the filler, so the two read
    // differently. No frame has run yet, so the value has to pass through at once.
    bar->SetfillAmount(1.5f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.5f);
    EXPECT_FLOAT_EQ(filler->fillAmount(), 1);
    EXPECT_FLOAT_EQ(Width(), 380);
    StepFrames(2);
    EXPECT_FALSE(preview) << "only the rounded filler is drawn outside the editor";
    // The facade must still drive the filler after its preview object is gone.
    bar->SetfillAmount(0.5f);
    EXPECT_FLOAT_EQ(Width(), 190);
}

// The spotlight over a play screen whose UI manager keeps the back key and game input.
class GapHoleTest : public SmallWidgetsTest {
protected:
    void SetUp() override {
        SmallWidgetsTest::SetUp();
        manager = WidgetTestUIManager::Create();
        // The hole starts inactive, so InitFadeIn has to activate it. The reference "@" stands for
        // the object itself, whose Image the tests read, and 0.6 is the alpha at which a fade-in
        // ends.
        SceneObject* root =
            Build(R"({ "name": "GapHole", "active": false, "rect": { "sizeDelta": [300, 300] },
            "components": [ { "type": "Image", "color": "#000000" }, { "type": "GapHoleController", "blackImage": "@", "baseAlpha": 0.6 } ] })");
        hole = root->GetComponent<GapHoleController>();
        image = root->GetComponent<engine::Image>();
    }
    // Not the negation of InputOpen: with only one of the two flags changed, both helpers return
    // false, so a half-done switch fails either check.
    bool InputBlocked() const {
        return !manager->IsEnableBackButton() && !manager->IsEnablePlayGameInteractFlag();
    }
    bool InputOpen() const {
        return manager->IsEnableBackButton() && manager->IsEnablePlayGameInteractFlag();
    }

    WidgetTestUIManager* manager = nullptr;
    GapHoleController* hole = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(GapHoleTest, FadesInAtThePositionAndBlocksInput) {
    hole->InitFadeIn({3, -2, 0}, 1);
    EXPECT_TRUE(hole->sceneObject()->activeSelf());
    EXPECT_NEAR(hole->transform()->position().x, 3, 1e-4);
    EXPECT_EQ(image->color().a, 0);
    EXPECT_TRUE(InputBlocked());
    // Half of the 1-second fade; a linear one would stand at 0.3. The bounds leave room for other
    // curves but rule out a fade that is finished or has hardly begun.
    StepSeconds(0.5);
    EXPECT_GT(image->color().a, 0.2f);
    EXPECT_LT(image->color().a, 0.59f) << "on its way to the base alpha";
    // Called while the first fade is still running. That one has to give way, or two fades would
    // write to the same alpha.
    hole->InitFadeIn({0, 0, 0}, 1);
    EXPECT_EQ(image->color().a, 0) << "a second call restarts from 0";
    EXPECT_TRUE(InputBlocked());
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(image->color().a, 0.6f);
    // One number sets both width and height.
    hole->SetSize(420);
    EXPECT_EQ(hole->sceneObject()->rectTransform()->sizeDelta(), Vector2(420, 420));
}

TEST_F(GapHoleTest, FadeOutOpensInputAtOnceAndHidesAtTheEnd) {
    hole->InitFadeIn({0, 0, 0}, 1);
    StepSeconds(0.2);
    hole->DisableGapHole(true, 1);
    EXPECT_TRUE(InputOpen()) << "before the fade ends";
    // The checks lie on either side of the 1-second duration: still active at 0.9 seconds, hidden
    // at 1.1.
    StepSeconds(0.9);
    EXPECT_TRUE(hole->sceneObject()->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(hole->sceneObject()->activeSelf());
    EXPECT_EQ(image->color().a, 0);

    // Input is already open from the first fade-out, so the back button is switched off by hand to
    // make the next check mean something.
    manager->DisableBackButton();
    hole->DisableGapHole(true, 1);  // already hidden: nothing fades, input opens
    EXPECT_TRUE(InputOpen());
    // Longer than the requested fade, so one started on the hidden object would have had time to
    // act.
    StepSeconds(1.2);
    EXPECT_FALSE(hole->sceneObject()->activeSelf());
}

TEST_F(GapHoleTest, HideAtOnceStopsTheFade) {
    hole->InitFadeIn({0, 0, 0}, 1);
    StepSeconds(0.3);
    // With false the duration of 1 plays no part: the object is hidden and its alpha is 0 within
    // the call.
    hole->DisableGapHole(false, 1);
    EXPECT_FALSE(hole->sceneObject()->activeSelf());
    EXPECT_EQ(image->color().a, 0);
    EXPECT_TRUE(InputOpen());
    // Activated again so that a fade that was merely paused with the object would carry on and
    // change the alpha.
    hole->sceneObject()->SetActive(true);
    StepSeconds(1);
    EXPECT_EQ(image->color().a, 0) << "the stopped fade writes nothing more";

    // No black image is assigned, so the call must fail with a text that names the field.
    auto* bare = engine::Scene::CreateUIObject("Bare")->AddComponent<GapHoleController>();
    EXPECT_EQ(
        testing_support::ThrownText([bare] {
            bare->InitFadeIn({0, 0, 0}, 1);
        }),
        "Calling GapHoleController._blackImage.InitFadeIn() but GapHoleController._blackImage is null.");
}

// A graphic that counts the requests to rebuild it.
class CountingGraphic : public engine::Graphic {
    ENGINE_TYPE_NAME(CountingGraphic)

public:
    int rebuilds = 0;
    // Only counts and does not call the base version.
    void SetAllDirty() override { ++rebuilds; }

protected:
    void OnDraw(engine::Renderer&, const engine::Affine2D&, engine::Color) override {}
};

TEST_F(SmallWidgetsTest, RefresherAsksItsGraphicToRebuild) {
    SceneObject* o = engine::Scene::CreateUIObject("Masked");
    auto* graphic = o->AddComponent<CountingGraphic>();
    auto* refresher = o->AddComponent<MaskableGraphicRefresher>();
    // No graphic is assigned yet, so this call has to pass quietly; the count of 1 below comes
    // from the second call alone.
    refresher->Refresh();
    refresher->Maskable = graphic;
    refresher->Refresh();
    EXPECT_EQ(graphic->rebuilds, 1);
    // The refresher still refers to this graphic, so the next Refresh must notice that it is gone
    // before using it.
    engine::Scene::DestroyImmediate(graphic);
    EXPECT_NO_THROW(refresher->Refresh());
}

}  // namespace
