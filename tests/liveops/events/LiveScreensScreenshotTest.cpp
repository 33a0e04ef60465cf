/*
 * Draws the home screen, the daily quest screen and its reward pop-up into an offscreen picture at
 * two phone sizes and checks the result. SetUp fixes the screen size and makes a renderer of the
 * same size, Start puts a saved record in place and runs the game to the home screen, and Shoot
 * lends the renderer to the display for one frame, saves the picture and checks it and the top
 * view's buttons. The three pictures come from one run of the game, so each step starts from the
 * screen the last one left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/LevelCompleteController.h"
#include "game/screens/HomeController.h"
#include "game/screens/HomeView.h"
#include "liveops/events/DailyQuest.h"
#include "liveops/events/DailyQuestRewardView.h"
#include "liveops/events/DailyQuestView.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Button.h"
#include "support/GameSceneTest.h"
#include "support/RenderTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

// The live features' screens drawn offscreen at the two phone shapes; the pictures go to
// live_<shape>_<name>.png in the working folder. Each picture must show more than a blank, and every
// button of the top screen must lie wholly on the screen.
class LiveScreensScreenshotTest : public GameSceneTest,
                                  public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        const auto [w, h] = GetParam();
        // Set before any test starts the game, so the screens are laid out for this shape from the
        // beginning; Shoot reads the same parameter for its limits.
        engine::Screen::SetSize(w, h);
        renderer_ = std::make_unique<engine::OffscreenRenderer>(w, h);
    }
    void TearDown() override {
        // The display is given a plain pointer to a renderer this fixture owns, so it is cleared
        // before the fixture goes.
        engine::Display::SetRenderer(nullptr);
        GameSceneTest::TearDown();
    }
    void Start(const std::string& record) {
        WriteRecordFile(record);
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        StepSeconds(1);
    }
    void Shoot(const std::string& name) {
        const auto [w, h] = GetParam();
        engine::Display::SetRenderer(renderer_.get());
        StepFrames(1);
        engine::Display::SetRenderer(nullptr);
        renderer_->SavePng("live_" + std::to_string(w) + "x" + std::to_string(h) + "_" + name + ".png");
        EXPECT_GT(ColourChanges(*renderer_), 200) << name;
        const engine::Transform* top = BaseUIManager::Base()->TopView()->transform();
        for (const engine::Button* button : top->sceneObject()->GetComponentsInChildren<engine::Button>()) {
            // A hidden button cannot be tapped, so its corners may lie anywhere.
            if (!button->sceneObject()->activeInHierarchy()) continue;
            for (const engine::Vector3& corner : button->sceneObject()->rectTransform()->GetWorldCorners()) {
                const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(corner);
                // Half a pixel of slack takes up rounding: at width 540 a corner may stand from
                // -0.5 to 540.5.
                EXPECT_TRUE(at.x >= -0.5f && at.x <= w + 0.5f && at.y >= -0.5f && at.y <= h + 0.5f)
                    << name << ": " << button->sceneObject()->name() << " at " << at.x << ", " << at.y;
            }
        }
    }
    std::unique_ptr<engine::OffscreenRenderer> renderer_;
};

TEST_P(LiveScreensScreenshotTest, TheDailyQuests) {
    // The first quest claimable, the second under way, the third paid.
    Start(
        R"({"iLevel":30,"coin":1234,"dailyQuestData":{"firstTimeShown":true,"setData":{"date":{"time":1710496800},)"
        R"("trackedStartQuest":true,"questSetId":-1,"questSet":[{"typeId":"n_words","score":20},)"
        R"({"typeId":"n_hidden_words","score":1},{"typeId":"n_words_more_than_1_vowel","score":15,)"
        R"("isRewardReceived":true}]}}})");
    HomeController::Instance()->OnGameHome();
    StepSeconds(1);
    Shoot("home_quests");
    DailyQuest::Instance()->OnGameDailyQuest();
    StepSeconds(1);
    Shoot("daily_quests");
    // Index 0 is the claimable quest of the record, so the claim opens the reward pop-up.
    DailyQuest::Instance()->OnClickClaim(0);
    StepSeconds(1);
    Shoot("daily_quest_reward");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LiveScreensScreenshotTest,
                         testing::Values(std::pair{540, 960}, std::pair{540, 1200}), [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence 540x960 joined by a letter.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
