#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/screens/ConfirmController.h"
#include "game/screens/HomeView.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextGraphic.h"
#include "support/GameSceneTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

class ConfirmTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        StepSeconds(0.5);
    }
    static ConfirmView* view() { return ConfirmView::Instance(); }
    static std::string Text(const std::string& path) {
        const auto* label = view()->sceneObject()->Find(path)->GetComponent<engine::TextGraphic>();
        return label ? label->text() : "<none>";
    }
    void TapClaim() {
        engine::SceneObject* claim = view()->sceneObject()->Find("Panel/Claim");
        const auto corners = claim->rectTransform()->GetWorldCorners();
        const engine::Vector2 screen =
            claim->GetComponentInParent<engine::Canvas>()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
        engine::InputFeed::PointerDown(0, screen);
        StepFrames(1);
        engine::InputFeed::PointerUp(0, screen);
        StepSeconds(0.6);
    }
};

TEST_F(ConfirmTest, AWatchedVideosCoinsAreConfirmedAndClaimedOnce) {
    ASSERT_NE(view(), nullptr) << "built from its template";
    ConfirmController::Instance()->OnGameWatchComplete(25);
    StepSeconds(0.6);
    EXPECT_EQ(BaseUIManager::Base()->TopView(), view());
    EXPECT_EQ(Text("Panel/Title"), "Thank You");
    EXPECT_EQ(Text("Panel/Description"), "Thank you for watching!");
    EXPECT_EQ(Text("Panel/Amount/Text"), "25");
    EXPECT_TRUE(ConfirmController::Instance()->CurrentInit().SpawnCoinFX);

    TapClaim();
    EXPECT_EQ(BaseUIManager::Base()->TopView(), HomeView::Instance()) << "claimed and closed";
    const auto events = AnalyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "select_content"), 1) << "the claim is tracked";
}

}  // namespace
