/*
 * Plays real levels and checks what boosters do to the level's data, the board and the saved
 * record. StartLevel begins a level from a JSON record; boosters are then started on the level
 * directly, where the choice of letters matters, or by tapping the play screen, where payment and
 * pick mode do. Steps of simulated time between action and check let reveals and pop-ups run.
 * Tests that start several levels reset the scene between them, so each begins from its own
 * record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "game/core/BlockController.h"
#include "game/core/BoardController.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/GddData.h"
#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/screens/TLFTUEController.h"
#include "liveops/offers/SpecialOfferController.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "ui/framework/BaseUIManager.h"

namespace {

using Words = std::vector<std::string>;

class BoostersTest : public LevelTest {
protected:
    // A tap on a control of the play screen, through the real pointer routing.
    void TapOn(const engine::Component* control) {
        // The control's world position is turned into a screen point, so the tap lands on whatever
        // lies on top there; the control has to be visible and uncovered. The frame after the
        // release lets the click's effects run before the caller checks them.
        const engine::Vector3 screen =
            engine::Camera::main()->WorldToScreenPoint(control->transform()->position());
        Press({screen.x, screen.y});
        Release();
        StepFrames(1);
    }
    // Letters shown in grey on the board, row by row (a found word's all of them).
    std::vector<int> RevealedOnBoard(const Words& words) const {
        // Reads the blocks, where Revealed below reads the level's data. The words must be on the
        // board, as the looked-up block is used unchecked.
        std::vector<int> counts;
        for (const std::string& word : words) {
            int n = 0;
            for (int i = 0; i < static_cast<int>(word.size()); ++i)
                n += board()->GetBlockControllerOfLetter(word, i)->IsBoosterRevealed();
            counts.push_back(n);
        }
        return counts;
    }
    // Letters a booster revealed, word by word, in the level's order.
    std::vector<int> Revealed() const {
        std::vector<int> counts;
        for (const WordData& word : level()->FullAnswerWords())
            counts.push_back(word.GetNBoosterRevealedLetter());
        return counts;
    }
    int RevealedInAll() const {
        int n = 0;
        for (int count : Revealed()) n += count;
        return n;
    }
    static std::string RecordWith(int iLevel, const ResumeData& record, const std::string& extra = "") {
        // The two resume lists run in parallel: the level number at index 0 belongs to the record
        // at index 0.
        PlayerData data;
        data.iLevel = iLevel;
        data.resumeDataLevels = {iLevel};
        data.resumeDatas = {record};
        std::string text = engine::json::ToText(data);
        // extra holds JSON members without braces. The text's opening brace is dropped and written
        // again in front of them: {"iLevel":40} with "coin":5 becomes {"coin":5,"iLevel":40}.
        if (!extra.empty()) text = "{" + extra + "," + text.substr(1);
        return text;
    }
    // Sets answered, not boosterRevealed, so the word counts as found rather than hinted.
    static WordData Answered(const std::string& word) {
        WordData data(word, false, false, 0, 0);
        for (LetterData& letter : data.letters) letter.answered = true;
        return data;
    }
    bool GlowShown(const char* path) const { return view()->sceneObject()->Find(path)->activeSelf(); }
};

TEST_F(BoostersTest, TheHintRevealsTheFirstLetterOfTheLeastRevealedWord) {
    StartLevel(40, R"({"iLevel":40})");
    const Words order = level()->NotAnswerWords();
    // Among words with equally few revealed letters the earlier one wins, so five hints open the
    // first letters in list order.
    for (size_t i = 0; i < order.size(); ++i) {
        level()->ActivateHint();
        StepSeconds(0.7);
        EXPECT_TRUE(level()->GetWordData(order[i])->letters[0].boosterRevealed) << order[i];
        EXPECT_TRUE(board()->GetBlockControllerOfLetter(order[i], 0)->IsBoosterRevealed());
    }
    // Every word has one revealed letter: the second letter of the first word goes next.
    level()->ActivateHint();
    StepSeconds(0.7);
    EXPECT_TRUE(level()->GetWordData(order[0])->letters[1].boosterRevealed);
    EXPECT_EQ(Revealed(), (std::vector<int>{2, 1, 1, 1, 1}));
    EXPECT_TRUE(HasLog("Activate Hint"));
}

TEST_F(BoostersTest, AHintThatRevealsTheLastHiddenLetterAnswersTheWordAndMayWin) {
    StartLevel(4, R"({"iLevel":4})");  // RUN URN: the hints take R, U, U, R, then RUN's N completes it
    // Ties go to the earlier word, so the revealed counts of RUN and URN go 1-0, 1-1, 2-1, 2-2,
    // 3-2. The fifth hint fills RUN, which counts as an answer and raises the combo; the sixth
    // fills URN and wins, and the saved level moves from 4 to 5.
    for (int i = 0; i < 5; ++i) {
        level()->ActivateHint();
        StepSeconds(0.7);
    }
    EXPECT_EQ(level()->NotAnswerWords(), Words{"URN"});
    EXPECT_EQ(level()->Combo(), 1);
    EXPECT_TRUE(RowRevealed("RUN"));
    level()->ActivateHint();
    StepSeconds(0.7);
    EXPECT_TRUE(level()->IsGameWon());
    EXPECT_EQ(Saved().iLevel, 5);
}

TEST_F(BoostersTest, TheMegaHintRevealsOneLetterAWordAndAtLeastThree) {
    struct Case {
        const char* name;
        std::vector<WordData> words;
        Words unanswered;
        std::vector<int> revealed;  // per row after one mega hint (a found row shows all its letters)
    };
    WordData twoLeft("ABOUT", false, false, 0, 0);
    for (int i : {0, 1, 2}) twoLeft.letters[static_cast<size_t>(i)].boosterRevealed = true;
    // One letter a word would give the lone word 1, so the minimum lifts it to 3; four words get
    // 4, above the minimum; and with only U and T left both are revealed, completing ABOUT at 5.
    const Case cases[] = {
        {"one word of five hidden letters",
         {Answered("BUT"), Answered("BAT"), Answered("BOAT"), Answered("AUTO"),
          WordData("ABOUT", false, false, 0, 0)},
         {"ABOUT"},
         {3, 3, 4, 4, 3}},
        {"four words",
         {Answered("BUT"), WordData("BAT", false, false, 0, 0), WordData("BOAT", false, false, 0, 0),
          WordData("AUTO", false, false, 0, 0), WordData("ABOUT", false, false, 0, 0)},
         {"BAT", "BOAT", "AUTO", "ABOUT"},
         {3, 1, 1, 1, 1}},
        {"two letters left in all",
         {Answered("BUT"), Answered("BAT"), Answered("BOAT"), Answered("AUTO"), twoLeft},
         {"ABOUT"},
         {3, 3, 4, 4, 5}},
    };
    for (const Case& c : cases) {
        ResumeData record;
        record.FullAnswerWords = c.words;
        record.NotAnswerWords = c.unanswered;
        StartLevel(40, RecordWith(40, record));
        level()->ActivateMegaHint();
        StepSeconds(1);
        EXPECT_EQ(RevealedOnBoard({"BUT", "BAT", "BOAT", "AUTO", "ABOUT"}), c.revealed) << c.name;
        engine::Scene::Reset();
    }
}

TEST_F(BoostersTest, BoostersArePaidFromFreeCountsThenFromCoins) {
    // Level 40 replayed: no star coins mix into the prices.
    StartLevel(40, R"({"iLevel":41,"coin":1000,"nHint":1,"nMagic":1,"nMega":1})");
    // Read from the saved record on each call, so the checks show that a charge was stored and not
    // just displayed.
    auto coins = [this] { return Saved().coin; };

    TapOn(view()->HintButton());
    EXPECT_EQ(Saved().nHint, 0);
    EXPECT_EQ(coins(), 1000);
    EXPECT_FALSE(view()->IsHintFreeShown()) << "the price shows once the free hints are gone";
    StepSeconds(0.7);
    TapOn(view()->HintButton());
    EXPECT_EQ(coins(), 1000 - GddData::HintPrice);
    StepSeconds(0.7);
    EXPECT_EQ(RevealedInAll(), 2);

    // The pick: the charge follows the tapped letter.
    for (const auto& [paid, iLetter] : {std::pair{0, 4}, std::pair{GddData::MagicPrice, 3}}) {
        // The first round spends the free pick and pays 0, the second pays the price. They take
        // the T and the U of ABOUT: the two hints before opened first letters, so both are still
        // hidden.
        const int before = coins();
        TapOn(view()->MagicTouchButton());
        EXPECT_TRUE(view()->MagicHiddenBackgroundButton()->sceneObject()->activeSelf()) << "pick mode";
        EXPECT_EQ(coins(), before) << "nothing is charged before a letter is picked";
        const BlockController* hidden = board()->GetBlockControllerOfLetter("ABOUT", iLetter);
        ASSERT_TRUE(hidden->IsPickable());
        TapOn(hidden);
        EXPECT_FALSE(view()->MagicHiddenBackgroundButton()->sceneObject()->activeSelf());
        EXPECT_EQ(coins(), before - paid);
        StepSeconds(0.7);
        EXPECT_TRUE(level()->GetWordData("ABOUT")->letters[static_cast<size_t>(iLetter)].boosterRevealed);
        if (paid == 0) {
            EXPECT_EQ(Saved().nMagic, 0);
        }
    }

    TapOn(view()->MegaHintButton());
    EXPECT_EQ(Saved().nMega, 0);
    // Taken after the free mega hint, so the difference below is the price of the second one
    // alone.
    const int beforeMega = coins();
    StepSeconds(1);
    TapOn(view()->MegaHintButton());
    EXPECT_EQ(coins(), beforeMega - GddData::MegaPrice);
    StepSeconds(1);

    const int beforeShuffle = coins();
    TapOn(view()->ShuffleButton());
    EXPECT_EQ(coins(), beforeShuffle) << "the shuffle is free";
    EXPECT_FALSE(wheel()->CanSmoothShuffle());

    // Too few coins: nothing is paid and nothing revealed.
    game()->PlayerData().coin = GddData::HintPrice - 1;
    // The live record is now one coin short of the price. The wait that follows gives the shuffle
    // time to end, so that a tap without effect can be put down to the coins.
    const int revealed = RevealedInAll();
    StepSeconds(1);
    TapOn(view()->HintButton());
    StepSeconds(1);
    EXPECT_EQ(game()->PlayerData().coin, GddData::HintPrice - 1);
    EXPECT_EQ(RevealedInAll(), revealed);
}

TEST_F(BoostersTest, LeavingPickModeChargesNothing) {
    StartLevel(40, R"({"iLevel":40,"coin":500})");
    TapOn(view()->MagicTouchButton());
    ASSERT_TRUE(view()->MagicHiddenBackgroundButton()->sceneObject()->activeSelf());
    EXPECT_FALSE(level()->CanInteractBlock()) << "the wheel takes no swipes in pick mode";
    EXPECT_FALSE(view()->HintButton()->interactable());
    // The hidden background serves as the way out: a tap on it ends pick mode and gives input
    // back, with no charge since no letter was picked.
    TapOn(view()->MagicHiddenBackgroundButton());
    EXPECT_FALSE(view()->MagicHiddenBackgroundButton()->sceneObject()->activeSelf());
    EXPECT_TRUE(level()->CanInteractBlock());
    EXPECT_TRUE(BaseUIManager::Base()->IsEnablePlayInteract());
    EXPECT_EQ(Saved().coin, 500);
    EXPECT_EQ(RevealedInAll(), 0);
}

TEST_F(BoostersTest, TheReminderGlowsAfterFifteenSecondsWithoutAWord) {
    struct Case {
        const char* record;
        bool hint, magic, mega;
    };
    // The free counts decide which buttons glow: with free hints the hint, with a free magic touch
    // as well just the magic touch, and with none free all three.
    for (const Case& c : {Case{R"({"iLevel":40,"nHint":2})", true, false, false},
                          Case{R"({"iLevel":40,"nMagic":1,"nHint":3})", false, true, false},
                          Case{R"({"iLevel":40})", true, true, true}}) {
        StartLevel(40, c.record);
        StepSeconds(10);
        SwipeWord("BUT");  // a found word restarts the reminder
        // Counted from the found word, 14 s have passed here, but 24 s from the start of the
        // level, so a dark glow proves the restart; 1.2 s more crosses the 15 s mark.
        StepSeconds(GddData::remindBoosterTime - 1);
        EXPECT_FALSE(GlowShown("WoodBar/Hint/Mask/Glow"));
        StepSeconds(1.2);
        EXPECT_EQ(GlowShown("WoodBar/Hint/Mask/Glow"), c.hint) << c.record;
        EXPECT_EQ(GlowShown("WoodBar/MagicTouch/Button/Mask/Glow"), c.magic) << c.record;
        EXPECT_EQ(GlowShown("WoodBar/MegaHint/Button/Mask/Glow"), c.mega) << c.record;
        engine::Scene::Reset();
    }
}

// The free boosters a tutorial step gives are in the file as soon as the step runs, with the step
// marked done, so a quit right after neither loses them nor gives them twice.
TEST_F(BoostersTest, TutorialBoostersAreSavedWhenTheyAreGiven) {
    StartLevel(29, R"({"iLevel":29})");
    ASSERT_TRUE(TLFTUEController::Instance()->CheckAndRunsFTUEsWhenStartLevel());  // "mega_hint"
    const PlayerData saved = Saved();
    EXPECT_EQ(saved.nMega, GddData::freeMegaTutorial);
    EXPECT_NE(std::find(saved.ftueData.proceeded.begin(), saved.ftueData.proceeded.end(), "mega_hint"),
              saved.ftueData.proceeded.end());
    EXPECT_TRUE(view()->IsMegaFreeShown());

    // Started again from that file, the step does not come back.
    const std::string file = RecordFileText();
    engine::Scene::Reset();
    StartLevel(29, file);
    EXPECT_FALSE(TLFTUEController::Instance()->CheckAndRunsFTUEsWhenStartLevel());
    EXPECT_EQ(Saved().nMega, GddData::freeMegaTutorial);
}

TEST(FollowingPopUp, TheDueTutorialStepThenTheLoyalPackThenTheHolidayOffers) {
    using F = CoreGameplayController::FollowingPopUp;
    struct Case {
        bool step, loyal, holiday;
        F follows;
    };
    // The first flag set, in the order step, loyal, holiday, decides: false, true, true gives
    // LoyalPack though a holiday offer could follow too.
    for (const Case& c : {Case{false, false, false, F::None}, Case{true, true, true, F::TutorialStep},
                          Case{false, true, true, F::LoyalPack}, Case{false, false, true, F::HolidayOffers}})
        EXPECT_EQ(CoreGameplayController::ChooseFollowingPopUp(c.step, c.loyal, c.holiday), c.follows);
}

// After a booster tutorial a pop-up follows, behind a second of blocked input, only when the rule says
// one can; and what opens is what the rule chose.
TEST_F(BoostersTest, APopUpFollowsABoosterTutorialOnlyWhenOneCan) {
    // The two records differ by 100 coins and a starter pack already set up; with those the loyal
    // pack can follow, so the true run expects a pop-up and the false run none.
    for (const bool starterPack : {false, true}) {
        StartLevel(29,
                   starterPack ? R"({"iLevel":29,"coin":100,"starterPackInited":true})" : R"({"iLevel":29})");
        ASSERT_TRUE(TLFTUEController::Instance()->CheckAndRunsFTUEsWhenStartLevel());  // "mega_hint"
        StepSeconds(1);  // the spotlight settles
        ASSERT_TRUE(BaseUIManager::Base()->IsEnableInteract());
        PlayController::Instance()->OnClickMegaHint();
        EXPECT_EQ(Saved().nMega, GddData::freeMegaTutorial - 1);
        // Checked straight after the click: input is blocked just when a pop-up is on its way.
        EXPECT_EQ(BaseUIManager::Base()->IsEnableInteract(), !starterPack) << starterPack;
        StepSeconds(1.1);
        EXPECT_EQ(Saved().loyalPackInited, starterPack) << "the loyal pack opened";
        // The cast gives null when the top view is of another type or there is none.
        EXPECT_EQ(dynamic_cast<SpecialOfferView*>(BaseUIManager::Base()->TopView()) != nullptr, starterPack);
        StepSeconds(1);  // the pop-up's own opening transition
        EXPECT_TRUE(BaseUIManager::Base()->IsEnableInteract());
        engine::Scene::Reset();
    }
}

}  // namespace
