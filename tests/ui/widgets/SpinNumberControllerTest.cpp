/*
 * Checks how a strip of digits is placed, wrapped and spun, by reading local y positions after
 * stepping the engine. Digit n belongs at y = -n * 100, and a strip with nine copies makes a turn
 * of 10 * 100 = 1000. A spin may end any number of turns away, so those checks compare positions
 * modulo a turn through Within.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineTest.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/SpinNumberController.h"

namespace {

class SpinNumberControllerTest : public EngineTest {
protected:
    // A strip of ten digits 100 apart with `copies` copies beside it.
    void Build(int copies) {
        strip_ = engine::Scene::CreateUIObject("Strip");
        controller_ = strip_->AddComponent<SpinNumberController>();
        // Set before the first frame, so that Start finds the references and the distance in
        // place.
        controller_->thisUIRect = strip_->rectTransform();
        controller_->localDistance = 100;
        for (int i = 0; i < copies; ++i) {
            controller_->otherUIRect.push_back(engine::Scene::CreateUIObject("Copy")->rectTransform());
        }
        StepFrames(1);  // Start
    }
    float StripY() const { return strip_->rectTransform()->localPosition().y; }
    // The strip's place within one turn of `turn` units, in [0, turn).
    float Within(float turn) const { return std::fmod(std::fmod(StripY(), turn) + turn, turn); }

    engine::SceneObject* strip_ = nullptr;
    SpinNumberController* controller_ = nullptr;
};

TEST_F(SpinNumberControllerTest, ForceIndexAndWrapping) {
    Build(9);
    controller_->ForceIndex(3);
    EXPECT_EQ(StripY(), -300);
    StepFrames(1);
    EXPECT_EQ(StripY(), -300) << "inside the window of one turn";
    // Copy i stands (i + 1) * 100 above the strip: -300 + 100 = -200 for the first, and -300 + 900
    // = 600, less one turn, for the last.
    EXPECT_EQ(controller_->otherUIRect[0]->localPosition().y, -200);
    EXPECT_EQ(controller_->otherUIRect[8]->localPosition().y, -400) << "600 wraps into the window";
    EXPECT_EQ(controller_->otherUIRect[3]->localPosition().y, 100);

    controller_->ForceIndex(7);
    StepFrames(1);
    EXPECT_EQ(StripY(), 300) << "-700 wraps by one turn of 1000";
}

TEST_F(SpinNumberControllerTest, SpinsEndOnTheTargetDigitModuloATurn) {
    Build(9);
    controller_->AnimateToIndex(2, 5, 1, 1, false, 0.5f);
    EXPECT_NEAR(Within(1000), 800, 1e-3f) << "showing digit 2 at once";
    StepSeconds(0.4);
    EXPECT_NEAR(Within(1000), 800, 1e-3f) << "still while delayed";
    // In total 1.6 seconds have passed, enough for the delay of 0.5 and a 1-second spin. Digit 5
    // lies at -500, which is 500 within the turn.
    StepSeconds(1.2);
    EXPECT_NEAR(Within(1000), 500, 1e-2f);

    controller_->AnimateToIndex(5, 1, 2, 2, true, 0);
    StepSeconds(2.6);
    EXPECT_NEAR(Within(1000), 900, 1e-2f) << "the random overshoot is taken back at the end";
    EXPECT_EQ(strip_->GetComponent<Countdown>(), nullptr);
}

TEST_F(SpinNumberControllerTest, AStripWithoutDistanceDoesNotHang) {
    strip_ = engine::Scene::CreateUIObject("Strip");
    controller_ = strip_->AddComponent<SpinNumberController>();
    controller_->thisUIRect = strip_->rectTransform();
    // No distance is set, so there is no turn to wrap by, and even a strip this far out must stay
    // where it is.
    strip_->rectTransform()->SetLocalPosition(engine::Vector3(0, 5000, 0));
    StepFrames(2);
    EXPECT_EQ(StripY(), 5000);
}

}  // namespace
