/*
 * Plays animator states described in JSON and compares the resulting pose with values worked out
 * by hand from the keys. The first fixture builds a small chest and reads rotation, scale, alpha,
 * colour and flags straight from its objects while time is stepped. The second loads a chest from
 * resources, draws it offscreen and samples pixels before and during the opening. In both, a state
 * is started first and time is stepped afterwards, so each expectation depends on the total time
 * stepped since the last Play or CrossFade.
 */
#include <gtest/gtest.h>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A chest: the lid turns open and the glow fades in while the chest grows; "idle" bobs it up and down.
constexpr const char* kChest = R"({
    "name": "Chest", "rect": {"sizeDelta": [200, 200]},
    "components": [{"type": "Animator", "defaultState": "closed", "states": [
        {"name": "closed", "tracks": [{"path": "Lid", "property": "rotation", "keys": [[0, 0]]},
                                      {"path": "Glow", "property": "active", "keys": [[0, false]]}]},
        {"name": "open", "tracks": [
            {"path": "Lid", "property": "rotation", "keys": [[0, 0], [1, -40]]},
            {"property": "scale", "keys": [[0, 1], [0.5, [1.2, 1.4]], [1, 1]]},
            {"path": "Glow", "property": "active", "keys": [[0, false], [0.5, true]]},
            {"path": "Glow", "property": "alpha", "keys": [[0.5, 0], [1, 1]]},
            {"path": "Lid", "property": "color", "keys": [[0, "#FFFFFF"], [1, "#FF0000"]]}]},
        {"name": "idle", "loop": true, "tracks": [
            {"property": "position", "keys": [[0, [0, 0]], [1, [0, 20]], [2, [0, 0]]]}]}
    ]}],
    "children": [
        {"name": "Lid", "rect": {"sizeDelta": [200, 60]}, "components": [{"type": "Image"}]},
        {"name": "Glow", "components": [{"type": "Image"}, {"type": "CanvasGroup"}]}
    ]
})";

// Instantiates the chest anew for each test and keeps plain pointers into its tree; the scene made
// these objects, and the fixture does not delete them.
class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        chest = Scene::Instantiate(Template("Test/Chest", Json::parse(kChest)), nullptr);
        ASSERT_TRUE(chest);
        animator = chest->GetComponent<Animator>();
        lid = chest->Find("Lid");
        glow = chest->Find("Glow");
        ASSERT_TRUE(animator && lid && glow);
        // Subscribed after instantiation, when the default state is already playing, so the list
        // holds just the completions signalled from here on.
        animator->stateCompleted.Subscribe([this](const std::string& state) { completed.push_back(state); });
    }

    // Euler angles may come back as 350 instead of -10; remainder folds them into -180 to 180, so
    // the tests can compare with the signed angles of the keys.
    float lidAngle() const { return std::remainder(lid->transform()->localEulerAngles().z, 360.0f); }
    float glowAlpha() const { return glow->GetComponent<CanvasGroup>()->alpha(); }

    SceneObject* chest = nullptr;
    SceneObject* lid = nullptr;
    SceneObject* glow = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> completed;
};

TEST_F(AnimatorTest, AStateFromTheTemplateMovesItsPropertiesOverTime) {
    EXPECT_EQ(animator->currentState(), "closed") << "the default state plays on awake";
    EXPECT_FALSE(glow->activeSelf());

    animator->Play("open");
    // A quarter of the way through the one-second state: the lid is at -40 * 0.25 = -10. The scale
    // is half way to its key at 0.5 s, giving 1.1 and 1.2, while the glow's flag has not reached
    // its key at 0.5 s.
    StepSeconds(0.25);
    EXPECT_NEAR(lidAngle(), -10, 0.01);
    EXPECT_NEAR(chest->transform()->localScale().x, 1.1f, 1e-4);
    EXPECT_NEAR(chest->transform()->localScale().y, 1.2f, 1e-4);
    EXPECT_FALSE(glow->activeSelf()) << "active steps at its keys";
    EXPECT_NEAR(animator->normalizedTime(), 0.25, 1e-4);

    // Now at 0.75 s: the lid is at -40 * 0.75 = -30, alpha is half way between its keys at 0.5 and
    // 1, and green has dropped from 1 to 0.25 while red is 1 in both colour keys.
    StepSeconds(0.5);
    EXPECT_NEAR(lidAngle(), -30, 0.01);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_NEAR(glowAlpha(), 0.5f, 1e-4) << "alpha goes to the canvas group";
    const Color tint = lid->GetComponent<Image>()->color();
    EXPECT_NEAR(tint.g, 0.25f, 1e-4);
    EXPECT_EQ(tint.r, 1);
    EXPECT_TRUE(completed.empty());

    // This runs to 1.75 s, well past the end. The values hold at their last keys and the
    // normalized time stops at 1 instead of growing to 1.75.
    StepSeconds(1);
    EXPECT_NEAR(lidAngle(), -40, 0.01);
    EXPECT_EQ(chest->transform()->localScale().x, 1);
    EXPECT_EQ(animator->normalizedTime(), 1);
    EXPECT_EQ(completed, std::vector<std::string>{"open"}) << "completes once";
}

