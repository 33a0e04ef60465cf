/*
 * Runs the tween shortcuts on real scene objects through the engine's frame loop, where 60 steps
 * make one second. Each test starts tweens on a transform, image or canvas group, steps some
 * frames and reads the component back. Values on the way are compared with a tolerance, while end
 * values must match exactly. The last test covers lifetime: destroyed objects, killing by key and
 * null targets.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Manager.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class TweenShortcutsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object_ = engine::Scene::CreateObject("Mover");
    }
    engine::Transform* transform() const { return object_->transform(); }
    // Belongs to the scene, so the pointer dangles once a test has destroyed the object and
    // stepped a frame.
    engine::SceneObject* object_ = nullptr;
};

TEST_F(TweenShortcutsTest, TheFrameLoopAdvancesTweensAndTheyEndOnTheirTargets) {
    transform()->SetPosition(Vector3(1, 1, 0));
    tween::Move(transform(), Vector3(11, 1, 0), 1).SetEase(tween::Ease::Linear);
    tween::Scale(transform(), 2.0f, 0.5f);
    StepFrames(30);
    // Half of the ten units are covered after 30 of 60 frames: 1 + 5 = 6.
    EXPECT_NEAR(transform()->position().x, 6, 1e-3f);
    EXPECT_EQ(transform()->localScale(), Vector3(2, 2, 2));
    StepFrames(30);
    EXPECT_EQ(transform()->position(), Vector3(11, 1, 0));

    // Unscaled tweens run while the game is paused.
    engine::Time::SetTimeScale(0);
    auto* rectObject = engine::Scene::CreateUIObject("Rect");
    tween::AnchorMove(rectObject->rectTransform(), Vector2(0, 100), 0.5f).SetUnscaled();
    // This one follows scaled time, which stands still at time scale 0, so the transform must not
    // leave (11, 1, 0).
    tween::LocalMove(transform(), Vector3(0, 0, 0), 0.5f);
    // One frame more than half a second, so rounding in the summed frame times cannot leave the
    // tween just short of its end.
    StepFrames(31);
    EXPECT_EQ(rectObject->rectTransform()->anchoredPosition(), Vector2(0, 100));
    EXPECT_EQ(transform()->position(), Vector3(11, 1, 0));
}

TEST_F(TweenShortcutsTest, RotationsTurnTheShortWayUnlessAskedForFullTurns) {
    transform()->SetLocalEulerAngles(Vector3(0, 0, 350));
    // From 350 to 30 the short way is +40 degrees, not -320. After a quarter second it has turned
    // 10 degrees and passes through 360, read back as 0.
    tween::LocalRotate(transform(), Vector3(0, 0, 30), 1).SetEase(tween::Ease::Linear);
    StepFrames(15);
    EXPECT_NEAR(transform()->localEulerAngles().z, 0, 0.05f) << "a quarter of the 40 degrees up from 350";
    StepFrames(45);
    EXPECT_NEAR(transform()->localEulerAngles().z, 30, 1e-3f);

    std::vector<float> angles;
    auto* wheel = engine::Scene::CreateObject("Wheel");
    // Full keeps the whole 720 degrees; the short way would be no turn at all. Index 14 is the
    // 15th update, 15/60 * 720 = 180, and index 29 is one full turn, which reads as 0.
    tween::Rotate(wheel->transform(), Vector3(0, 0, 720), 1, tween::RotateMode::Full)
        .SetEase(tween::Ease::Linear)
        .OnUpdate([&] { angles.push_back(wheel->transform()->eulerAngles().z); });
    StepFrames(60);
    ASSERT_EQ(angles.size(), 60u);
    EXPECT_NEAR(angles[14], 180, 0.1f) << "a quarter of two turns";
    EXPECT_NEAR(angles[29], 0, 0.1f);
}

TEST_F(TweenShortcutsTest, FadesKeepTheColourAndFillsFollow) {
    auto* ui = engine::Scene::CreateUIObject("Panel");
    auto* image = ui->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
    auto* group = ui->AddComponent<engine::CanvasGroup>();
    // The cast selects the Fade for a Graphic. Alpha goes from 1 to 0.25 in half a second, so 15
    // frames leave 1 - 0.75 / 2 = 0.625.
    tween::Fade(static_cast<engine::Graphic*>(image), 0.25f, 0.5f).SetEase(tween::Ease::Linear);
    tween::Fade(group, 0, 1).SetEase(tween::Ease::InSine);
    tween::FillAmount(image, 0.4f, 0.5f);
    StepFrames(15);
    EXPECT_NEAR(image->alpha(), 0.625f, 1e-3f);
    StepFrames(45);
    EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(image->fillAmount(), 0.4f);
}

TEST_F(TweenShortcutsTest, TweensOfAFreedObjectStopAndKillByObjectEndsThem) {
    int completions = 0;
    tween::Move(transform(), Vector3(5, 0, 0), 1).OnComplete([&] { ++completions; });
    StepFrames(10);
    engine::Scene::Destroy(object_);
    StepFrames(60);  // freed at the end of the first frame; the tween must not touch it afterwards
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tween::Manager::ActiveCount(), 0);

    auto* other = engine::Scene::CreateObject("Other");
    tween::Scale(other->transform(), 3.0f, 1);
    tween::LocalMove(other->transform(), Vector3(1, 0, 0), 1);
    // The tweens were started on the transform but are also found through the object, so either
    // key reaches them.
    EXPECT_TRUE(tween::Manager::IsTweening(tween::KeyOf(other)));
    // Both tweens die before their first update, which is why the scale is still 1 afterwards.
    EXPECT_EQ(tween::Manager::Kill(tween::KeyOf(other->transform())), 2);
    StepFrames(5);
    EXPECT_EQ(other->transform()->localScale(), Vector3(1, 1, 1));

    // A sequence holding a step on the object counts as a tween of it.
    auto* block = engine::Scene::CreateObject("Block");
    auto seq = tween::NewSequence()
                   .Append(tween::Scale(block->transform(), 1.2f, 0.4f))
                   .Append(tween::Scale(block->transform(), 1.0f, 0.1f));
    EXPECT_TRUE(tween::Manager::IsTweening(tween::KeyOf(block)));
    // The sequence counts as one tween although two of its steps use the object, and it ends as a
    // whole.
    EXPECT_EQ(tween::Manager::Kill(tween::KeyOf(block)), 1);
    EXPECT_FALSE(seq.IsActive());

    EXPECT_THROW(tween::Move(nullptr, Vector3(), 1), std::invalid_argument);
}

}  // namespace
