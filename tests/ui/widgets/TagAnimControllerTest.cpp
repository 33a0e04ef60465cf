/*
 * Exercises a controller that uses two random timers, one to play its animator states and one to
 * flip its object's scale. The fixture gives one object an animator with two states, then sets the
 * controller's animator and clip names by hand. The test starts the timers, reads their random
 * times, and steps frames past the longest possible wait while sampling the state name and the x
 * scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Animator.h"
#include "support/EngineTest.h"
#include "ui/widgets/TagAnimController.h"

namespace {

class TagAnimControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* tag = engine::Scene::CreateUIObject("Tag");
        animator_ = tag->AddComponent<engine::Animator>();
        for (const char* name : {"tag-pop", "tag-idle"}) {
            engine::AnimationState state;
            state.name = name;
            state.length = 1;
            animator_->AddState(state);
        }
        controller_ = tag->AddComponent<TagAnimController>();
        controller_->_animator = animator_;
        controller_->_clipName2 = "tag-pop";
        controller_->_clipName = "tag-idle";
    }
    // Sums validity instead of counting components, so a timer that is still listed but no longer
    // valid adds 0.
    int LiveTimers() const {
        int live = 0;
        for (Countdown* c : controller_->sceneObject()->GetComponents<Countdown>())
            live += c->IsComponentValid();
        return live;
    }
    engine::Animator* animator_ = nullptr;
    TagAnimController* controller_ = nullptr;
};

TEST_F(TagAnimControllerTest, TimersPlayBothStatesAndFlipAtRandomTimes) {
    controller_->Init();
    controller_->Init();  // only the second pair stays
    EXPECT_FALSE(animator_->enabled());
    EXPECT_EQ(LiveTimers(), 2);
    const float animAt = controller_->_countdownAnim->countdown();
    const float flipAt = controller_->_countdownFlip->countdown();
    EXPECT_GE(animAt, 1);
    EXPECT_LE(animAt, 20);
    EXPECT_GE(flipAt, 1);
    EXPECT_LE(flipAt, 20);

    const float scaleBefore = controller_->transform()->localScale().x;
    std::vector<std::string> played;
    float flippedAt = -1;
    // At 60 frames a second this is 21 s, just past the 20 s upper limit of the first waits, so
    // both timers fire within the loop.
    for (int frame = 0; frame < 60 * 21; ++frame) {
        StepFrames(1);
        const std::string& current = animator_->currentState();
        // A state held over many frames gives one entry, and the empty name seen before anything
        // plays gives none.
        if (!current.empty() && (played.empty() || played.back() != current)) played.push_back(current);
        // The -1 marks "not flipped yet", so only the first change of scale is timed.
        if (flippedAt < 0 && controller_->transform()->localScale().x != scaleBefore)
            flippedAt = frame / 60.0f;
    }
    EXPECT_EQ(played, (std::vector<std::string>{"tag-pop", "tag-idle"}));
    EXPECT_TRUE(animator_->enabled());
    // 0.05 s is three frames, which leaves room for the frame the timer expires in.
    EXPECT_NEAR(flippedAt, flipAt, 0.05f);
    // Both timers were restarted for their next turn, 15 to 30 s away.
    for (Countdown* timer : {controller_->_countdownAnim.Get(), controller_->_countdownFlip.Get()}) {
        EXPECT_TRUE(timer->IsEnable());
        EXPECT_GE(timer->initialCountdown, 15);
        EXPECT_LE(timer->initialCountdown, 30);
    }
}

}  // namespace
