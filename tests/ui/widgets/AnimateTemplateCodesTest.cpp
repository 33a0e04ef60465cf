/*
 * Runs the canned scale, rotation and anchor animations on stepped frames and checks where they
 * go, how long they take and where they stop. The fixture makes one fresh UI object for each test;
 * a test starts an animation on it or on an object of its own, then samples scale, angle or
 * anchored position. Frame-based checks use frames of 1/60 s, while the timing table counts
 * physics steps through a watcher component placed on the animated object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"
#include "ui/widgets/AnimateTemplateCodes.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/MaskAnimate.h"
#include "ui/widgets/SimpleAutoRotateManager.h"
#include "ui/widgets/SpinNumberController.h"
#include "ui/widgets/TemplateCodes.h"

using ATC = AnimateTemplateCodes;
using engine::Vector2;
using engine::Vector3;

namespace {

// Angles compared on the circle.
float AngleGap(float a, float b) {
    // The remainder drops whole turns, then the shorter way round is taken: 350 and 10 differ by
    // 340, which gives 20. Otherwise an angle read as nearly 360 would look a full turn away from
    // 0.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Counts the physics steps of its object from `Arm` until no countdown is left on the object.
class StepsUntilIdle : public engine::Component {
    ENGINE_TYPE_NAME(StepsUntilIdle)

public:
    // Until this call the steps pass uncounted, so the watcher can sit on an object that has no
    // animation yet.
    void Arm() { armed_ = true; }
    bool idle() const { return idle_; }
    int steps() const { return steps_; }

protected:
    int ExecutionOrder() const override { return 1000; }  // after the countdowns of the step
    void FixedUpdate() override {
        if (!armed_ || idle_) return;
        ++steps_;
        const auto countdowns = sceneObject()->GetComponents<Countdown>();
        // An empty list also counts as idle, because all_of is true for no elements; countdowns
        // already destroyed but still listed on the object are treated as gone.
        idle_ =
            std::all_of(countdowns.begin(), countdowns.end(), [](Countdown* c) { return c->isDestroyed; });
    }

private:
    bool armed_ = false, idle_ = false;
    int steps_ = 0;
};

class AnimateTemplateCodesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object_ = engine::Scene::CreateUIObject("Icon");
    }
    engine::Transform* transform() const { return object_->transform(); }
    float Scale() const { return transform()->localScale().x; }
    float Angle() const { return transform()->localEulerAngles().z; }
    // Runs `frames` frames and returns what `read` answered after each.
    template <class Read>
    std::vector<float> Record(int frames, Read read) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            out.push_back(read());
        }
        return out;
    }
    engine::SceneObject* object_ = nullptr;
};

TEST_F(AnimateTemplateCodesTest, PingSquashesThenStretchesAndSettles) {
    // The scale given is 2, and the limits below are 0.5 and 1.2 times that: 1 at the lowest, 2.4
    // at the highest. The 24 frames outlast the 0.3 s of the animation, so the last reading is the
    // resting scale.
    ATC::AnimatePing(object_, 2, 0);
    const auto scales = Record(24, [this] { return Scale(); });  // 0.4 s
    const auto low = std::min_element(scales.begin(), scales.end());
    const auto high = std::max_element(scales.begin(), scales.end());
    EXPECT_NEAR(*low, 1, 1e-4f);
    EXPECT_NEAR(*high, 2.4f, 1e-4f);
    EXPECT_LT(low, high) << "down first, then up";
    EXPECT_EQ(scales.back(), 2);
    EXPECT_EQ(object_->GetComponent<Countdown>(), nullptr) << "nothing left running";

    // The short form pings around the current scale, after its delay.
    transform()->SetLocalScale(Vector3(3, 3, 3));
    ATC::AnimatePing(transform(), 0.5f);
    // 24 frames are 0.4 s, still inside the delay of 0.5 s; the 0.5 s after them reach 0.9 s, past
    // the end at 0.8 s.
    const auto delayed = Record(24, [this] { return Scale(); });
    EXPECT_TRUE(std::all_of(delayed.begin(), delayed.end(), [](float s) { return s == 3; }));
    StepSeconds(0.5);
    EXPECT_EQ(Scale(), 3);
}

// Each step starts when the one before completes; a step whose time is not a whole number of physics
// steps (or only by float rounding) overruns by part of a tick, and the next step takes that off its
// own time, so a sequence ends within one tick of its total, on slow frames too.
TEST_F(AnimateTemplateCodesTest, SequencesKeepToTheirTotals) {
    struct Case {
        const char* name;
        std::function<void(engine::SceneObject*)> start;
        float total;  // seconds
    };
    const Case cases[] = {
        {"AnimatePing", [](engine::SceneObject* o) { ATC::AnimatePing(o, 1, 0); }, 0.3f},
        {"RotatePing", [](engine::SceneObject* o) { ATC::RotatePing(o, 0); }, 0.8f},
        {"RotatePing2", [](engine::SceneObject* o) { ATC::RotatePing2(o, 0); }, 0.32f},
        {"AnimatePingAndTranslateAnchor",
         [](engine::SceneObject* o) { ATC::AnimatePingAndTranslateAnchor(o, 10, 0); }, 1.6f},
        {"RotateWheel2", [](engine::SceneObject* o) { ATC::RotateWheel2(o, 90, nullptr); }, 8.5f},
        {"ScalePing", [](engine::SceneObject* o) { TemplateCodes::ScalePing(o->transform()); }, 0.6f},
        {"spinning digits",
         [](engine::SceneObject* o) {
             auto* spin = o->AddComponent<SpinNumberController>();
             spin->thisUIRect = o->rectTransform();
             spin->localDistance = 100;
             spin->AnimateToIndex(0, 3, 1, 2, true, 0);
         },
         2.5f},
    };
    for (const double frame : {1.0 / 60, 1.0 / 30}) {
        for (const Case& k : cases) {
            auto* object = engine::Scene::CreateUIObject(k.name);
            auto* watch = object->AddComponent<StepsUntilIdle>();
            StepFrames(1);
            k.start(object);
            // Armed only after the start call, since an armed watcher on an object without
            // countdowns would go idle at its first step.
            watch->Arm();
            // The limit of 1000 frames is a way out for an animation that never ends: even at 1/60
            // s it is over 16 s, about twice the longest total, so the step count then breaks the
            // upper bound below.
            for (int i = 0; i < 1000 && !watch->idle(); ++i) engine::FrameLoop::Step(frame);
            // Rounds rather than truncates, as a float quotient may fall just under the whole
            // number: 0.3 s is 15 steps and 8.5 s is 425.
            const int nominal = static_cast<int>(std::lround(k.total / 0.02f));
            EXPECT_GE(watch->steps(), nominal) << k.name << ", frames of " << frame << " s";
            EXPECT_LE(watch->steps(), nominal + 1) << k.name << ", frames of " << frame << " s";
        }
    }
}

TEST_F(AnimateTemplateCodesTest, WobblesEndWhereTheyStarted) {
    transform()->SetLocalEulerAngles(Vector3(0, 0, 30));
    ATC::RotatePing(object_, 0);
    const auto angles = Record(60, [this] { return Angle(); });
    EXPECT_NEAR(*std::min_element(angles.begin(), angles.end()), 20, 0.01f);
    EXPECT_NEAR(*std::max_element(angles.begin(), angles.end()), 40, 0.01f);
    EXPECT_NEAR(angles.back(), 30, 1e-3f);

    transform()->SetLocalEulerAngles(Vector3(0, 0, 3));  // the small wobble crosses 0
    ATC::RotatePing2(object_, 0.1f);
    // A delay of 0.1 s plus 0.32 s of wobble ends at 0.42 s, so 0.6 s leaves the object at rest.
    StepSeconds(0.6);
    EXPECT_LT(AngleGap(Angle(), 3), 1e-3f);
}

TEST_F(AnimateTemplateCodesTest, WheelsSpinOntoTheirAngleExactlyAndReportOnce) {
    int done = 0;
    EXPECT_EQ(ATC::RotateWheel(object_, 90, [&] { ++done; }), 8.5f);
    // 8.4 s lies just short of the returned 8.5 s and the next 0.25 s goes past it, which brackets
    // the callback; the last second shows that it is not called again.
    StepSeconds(8.4);
    EXPECT_EQ(done, 0);
    StepSeconds(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Angle(), 90);
    StepSeconds(1);
    EXPECT_EQ(done, 1);

    // The second wheel under a rotated parent starts from its own angle: no jump by the parent's.
    auto* parent = engine::Scene::CreateObject("Parent");
    parent->transform()->SetLocalEulerAngles(Vector3(0, 0, 45));
    auto* wheel = engine::Scene::CreateObject("Wheel", parent->transform());
    auto* wheelTransform = wheel->transform();
    int spun = 0;
    EXPECT_EQ(ATC::RotateWheel2(wheelTransform, 200, [&] { ++spun; }), 8.5f);
    // 36 frames are the first 0.6 s, where the wheel winds up to 20 from its local 0. A start
    // taken from the world angle would show 45 or more here.
    const auto windUp = Record(36, [&] { return wheelTransform->localEulerAngles().z; });
    EXPECT_NEAR(*std::max_element(windUp.begin(), windUp.end()), 20, 0.01f);
    StepSeconds(8.5);
    EXPECT_EQ(spun, 1);
    EXPECT_NEAR(wheelTransform->localEulerAngles().z, 200, 1e-3f);
}

TEST_F(AnimateTemplateCodesTest, ScaleUpSpinLandsOnTheFinalRotation) {
    ATC::RotateScaleUp(object_, 1.5f, 30, 0.2f);
    EXPECT_EQ(Scale(), 0);
    // The gap sees only what is left beyond whole turns: 1000 degrees is 280 past two turns, which
    // reads as 80.
    const float turned = AngleGap(Angle(), 30);
    EXPECT_GT(turned, 0) << "turned away by 720 to 1000 degrees";
    StepSeconds(1.3);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
    EXPECT_LT(AngleGap(Angle(), 30), 1e-3f);
}

TEST_F(AnimateTemplateCodesTest, AnchoredAnimations) {
    auto* rect = object_->rectTransform();
    ATC::AnchorTranslateUpAndDown(rect, 20);
    // The anchor goes from 0 down to -20 and back in about 3.15 s, so the readings at 0.75, 1.55
    // and 3.15 s are partway, bottom and top.
    StepSeconds(0.75);
    EXPECT_LT(rect->anchoredPosition().y, -5) << "the bob starts downwards";
    StepSeconds(0.8);
    EXPECT_NEAR(rect->anchoredPosition().y, -20, 0.5f);
    StepSeconds(1.6);
    EXPECT_NEAR(rect->anchoredPosition().y, 0, 0.5f);
    object_->SetActive(false);  // pauses
    const float paused = rect->anchoredPosition().y;
    StepSeconds(1);
    EXPECT_EQ(rect->anchoredPosition().y, paused);
    object_->SetActive(true);
    StepSeconds(2);
    EXPECT_NE(object_->GetComponent<Countdown>(), nullptr) << "endless";
    // The bob never completes, so it has to be removed by hand.
    CountdownUtilsExtensions::ClearCountdowns(object_);

    auto* other = engine::Scene::CreateUIObject("Badge");
    auto* badge = other->rectTransform();
    badge->SetAnchoredPosition(Vector2(5, 50));
    ATC::AnimatePingAndTranslateAnchor(other, 40, 1);
    StepSeconds(0.95);
    EXPECT_EQ(badge->anchoredPosition(), Vector2(5, 50));
    EXPECT_EQ(other->transform()->localScale().x, 1);
    float highest = 0;
    // From 0.95 s these 120 frames reach 2.95 s, past the end at 1 s of delay plus 1.6 s, so the
    // peak of 50 + 40 / 2 and the return to 50 both fall inside.
    for (int i = 0; i < 120; ++i) {
        StepFrames(1);
        highest = std::max(highest, badge->anchoredPosition().y);
    }
    EXPECT_NEAR(highest, 70, 0.5f) << "the first lift is half the delta";
    EXPECT_NEAR(badge->anchoredPosition().y, 50, 1e-3f) << "the shifts add up to nothing";
    EXPECT_EQ(other->transform()->localScale().x, 1);
}

TEST_F(AnimateTemplateCodesTest, SmallComponentsAndScalePing) {
    auto* shine = engine::Scene::CreateUIObject("Shine");
    shine->AddComponent<MaskAnimate>();
    StepFrames(1);
    EXPECT_EQ(shine->rectTransform()->anchoredPosition(), Vector2(-700, 700));
    StepSeconds(2);
    EXPECT_NEAR(shine->rectTransform()->anchoredPosition().x, 0, 10);
    StepSeconds(2.5);
    EXPECT_LT(shine->rectTransform()->anchoredPosition().x, -300) << "swept again from the start";

    auto* a = engine::Scene::CreateObject("A")->AddComponent<SimpleAutoRotate>();
    auto* manager = engine::Scene::CreateObject("Manager")->AddComponent<SimpleAutoRotateManager>();
    manager->_rotates = {a};
    manager->_rotateFactor = 2;
    StepSeconds(1);
    EXPECT_EQ(a->degreePerSec, -120);
    // Over 1 s the doubled rate gives -120 degrees, read as 240. One frame at the undoubled rate
    // of -60 would leave the angle 1 degree off, far outside the tolerance.
    EXPECT_NEAR(a->transform()->eulerAngles().z, 240, 0.01f) << "the factor applies before the first turn";

    TemplateCodes::ScalePing(transform());
    const auto scales = Record(45, [this] { return Scale(); });
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 1.2f, 1e-4f);
    EXPECT_EQ(scales.back(), 1);
}

}  // namespace
