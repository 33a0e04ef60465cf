/*
 * Walks through the play screen, its pop-ups and a daily level in one session, and takes a picture
 * at each stop. Shoot attaches the renderer for a single frame, saves the picture and checks that
 * it is not blank; ExpectPopUpOnScreen projects the top pop-up's corners onto the screen. The walk
 * repeats for each screen shape given at the end. Each pop-up is closed before the next is opened,
 * because the layout check looks at whichever view is on top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "foundation/CustomTransforms.h"
#include "foundation/QuickObjectUtils.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/DailyChallengeCoreGameplayController.h"
#include "game/core/DictionaryController.h"
#include "game/core/HiddenWordsController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/OnlineDictionary.h"
#include "game/core/PlayController.h"
#include "game/core/WatchView.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Button.h"
#include "support/RenderTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

// The play screen and its pop-ups drawn offscreen at four screen shapes; the pictures go to
// screen_<shape>_<name>.png in the working folder. Each picture is checked for being drawn at all (a
// frame of one colour is a screen that did not come up), and each pop-up for lying on the screen.
class ScreensScreenshotTest : public LevelTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The display must let go of the renderer before the fixture destroys it, also when a test
    // ends in the middle of a picture. The base class tears down the scene afterwards.
    void TearDown() override {
        engine::Display::SetRenderer(nullptr);
        LevelTest::TearDown();
    }
    void Shoot(const std::string& name) {
        const auto [w, h] = GetParam();
        // Attached for one frame only, so the many frames stepped between pictures are not drawn.
        engine::Display::SetRenderer(renderer_.get());
        StepFrames(1);
        engine::Display::SetRenderer(nullptr);
        renderer_->SavePng("screen_" + std::to_string(w) + "x" + std::to_string(h) + "_" + name + ".png");
        // Counts colour changes instead of comparing with a stored picture, so art and layout may
        // change freely while an empty frame still fails.
        EXPECT_GT(ColourChanges(*renderer_), 200) << name;
    }
    // The top pop-up's panel and every button shown on it lie wholly on the screen.
    void ExpectPopUpOnScreen(const std::string& name) const {
        const auto [w, h] = GetParam();
        const engine::Transform* panel = BaseUIManager::Base()->TopView()->transform()->Find("Panel");
        ASSERT_NE(panel, nullptr) << name;
        // The cast gives null if the panel has no rectangle; the loop checks each entry before
        // using it. A failed ASSERT in here leaves only this helper, and the test goes on to the
        // next picture.
        std::vector<const engine::RectTransform*> rects{dynamic_cast<const engine::RectTransform*>(panel)};
        for (const engine::Button* button : panel->sceneObject()->GetComponentsInChildren<engine::Button>())
            rects.push_back(button->sceneObject()->rectTransform());
        for (const engine::RectTransform* rect : rects) {
            ASSERT_NE(rect, nullptr) << name;
            for (const engine::Vector3& corner : rect->GetWorldCorners()) {
                const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(corner);
                // Half a pixel of tolerance absorbs rounding in the projection: at a width of 540,
                // x may run from -0.5 to 540.5, so a panel exactly as wide as the screen passes.
                EXPECT_TRUE(at.x >= -0.5f && at.x <= w + 0.5f && at.y >= -0.5f && at.y <= h + 0.5f)
                    << name << ": " << rect->sceneObject()->name() << " at " << at.x << ", " << at.y;
            }
        }
    }
    // Created inside the test, since its size comes from the test's parameter.
    std::unique_ptr<engine::OffscreenRenderer> renderer_;
};

TEST_P(ScreensScreenshotTest, ThePlayScreenAndItsPopUps) {
    const auto [w, h] = GetParam();
    renderer_ = std::make_unique<engine::OffscreenRenderer>(w, h);
    // The piggy bank is on, for the level-complete picture of a level that fed it.
    WriteTitleDataCache("piggy_bank", R"({"piggyBankAvailable":true,"coinsToEarnPerPiggy":[1850,4000]})");
    StartLevel(
        40,
        R"({"iLevel":40,"coin":1234,"nHint":2,"hiddenWordData":{"hiddenWordsUncounted":["CAT","DOG","SUN"],)"
        R"("hiddenWordsTotal":["CAT","DOG","SUN","MAP","OWL","TEA"]}})",
        w, h);
    SwipeWord("BUT");
    StepSeconds(0.6);
    SwipeWord("ABOUT");
    // Short on purpose: the praise for the word is on screen only briefly, and the longer wait
    // below lets it pass before the plain play picture.
    StepSeconds(0.1);
    Shoot("hurray");
    StepSeconds(1.4);
    Shoot("play");

    HiddenWordsController::Instance()->OnGameHiddenWords(40, false, true);
    StepSeconds(1);
    HiddenWordsController::Instance()->OnClickTotalWordFound();
    StepSeconds(0.5);
    Shoot("bonus_words");
    ExpectPopUpOnScreen("bonus_words");
    BaseUIManager::Base()->PopUI();
    StepSeconds(0.5);

    ASSERT_TRUE(WaitUntil([] { return BaseOnlineDictionary::Instance()->DictionaryReady(); }));
    PlayController::Instance()->OnClickWord("ABOUT");
    // The view opens before the meaning has arrived. Waiting until the loading text is gone keeps
    // it out of the picture and makes the result independent of loading time.
    ASSERT_TRUE(WaitUntil([] {
        const WordController* word = DictionaryView::Instance()->SelectedWord();
        return word->MeanTexts() != std::vector<std::string>{WordController::kLoading};
    }));
    StepSeconds(0.5);
    Shoot("dictionary");
    ExpectPopUpOnScreen("dictionary");
    BaseUIManager::Base()->PopUI();
    StepSeconds(0.5);

    PlayController::Instance()->OnClickFreeCoin();
    StepSeconds(0.5);
    Shoot("watch");
    ExpectPopUpOnScreen("watch");
    BaseUIManager::Base()->PopUI();
    StepSeconds(0.5);

    // A copy of the words still open after BUT and ABOUT, taken before the loop because solving
    // words changes what the level would return.
    const std::vector<std::string> rest = level()->NotAnswerWords();
    for (const std::string& word : rest) {
        SwipeWord(word);
        StepSeconds(0.6);
    }
    StepSeconds(3.5);
    ASSERT_EQ(BaseUIManager::Base()->TopView(), LevelCompleteView::Instance());
    Shoot("level_complete");
    ExpectPopUpOnScreen("level_complete");

    // A level past the piggy bank's opening: its coins fly into the piggy button.
    BaseUIManager::Base()->PopUI();
    StepSeconds(0.5);
    // The record is moved to 65 before the level is played, as the piggy bank is filled only by
    // the newest level; with the record left behind there would be no coins to draw.
    game()->PlayerData().iLevel = 65;
    game()->PlayerData().dailyQuestData.firstTimeShown = true;  // the quests' button shows
    PlayLevel(65);
    const std::vector<std::string> words = level()->NotAnswerWords();
    for (const std::string& word : words) {
        SwipeWord(word);
        StepSeconds(0.6);
    }
    // Waiting frame by frame catches the pop-up as it opens, so that the 1.25 seconds after it
    // fall within the coins' flight.
    for (int frame = 0; frame < 300 && BaseUIManager::Base()->TopView() != LevelCompleteView::Instance();
         ++frame)
        StepFrames(1);
    ASSERT_EQ(BaseUIManager::Base()->TopView(), LevelCompleteView::Instance());
    StepSeconds(1.25);  // the piggy coins in the air
    Shoot("level_complete_piggy");
    ExpectPopUpOnScreen("level_complete_piggy");

    // A daily level, and its completion panel.
    BaseUIManager::Base()->PopUI();
    // The normal level has to go before the daily one is created, since the game's CoreGameplay()
    // is read below and must then be the daily controller.
    game()->TryDestroyCoreGameplay();
    engine::SceneObject* daily = QuickObjectUtils::Instantiate(
        CustomTransforms::CloneTransform()->sceneObject(), DailyChallengeLevelController::kTemplate);
    daily->GetComponent<DailyChallengeLevelController>()->InitDC(0, game()->Now());
    StepSeconds(1.5);
    // The answers are put in place some time after InitDC, and words can be swiped only once they
    // are there.
    ASSERT_TRUE(WaitUntil([] {
        return dynamic_cast<DailyChallengeCoreGameplayController*>(GameController::Instance()->CoreGameplay())
            ->AnswersInstalled();
    }));
    Shoot("daily_start");
    SwipeWord("TIME");
    StepSeconds(0.6);
    SwipeWord("SIT");
    StepSeconds(1.5);
    Shoot("daily");
    // The completion is reported directly instead of solving the whole level, so the panel's
    // picture does not depend on that day's words.
    LevelCompleteController::Instance()->OnGameDailyChallengeComplete(game()->Now(), 2, 2, true, 20, true);
    StepSeconds(2);
    Shoot("daily_complete");
    ExpectPopUpOnScreen("daily_complete");
}

// Two proportions at two sizes each: 540x960 and 1080x1920 are 9:16, 540x1200 and 1080x2400 are
// 9:20. A fault seen at only one size of a pair points to scaling and not to layout.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreensScreenshotTest,
                         testing::Values(std::pair{540, 960}, std::pair{540, 1200}, std::pair{1080, 1920},
                                         std::pair{1080, 2400}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // x between the numbers, as in 540x960.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
