/*
 * Drives one earn effect from the call that starts it to the moment it hides itself, with time
 * moved on by hand. The fixture builds a small object tree from an inline template and keeps
 * pointers to the parts the effect works on. A test passes Init a texture, a start, a destination
 * and a scale, then steps frames and reads the icon's place and size, the particle states and the
 * active flags. Because times are measured from the latest Init, the second test can overlap three
 * runs and show that a new one replaces what the earlier ones still had pending.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/MoneyInfoView.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector3;

// One earn effect, hidden until used: its icon, the trail that follows it and the glow where it pops.
class EarnFXTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The "@" values are paths to the children below, so renaming a child means changing its
        // reference and the Find calls too. The root and the trail start inactive, so that the
        // test can see Init switch them on.
        const engine::Template templ("Test/Earn", engine::Json::parse(R"({ "name": "Earn", "active": false,
            "components": [ { "type": "EarnFXController", "iconRaw": "@Icon", "trailParticle": "@Icon/Trail",
                              "glowFxParticle": "@Glow" } ],
            "children": [
              { "name": "Icon", "rect": { "sizeDelta": [10, 10] }, "components": [ { "type": "RawImage" } ],
                "children": [ { "name": "Trail", "active": false, "components": [
                  { "type": "ParticleSystem", "playOnAwake": false, "emissionRate": 40, "startLifetime": 0.5 } ] } ] },
              { "name": "Glow", "components": [
                  { "type": "ParticleSystem", "playOnAwake": false, "loop": false, "emissionRate": 0,
                    "bursts": [[0, 10]], "startLifetime": 0.4 } ] } ] })"));
        // A template with errors ends SetUp here, before the lookups below dereference objects
        // that were not built.
        ASSERT_EQ(templ.Validate(), std::vector<std::string>{});
        root_ = engine::Scene::Instantiate(templ, nullptr);
        effect_ = root_->GetComponent<EarnFXController>();
        icon_ = root_->transform()->Find("Icon")->sceneObject()->GetComponent<engine::RawImage>();
        trail_ =
            root_->transform()->Find("Icon/Trail")->sceneObject()->GetComponent<engine::ParticleSystem>();
        glow_ = root_->transform()->Find("Glow")->sceneObject()->GetComponent<engine::ParticleSystem>();
        // Neither square nor the 10 by 10 of the icon's rect, so the size checks show that width
        // and height both come from the texture.
        texture_ = std::make_shared<engine::Texture>("token", std::make_shared<engine::Bitmap>(64, 32));
    }
    // Compares x and y only; the depth is not checked.
    static void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    }
    Vector3 iconPosition() const { return icon_->transform()->position(); }
    float iconScale() const { return icon_->transform()->localScale().x; }

    engine::SceneObject* root_ = nullptr;
    EarnFXController* effect_ = nullptr;
    engine::RawImage* icon_ = nullptr;
    engine::ParticleSystem* trail_ = nullptr;
    engine::ParticleSystem* glow_ = nullptr;
    std::shared_ptr<engine::Texture> texture_;
};

TEST_F(EarnFXTest, TheIconPopsWhereItWasWonFliesToItsDestinationAndTheEffectHidesAfterwards) {
    const Vector3 from{1, 2, 0}, to{-3, 4, 0};
    // With a scale of 2 the pop starts at 0.6 * 2 = 1.2 and grows to 2, while the icon arrives at
    // scale 1 whatever was passed.
    effect_->Init(texture_, from, to, 2);
    EXPECT_TRUE(root_->activeSelf());
    EXPECT_TRUE(icon_->enabled());
    EXPECT_EQ(icon_->texture(), texture_);
    EXPECT_FLOAT_EQ(icon_->rectTransform()->sizeDelta().x, 64);
    EXPECT_FLOAT_EQ(icon_->rectTransform()->sizeDelta().y, 32);
    EXPECT_TRUE(trail_->sceneObject()->activeSelf());
    EXPECT_TRUE(trail_->isPlaying());
    EXPECT_TRUE(glow_->isPlaying());
    EXPECT_FLOAT_EQ(iconScale(), 1.2f) << "the pop starts at 0.6 of the scale, at once";
    // One frame later the scale is still well under 2, so the pop grows over time and does not
    // jump.
    StepFrames(1);
    EXPECT_LT(iconScale(), 1.45f);

    StepSeconds(0.45);
    ExpectNear(iconPosition(), from, "it stays where it was won while it pops");
    EXPECT_NEAR(iconScale(), 2, 0.05f);

    // On arrival the icon is switched off and the trail only stops emitting. The root has to stay
    // active for a while, or the trail particles already in the air would vanish with it.
    StepSeconds(1.1);  // 1.55 s
    ExpectNear(iconPosition(), to, "the drop and the flight add up to the destination");
    EXPECT_NEAR(iconScale(), 1, 1e-3f);
    EXPECT_FALSE(icon_->enabled());
    EXPECT_FALSE(trail_->isEmitting());
    EXPECT_TRUE(root_->activeSelf());

    StepSeconds(2);
    EXPECT_FALSE(root_->activeSelf()) << "2 s after the arrival";
}

TEST_F(EarnFXTest, ANewRewardRestartsTheEffectWithoutThePreviousOnesMovesOrItsHiding) {
    // Once arrived, the first reward's hiding is due 2 s later; a new one comes mid-flight of another.
    effect_->Init(texture_, {0, 0, 0}, {2, 2, 0}, 1);
    // Long enough for the first flight to arrive, which leaves its hiding pending when the second
    // Init comes.
    StepSeconds(1.6);
    effect_->Init(texture_, {1, -1, 0}, {3, 1, 0}, 1);
    StepSeconds(0.8);
    effect_->Init(texture_, {-1, 0, 0}, {-2, 3, 0}, 1);
    // This is 1.6 + 0.8 + 1.55 = 3.95 s after the first Init. The first hiding was due by about
    // 3.55 s, so it would have shown by now had it not been cancelled.
    StepSeconds(1.55);
    ExpectNear(iconPosition(), {-2, 3, 0}, "only the last flight moves the icon");
    EXPECT_TRUE(root_->activeSelf()) << "the first reward's hiding was called off";
    StepSeconds(2);
    EXPECT_FALSE(root_->activeSelf());
}

}  // namespace