TEST_F(AnimatorTest, ALoopingStateWrapsAndNeverCompletes) {
    animator->Play("idle");
    // The loop lasts 2 s, so 2.5 s wraps to 0.5 s, half way between heights 0 and 20. The
    // normalized time keeps counting loops: 2.5 / 2 = 1.25.
    StepSeconds(2.5);
    auto* rect = chest->rectTransform();
    EXPECT_NEAR(rect->anchoredPosition().y, 10, 1e-3) << "half way up in its second loop";
    EXPECT_NEAR(animator->normalizedTime(), 1.25, 1e-4);
    EXPECT_TRUE(completed.empty());

    // At double speed 0.25 s advances the state by 0.5 s, from 2.5 to 3, which wraps to the key at
    // 1 s where the height is 20. The change of speed does not restart the state.
    animator->SetSpeed(2);
    StepSeconds(0.25);
    EXPECT_NEAR(rect->anchoredPosition().y, 20, 1e-3);
}

TEST_F(AnimatorTest, PlayShowsTheChosenMomentAtOnceAndADisabledAnimatorHolds) {
    // No frame is stepped before the checks, so Play itself must apply the pose. Half way through
    // "open" the lid is at -20, and the glow is already active because its key sits exactly at
    // this moment.
    animator->Play("open", 0.5f);
    EXPECT_NEAR(lidAngle(), -20, 0.01);
    EXPECT_TRUE(glow->activeSelf());

    animator->SetEnabled(false);
    StepSeconds(1);
    EXPECT_NEAR(lidAngle(), -20, 0.01);
    // The second spent disabled is not caught up: the state goes on from 0.5 s to 0.75 s, where
    // the lid is at -30.
    animator->SetEnabled(true);
    StepSeconds(0.25);
    EXPECT_NEAR(lidAngle(), -30, 0.01);
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromWhatShowsToTheNextState) {
    // Starting at the end gives the fade a fixed source pose, with the lid at -40 and the glow on.
    animator->Play("open", 1);
    StepFrames(1);
    ASSERT_NEAR(lidAngle(), -40, 0.01);
    ASSERT_TRUE(glow->activeSelf());

    animator->CrossFade("closed", 0.5f);
    // The target becomes the current state as soon as the fade begins; isFading tells whether the
    // blend is still under way.
    EXPECT_EQ(animator->currentState(), "closed");
    EXPECT_TRUE(animator->isFading());
    StepSeconds(0.2);
    EXPECT_NEAR(lidAngle(), -24, 0.01) << "40 % of the way between the two states";
    EXPECT_TRUE(glow->activeSelf());
    // 0.3 s of 0.5 s is 60 %, so the lid keeps 40 % of -40, which is -16. The flag cannot be
    // blended: at 40 % it still showed the old state's value, and past 50 % it shows the new
    // one's.
    StepSeconds(0.1);
    EXPECT_NEAR(lidAngle(), -16, 0.01);
    EXPECT_FALSE(glow->activeSelf()) << "a flag switches at the fade's middle";
    EXPECT_NEAR(chest->transform()->localScale().x, 1, 1e-4);

    // The steps of 0.2, 0.1 and 0.2 s add up to the fade's whole length. "closed" has no alpha
    // track, so alpha keeps the 1 that "open" gave it.
    StepSeconds(0.2);
    EXPECT_NEAR(lidAngle(), 0, 0.01);
    EXPECT_FALSE(animator->isFading());
    EXPECT_NEAR(glowAlpha(), 1, 1e-4) << "what only the old state moved stays where it left it";
}

TEST_F(AnimatorTest, ACrossFadeThatInterruptsAnotherStartsFromWhatShows) {
    animator->Play("closed");
    animator->CrossFade("open", 1);
    StepSeconds(0.5);  // the lid blends from 0 towards -20 of "open": -10
    ASSERT_NEAR(lidAngle(), -10, 0.05);

    // The source is the blended -10, so half of the new fade leaves -5. Starting from the -20 that
    // "open" itself has at this moment would leave about -10 and make the lid jump.
    animator->CrossFade("closed", 0.5f);
    StepSeconds(0.25);
    EXPECT_NEAR(lidAngle(), -5, 0.05);
    StepSeconds(0.25);
    EXPECT_NEAR(lidAngle(), 0, 0.01);
}

