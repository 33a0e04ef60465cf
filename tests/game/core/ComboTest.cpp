/*
 * Feeds combos and swiped words to the running level and checks the feedback a player gets: which
 * praise banner object is active, which sound came last and where the combo counter stands. The
 * first test calls the feedback code directly with chosen combos, while the second builds the
 * combo up through swipes. Both read the banners through the play view, so a banner left active by
 * an earlier step would show up in a later check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTest.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/HurrayAndSoundManager.h"
#include "game/core/HurrayMoment.h"
#include "game/core/PlayView.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace {

class ComboTest : public LevelTest {
protected:
    // The banner now showing, -1 when none.
    int ShownBanner() const {
        // The lowest active index wins, so with two banners active at once the later one goes
        // unnoticed.
        const auto& banners = view()->HurrayMoments();
        for (size_t i = 0; i < banners.size(); ++i)
            if (banners[i]->sceneObject()->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    void HideBanners() {
        for (const auto& banner : view()->HurrayMoments()) banner->sceneObject()->SetActive(false);
    }
};

TEST_F(ComboTest, TheFoundWordFeedbackGrowsWithTheCombo) {
    StartLevel(40, R"({"iLevel":41})");
    ASSERT_EQ(view()->HurrayMoments().size(), 4u);
    struct Case {
        int combo, banner;
        const char* sound;
    };
    // Combo 1 shows nothing; from 2 on the index is combo minus 2, held at 3: combo 4 gives 2,
    // combo 10 still gives 3. The sound changes at 5.
    const Case cases[] = {{1, -1, "sounds/valid_word"},
                          {2, 0, "sounds/valid_word"},
                          {4, 2, "sounds/valid_word"},
                          {5, 3, "sounds/valid_amazing"},
                          {10, 3, "sounds/valid_amazing"}};
    for (const Case& c : cases) {
        // Without this, banner 0 from combo 2 would still be active and be reported for combo 4.
        HideBanners();
        HurrayAndSoundManager::ProceedCorrectAnswerAnimate(c.combo);
        EXPECT_EQ(ShownBanner(), c.banner) << "combo " << c.combo;
        EXPECT_EQ(LastSound(), c.sound) << "combo " << c.combo;
    }
    // A banner fades out after 1.5 s and hides.
    StepSeconds(2.2);
    EXPECT_EQ(ShownBanner(), -1);
}

TEST_F(ComboTest, WordsInARowRaiseTheComboAndAWrongOneBreaksIt) {
    StartLevel(40, R"({"iLevel":41})");
    const std::vector<std::string> bonus = BonusWords("ABOTU", {"BUT", "BAT", "BOAT", "AUTO", "ABOUT"});
    ASSERT_FALSE(bonus.empty());
    for (const std::string& word :
         {std::string("BUT"), std::string("BAT"), bonus.front(), std::string("BOAT")}) {
        SwipeWord(word);
        StepFrames(3);
    }
    EXPECT_EQ(level()->Combo(), 4) << "target and bonus words both count";
    // Combo 4 maps to index 4 - 2 = 2.
    EXPECT_TRUE(view()->HurrayMoments()[2]->sceneObject()->activeSelf())
        << "the fourth word plays the third banner";
    EXPECT_FALSE(view()->HurrayMoments()[3]->sceneObject()->activeSelf());

    SwipeWord("BUT");  // repeated
    StepFrames(3);
    EXPECT_EQ(level()->Combo(), 0);
    // Waits out the banner of the earlier run, so that the last check sees just what AUTO caused.
    StepSeconds(2.5);
    SwipeWord("AUTO");
    StepFrames(3);
    EXPECT_EQ(level()->Combo(), 1);
    EXPECT_EQ(ShownBanner(), -1) << "the first word of a new run plays no banner";
}

}  // namespace
