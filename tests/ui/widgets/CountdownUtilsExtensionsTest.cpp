/*
 * Checks timed movements, rotations, fades, fills and delayed calls by running them through
 * simulated frames and reading back what the targets hold. A factory call puts a countdown on an
 * object and returns it, so a delay, an easing curve or a callback can be chained on before the
 * first tick. The test then steps time and compares the result, mostly just before and just after
 * a moment that matters. A few tests leave time out and call Execute on a smooth with a chosen
 * progress. The fixture's object_ is created again for each test, so no countdown carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/GeneralException.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"
#include "ui/widgets/Smooth.h"

using CU = CountdownUtilsExtensions;
using engine::Vector2;
using engine::Vector3;

namespace {

// Stands in for the rounded filler and bar widgets.
class FakeFiller : public engine::Component, public RoundedFillerTarget {
    ENGINE_TYPE_NAME(FakeFiller)
public:
    // Keeps the whole history of values, because a brief overshoot in the middle of a fill would
    // not show in the last value.
    void SetPercent(float percent) override { values.push_back(percent); }
    std::vector<float> values;
};
class FakeBar : public engine::Component, public RoundedBarTarget {
    ENGINE_TYPE_NAME(FakeBar)
public:
    void setPercent(float percent) override { values.push_back(percent); }
    std::vector<float> values;
};

class CountdownUtilsExtensionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object_ = engine::Scene::CreateObject("Target");
    }
    engine::Transform* transform() const { return object_->transform(); }
    // A plain pointer that cannot tell whether its object still exists. A test that destroys the
    // object has to watch it through an engine::Ref instead.
    engine::SceneObject* object_ = nullptr;
};

TEST_F(CountdownUtilsExtensionsTest, FunctionRunsOnceAfterItsDelayAndLeavesNoCountdown) {
    int calls = 0;
    CU::_Function(transform(), 2, [&] { ++calls; });
    // 1.9 s and then 2.1 s in total bracket the 2 s delay, which leaves room for the frame in
    // which the call lands.
    StepSeconds(1.9);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    StepFrames(1);  // freed at the end of the completing frame
    EXPECT_EQ(object_->GetComponent<Countdown>(), nullptr);
    // Waits longer than the original delay once more, so a call that repeated would be counted.
    StepSeconds(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(CountdownUtilsExtensionsTest, MovesTakeTheirStartAtTheCallOrAsGiven) {
    transform()->SetPosition(Vector3(1, 0, 0));
    // The start, x = 1, is taken here and not when the delay ends. At 0.55 s the move is 0.05 s
    // old and x is about 1 + 10 * 0.05 / 0.5 = 2. A start read after the delay would give about 91
    // instead.
    CU::_Move(object_, Vector3(11, 0, 0), 0.5f)->SetDelay(0.5f);
    transform()->SetPosition(Vector3(100, 0, 0));  // moved during the delay
    StepSeconds(0.45);
    EXPECT_EQ(transform()->position().x, 100) << "untouched while delayed";
    StepSeconds(0.1);
    EXPECT_LT(transform()->position().x, 3) << "continues from the position at the call";
    StepSeconds(0.5);
    EXPECT_EQ(transform()->position(), Vector3(11, 0, 0));

    auto* other = engine::Scene::CreateObject("Other");
    // The given start of y = 5 is not applied while the delay runs, so the object is still at the
    // origin after three frames.
    CU::_LocalMove(other, Vector3(0, 5, 0), Vector3(0, 10, 0), 0.2f)->SetDelay(0.1f);
    StepFrames(3);
    EXPECT_EQ(other->transform()->localPosition(), Vector3());
    StepSeconds(0.1);
    EXPECT_GT(other->transform()->localPosition().y, 5) << "the first value is already one step along";
}

// Translations that overlap in time each add their own share and do not write an absolute
// position. Here x ends at 1 + 30 = 31 and y at 2 + 100 - 10 = 92, while z stays 3 although the
// first offset has a z of 5.
TEST_F(CountdownUtilsExtensionsTest, TranslationsAddUpIgnoringZ) {
    transform()->SetPosition(Vector3(1, 2, 3));
    CU::_Translate(object_, Vector3(0, 100, 5), 0.5f);
    CU::_TranslateX(object_, 30, 0.4f)->SetEasing(EasingTypes::Swing_Out);
    CU::_LocalTranslateY(object_, -10, 0.2f)->SetDelay(0.1f);
    StepSeconds(1);
    EXPECT_NEAR(transform()->position().x, 31, 1e-3f);
    EXPECT_NEAR(transform()->position().y, 92, 1e-3f);
    EXPECT_EQ(transform()->position().z, 3);

    auto* rect = engine::Scene::CreateUIObject("Rect")->rectTransform();
    // Two offsets share the y axis: 20 - 5 = 15. The x axis gets its 10 from the second one alone.
    CU::_AnchoredTranslateY(rect, 20, 0.2f);
    CU::_AnchoredTranslate(rect, Vector2(10, -5), 0.2f);
    StepSeconds(0.3);
    EXPECT_NEAR(rect->anchoredPosition().x, 10, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().y, 15, 1e-4f);

    // Whatever else moves the object in between, a translation adds exactly its own offset.
    auto* other = engine::Scene::CreateObject("Other");
    // The first Execute adds half the offset, 50. The position is then overwritten with y = 80,
    // and the last Execute adds only the 50 still owed, giving 130. A smooth that interpolated
    // from a stored start would end at 100 and lose the outside change.
    TranslateSmooth smooth;
    smooth.SetAttributes(other, Vector2(0, 100));
    smooth.Execute(0.5f);
    other->transform()->SetPosition(Vector3(7, 80, 0));
    smooth.Execute(1);
    EXPECT_EQ(other->transform()->position(), Vector3(7, 130, 0));
}

TEST_F(CountdownUtilsExtensionsTest, RotationsAndScales) {
    std::vector<float> angles;
    // The callback runs after the step's angle has been applied, so angles[0] already holds one
    // step of 14.4 degrees and angles[9] holds ten. The angle is read back within one turn, which
    // is why 30 steps, 432 degrees, show as 72.
    CU::_RotateFull(object_, 0, 720, 1)->SetExecuteFunction([&] {
        angles.push_back(transform()->localEulerAngles().z);
    });
    StepSeconds(1.05);
    // Must stop the test on failure, since the fixed indices below would otherwise read past the
    // end.
    ASSERT_GE(angles.size(), 50u);
    EXPECT_NEAR(angles[9], 144, 0.01f) << "ten 0.02 s steps of a 1 s double turn";
    EXPECT_NEAR(angles[29], 72, 0.01f) << "432 degrees, past the first turn";

    auto* b = engine::Scene::CreateObject("B");
    // Takes the short way round: from 10 to 350 is -20 degrees through 0, not +340 through 180.
    // The midpoint tells the two apart, as the long way would stand at 180 there.
    CU::_Rotate180(b, 10, 350, 0.2f);
    StepFrames(6);  // halfway: 0
    // A value around 0 may read back as slightly below 360, so both sides of the wrap are
    // accepted.
    const float z = b->transform()->localEulerAngles().z;
    EXPECT_TRUE(z < 0.5f || z > 359.5f) << z;
    StepSeconds(0.2);
    EXPECT_NEAR(b->transform()->localEulerAngles().z, 350, 1e-3f) << "ends at -10";

    auto* c = engine::Scene::CreateObject("C");
    c->transform()->SetLocalScale(Vector3(1, 2, 1));
    // Without a given start the scale sets out from the current one, here uneven at (1, 2, 1), and
    // all three axes still have to reach 3.
    CU::_LocalScale(c, 3, 0.2f);
    CU::_LocalScale(object_, 0, 1.0354f, 0.4f)->SetEasing(EasingTypes::Swing_Out);
    float largest = 0;
    // Looks at every frame because the overshoot is gone by the end. Swing_Out reaches 1.125 at
    // half time, which makes the scale about 1.165, well over the final 1.0354.
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        largest = std::max(largest, transform()->localScale().x);
    }
    EXPECT_EQ(c->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_GT(largest, 1.0354f) << "the swing pops past the size";
    EXPECT_EQ(transform()->localScale(), Vector3(1.0354f, 1.0354f, 1.0354f));
}

// The parent's 90 degrees make the local angle 10 a world angle of 100. Using one where the other
// belongs would show as a jump in the first step, so that step is checked as well as the end: 10 +
// 20 = 30 locally, 120 in the world.
TEST_F(CountdownUtilsExtensionsTest, RotateDeltaUnderARotatedParentDoesNotJump) {
    auto* parent = engine::Scene::CreateObject("Parent");
    parent->transform()->SetLocalEulerAngles(Vector3(0, 0, 90));
    transform()->SetParent(parent->transform(), false);
    transform()->SetLocalEulerAngles(Vector3(0, 0, 10));
    CU::_RotateDelta(object_, 20, 0.2f);
    StepFrames(2);  // the first fixed step
    EXPECT_NEAR(transform()->localEulerAngles().z, 12, 0.01f) << "one 0.02 s step of 20 degrees in 0.2 s";
    StepSeconds(0.3);
    EXPECT_NEAR(transform()->localEulerAngles().z, 30, 1e-3f);
    EXPECT_NEAR(transform()->eulerAngles().z, 120, 1e-3f);
}

TEST_F(CountdownUtilsExtensionsTest, ClearCountdownsEndsEverythingWithoutCompletion) {
    int completions = 0;
    CU::_Float(
        object_, [](float) {}, 0, 1, 1)
        ->SetCompleteFunction([&] { ++completions; });
    CU::_Function(object_, 0.5f, [&] { ++completions; });
    auto* child = engine::Scene::CreateObject("Child", transform());
    // Adds 10 instead of 1, so the final sum shows which of the calls ran.
    CU::_Function(child, 0.5f, [&] { completions += 10; });
    // Stops before any of the three is due, so all of them are still pending when the clearing
    // happens.
    StepSeconds(0.25);
    EXPECT_EQ(CU::ClearCountdowns(transform()), transform());
    StepSeconds(1);
    EXPECT_EQ(completions, 10) << "only the child's call, which ClearCountdowns leaves alone";
}

TEST_F(CountdownUtilsExtensionsTest, DestroyNowOrAfterADelay) {
    auto* now = engine::Scene::CreateObject("Now");
    engine::Ref<engine::SceneObject> nowRef = now;
    // A delay of 0 takes effect within the call: the reference is already invalid on the next
    // line, with no frame in between.
    CU::Destroy(now, 0);
    EXPECT_FALSE(CU::IsObjectValid(nowRef));
    engine::Ref<engine::SceneObject> later = object_;
    CU::Destroy(object_, 0.5f);
    StepSeconds(0.45);
    EXPECT_TRUE(CU::IsObjectValid(later));
    StepSeconds(0.1);
    EXPECT_FALSE(later);
    EXPECT_FALSE(CU::IsObjectValid(nullptr));
}

TEST_F(CountdownUtilsExtensionsTest, TwoFadesOfOneValueNeverMix) {
    float shown = -1;
    std::vector<float> seen;
    // The ranges 0 to 1 and 10 to 11 do not overlap, so a shown value reveals which fade wrote it.
    CU::_Float(
        object_, [&](float v) { shown = v; }, 0, 1, 1);
    CU::_Float(
        object_, [&](float v) { shown = v; }, 10, 11, 1)
        ->SetExecuteFunction([&] { seen.push_back(shown); });
    StepSeconds(0.5);
    for (float v : seen) EXPECT_GE(v, 10) << "the one ticked later decides";
}

TEST_F(CountdownUtilsExtensionsTest, FillsClampAndReachEveryControlSet) {
    auto* filler = object_->AddComponent<FakeFiller>();
    auto* bar = engine::Scene::CreateObject("Bar")->AddComponent<FakeBar>();
    // Swing_Out would carry the fill to 0.2 + 0.6 * 1.125 = 0.875 at half time, so the limits
    // checked below hold only because the value is clamped between start and end. The cast selects
    // the overload for this kind of control.
    CU::_FillAmount(static_cast<RoundedFillerTarget*>(filler), 0.2f, 0.8f, 0.2f)
        ->SetEasing(EasingTypes::Swing_Out);
    CU::_FillAmount(static_cast<RoundedBarTarget*>(bar), 1, 0, 0.1f);
    StepSeconds(0.3);
    ASSERT_FALSE(filler->values.empty());
    for (float v : filler->values) {
        EXPECT_GE(v, 0.2f);
        EXPECT_LE(v, 0.8f);
    }
    EXPECT_EQ(filler->values.back(), 0.8f);
    EXPECT_EQ(bar->values.back(), 0.0f);

    SlicedFillAmountSmooth both;
    // The second SetAttributes adds a control of the other kind and does not replace the first;
    // one Execute then drives both.
    both.SetAttributes(static_cast<RoundedFillerTarget*>(filler), 0, 1);
    both.SetAttributes(static_cast<RoundedBarTarget*>(bar), 0, 1);
    both.Execute(0.5f);
    EXPECT_EQ(filler->values.back(), 0.5f);
    EXPECT_EQ(bar->values.back(), 0.5f);
    SlicedFillAmountSmooth none;
    none.Execute(0.5f);  // no control: nothing happens
}

TEST_F(CountdownUtilsExtensionsTest, FadesClampKeepTheColourAndNeverMix) {
    auto* ui = engine::Scene::CreateUIObject("Panel");
    auto* group = ui->AddComponent<engine::CanvasGroup>();
    auto* image = ui->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.9f, 0.5f, 0.1f, 1));
    std::vector<float> groupAlphas, imageAlphas;
    // The same overshoot would give an alpha of 0.2 + 0.4 * 1.125 = 0.65 without the clamp.
    CU::_Alpha(group, 0.2f, 0.6f, 0.3f)->SetEasing(EasingTypes::Swing_Out)->SetExecuteFunction([&] {
        groupAlphas.push_back(group->alpha());
    });
    // Two fades of one image: each tick shows one of them, the one ticked later.
    CU::_Alpha(static_cast<engine::Graphic*>(image), 0, 0.5f);
    // The other fade brings the alpha down from 1 towards 0 and passes below 0.8 after about 0.1
    // s, so any of its later values seen here would fail the check.
    CU::_Alpha(static_cast<engine::Graphic*>(image), 0.8f, 0.9f, 0.5f)->SetExecuteFunction([&] {
        imageAlphas.push_back(image->alpha());
    });
    StepSeconds(0.6);
    ASSERT_FALSE(groupAlphas.empty());
    for (float a : groupAlphas) {
        EXPECT_GE(a, 0.2f);
        EXPECT_LE(a, 0.6f);
    }
    EXPECT_EQ(group->alpha(), 0.6f);
    for (float a : imageAlphas) EXPECT_GE(a, 0.8f);
    // Only the alpha may differ from the colour set at the top; red, green and blue must come
    // through both fades unchanged.
    EXPECT_EQ(image->color(), engine::Color(0.9f, 0.5f, 0.1f, 0.9f));

    image->SetType(engine::Image::Type::Sliced);
    CU::_FillAmount(image, 1, 0.25f, 0.2f);
    StepSeconds(0.3);
    EXPECT_EQ(image->fillAmount(), 0.25f);
}

TEST_F(CountdownUtilsExtensionsTest, AdditiveSmoothsForgetWhatTheyAppliedOnRestart) {
    auto* rect = engine::Scene::CreateUIObject("Rect")->rectTransform();
    AnchoredTranslateSmooth smooth;
    smooth.SetAttributes(rect, Vector2(0, 50));
    smooth.Execute(0.5f);
    smooth.Execute(1);
    // The two calls before this added 25 and 25. Resetting clears the record of those 50 but
    // leaves the rectangle where it is, so the next Execute(1) adds a full 50 again and reaches
    // 100. Without the reset it would add nothing.
    smooth.ResetSmooth();
    smooth.Execute(1);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 100));

    FloatSmooth silent;
    silent.Execute(0.5f);  // no action: nothing happens
}

TEST_F(CountdownUtilsExtensionsTest, MissingTargetsThrowAndCreateNothing) {
    // The casts choose among the overloads, which a bare nullptr could not do. Forms on an object
    // or a general component report a null target as std::invalid_argument, unlike the control
    // forms below.
    EXPECT_THROW(CU::_Move(static_cast<engine::SceneObject*>(nullptr), Vector3(), 1), std::invalid_argument);
    EXPECT_THROW(CU::_LocalScale(static_cast<engine::Component*>(nullptr), 1, 2, 1), std::invalid_argument);

    // The forms on a control fail as adding the countdown to a missing component does.
    const std::function<void()> onControls[] = {
        [] { CU::_AnchoredMove(nullptr, Vector2(), 1); },
        [] { CU::_AnchoredMove(nullptr, 1, 2, 1); },
        [] { CU::_AnchoredTranslateY(nullptr, 5, 1); },
        [] { CU::_FillAmount(static_cast<RoundedBarTarget*>(nullptr), 0, 1, 1); },
        [] { CU::_FillAmount(static_cast<engine::Image*>(nullptr), 0, 1, 1); },
        [] { CU::_Alpha(static_cast<engine::CanvasGroup*>(nullptr), 1, 1); },
        [] { CU::_Alpha(static_cast<engine::Graphic*>(nullptr), 0, 1, 1); },
    };
    for (const auto& call : onControls) {
        try {
            call();
            // Records the failure without leaving the test, so the remaining forms in the table
            // are still tried.
            ADD_FAILURE() << "a missing control was accepted";
        } catch (const GeneralException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Calling component.AddComponent<Countdown>() but component is null.");
        }
    }
    EXPECT_EQ(object_->GetComponent<Countdown>(), nullptr);
}

TEST_F(CountdownUtilsExtensionsTest, AnchoredMoveToCoordinatesStartsWhereTheRectangleIs) {
    auto* rect = engine::Scene::CreateUIObject("Panel")->rectTransform();
    rect->SetAnchoredPosition(Vector2(10, 20));
    // The 100 units on each axis are split over five steps of 20. After three steps x is 10 + 60 =
    // 70 and y is 20 - 60 = -40.
    CU::_AnchoredMove(rect, 110, -80, 0.1f);
    StepFrames(4);  // 3 of the 5 physics steps
    EXPECT_NEAR(rect->anchoredPosition().x, 70, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, -40, 1e-3f);
    StepFrames(3);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(110, -80));
}

}  // namespace