TEST_F(AnimatorTest, UnknownStatesAndBadTemplatesAreReported) {
    // An unknown name is logged once and changes nothing else: the default state stays current.
    animator->Play("explode");
    EXPECT_EQ(animator->currentState(), "closed");
    EXPECT_EQ(CountLog(LogLevel::Error, "[Animator] Chest: no state \"explode\""), 1);

    // Drops the message from the failed Play, so that the count below covers the bad template
    // alone.
    ClearLog();
    // Each of the four states carries one faulty track: a missing path, a misspelt property, a
    // colour on an object without a graphic, and a key of the wrong type. The default state is
    // unknown as well, which makes five.
    const char* bad =
        R"({"name": "Bad", "components": [{"type": "Animator", "defaultState": "nope", "states": [
        {"name": "a", "tracks": [{"path": "Missing", "property": "scale", "keys": [[0, 1]]}]},
        {"name": "b", "tracks": [{"property": "colour", "keys": [[0, 1]]}]},
        {"name": "c", "tracks": [{"property": "color", "keys": [[0, "#FFFFFF"]]}]},
        {"name": "d", "tracks": [{"property": "alpha", "keys": [[0, "high"]]}]}]}]})";
    Scene::Instantiate(Template("Test/Bad", Json::parse(bad)), nullptr);
    const auto errors = LogTexts(LogLevel::Error);
    // One bad track does not end the checking. The errors are read by index, so their order
    // matters: tracks in the order of their states, then the default state.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("templates/Test/Bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no object \"Missing\" under the animator"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("unknown property \"colour\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("the animator's object has no graphic for its color"), std::string::npos)
        << errors[2];
    EXPECT_NE(errors[3].find("bad key [0,\"high\"]"), std::string::npos) << errors[3];
    EXPECT_NE(errors[4].find("no state \"nope\""), std::string::npos) << errors[4];
}

}  // namespace

namespace {

// The demo chest drawn offscreen at half the design size, closed and half way through opening.
class AnimatorRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Display::SetRenderer(&renderer);
        auto* cameraObject = Scene::CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>();
    }
    void TearDown() override {
        // The renderer is a member of this fixture, so Display has to let go of it before the
        // fixture is destroyed.
        Display::SetRenderer(nullptr);
        EngineTest::TearDown();
    }

    // The mask drops the top byte, leaving three channels that can be compared with the constants
    // below.
    uint32_t rgb(int x, int y) const { return renderer.Pixel(x, y) & 0xFFFFFF; }
    // Sprites shade their tint a little, so colours compare within a tolerance per channel.
    static testing::AssertionResult Near(uint32_t a, uint32_t b) {
        // One shift per 8-bit channel. A difference of 16 still passes and 17 fails, in whichever
        // channel it occurs.
        for (int shift : {0, 8, 16}) {
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 16)
                return testing::AssertionFailure() << std::hex << a << " is not near " << b;
        }
        return testing::AssertionSuccess();
    }
    static constexpr uint32_t kInk = 0x2E3A59, kTeal = 0x3FB8AF, kCoral = 0xFF8A6B, kSun = 0xFFC94D;

    OffscreenRenderer renderer{540, 960};
};

TEST_F(AnimatorRenderTest, TheChestOpensInThePicture) {
    auto templ = Resources::Load<Template>("Demo/AnimatedChest");
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ->Validate(), std::vector<std::string>{});
    SceneObject* root = Scene::Instantiate(*templ, nullptr);
    // A frame has to be drawn before there are pixels to sample or save.
    StepFrames(1);
    renderer.SavePng("animated_chest_closed.png");
    EXPECT_TRUE(Near(rgb(380, 500), kTeal)) << "the lid lies flat on the chest";
    EXPECT_TRUE(Near(rgb(220, 415), kInk));
    EXPECT_TRUE(Near(rgb(190, 600), kCoral));
    EXPECT_TRUE(Near(rgb(400, 420), kInk)) << "no glow yet";

    root->Find("Chest")->GetComponent<Animator>()->Play("chest-open");
    StepSeconds(0.6);
    renderer.SavePng("animated_chest_open.png");
    EXPECT_FALSE(Near(rgb(380, 500), kTeal)) << "its right end has lifted";
    // This point showed the background when closed and now shows the lid's colour, so the lid has
    // turned and not just vanished from the point above.
    EXPECT_TRUE(Near(rgb(220, 415), kTeal));
    EXPECT_TRUE(Near(rgb(190, 600), kSun)) << "the body's colour is at its middle key";
    // Red alone is enough to judge the fade: it is 0x2E in the background and 0xFF in the sun
    // colour, and a half-faded glow must lie strictly between.
    const uint32_t glow = rgb(400, 420);
    EXPECT_GT(glow >> 16, kInk >> 16) << "the glow fades in over the background";
    EXPECT_LT(glow >> 16, kSun >> 16);
}

}  // namespace
