/*
 * Drives the real game scene as a player would: a test seeds a saved record through StartLevel,
 * acts by taps, swipes or direct controller calls, then compares the views, the view on top and
 * the record that Saved() returns. The record and the screen are checked apart, because coins are
 * booked at the moment of the action while the shown numbers follow after a roll or a flight. The
 * StepSeconds and StepFrames calls before an expectation are therefore part of what it claims.
 * Work with no fixed duration, such as loading the dictionary, is awaited with WaitUntil.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/DictionaryController.h"
#include "game/core/GddData.h"
#include "game/core/HiddenWordsController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/MoneyInfoView.h"
#include "game/core/OnlineDictionary.h"
#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/core/WatchView.h"
#include "liveops/events/TLPiggyBank.h"
#include "liveops/events/TLPiggyBankButton.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/RoundedBarValueController.h"
#include "ui/widgets/TextWrapper.h"

namespace {

// The play screen, the coin bar, the bonus-words pop-up, the dictionary and level complete in the real
// game scene, driven through the real pointer routing.
class PlayScreenTest : public LevelTest {
protected:
    // Pop-ups are judged open or closed by comparing this pointer with the view's instance, so a
    // view that is active but covered by another does not count as open.
    UIView* top() const { return BaseUIManager::Base()->TopView(); }
};

// One continuous session: coins, bonus words and the game count carry over from step to step, so a
// step moved or removed changes the numbers that later steps expect.
TEST_F(PlayScreenTest, TwoLevelsInARowWithABoosterTheBonusChestAndTheDictionary) {
    // Four bonus words of other levels wait uncounted: one more fills the first chest (5).
    StartLevel(
        40,
        R"({"iLevel":40,"coin":500,"hiddenWordData":{"hiddenWordsUncounted":["CAT","DOG","SUN","MAP"]}})");
    ASSERT_EQ(top(), view());
    MoneyInfoView* coins = MoneyInfoView::Instance();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->CoinText()->text(), "500");

    // A paid hint.
    TapOn(view()->HintButton());
    // The price leaves the record at the tap; the label is read only after the 1.2 seconds below,
    // when it has caught up.
    EXPECT_EQ(Saved().coin, 500 - GddData::HintPrice);
    StepSeconds(1.2);
    EXPECT_EQ(coins->CoinText()->text(), std::to_string(500 - GddData::HintPrice)) << "the bar rolled";

    // A bonus word fills the chest; the dot shows and the pop-up pays it.
    const std::vector<std::string> targets = level()->NotAnswerWords();
    // The level's target words are listed before any swipe, so the list is still complete when its
    // size is compared with the dictionary's entries. The bonus word is derived from the letters
    // and these targets instead of being written out, and the same variable serves the later
    // checks.
    const std::string bonus = BonusWords("ABOTU", targets).front();
    SwipeWord(bonus);
    StepSeconds(1.5);
    EXPECT_TRUE(view()->IsHiddenWordNotiShown());
    TapOn(view()->HiddenWordButton());
    StepSeconds(0.5);
    HiddenWordsView* hidden = HiddenWordsView::Instance();
    ASSERT_EQ(top(), hidden);
    // Four seeded uncounted words plus the one just swiped make 5 of 5, yet the list below shows
    // only the swiped one, since the other four belong to other levels.
    EXPECT_EQ(hidden->ProgressText()->text(), "5/5");
    EXPECT_EQ(hidden->ShowingWords(), std::vector<std::string>{bonus}) << "this level's bonus words";
    StepSeconds(1.5);
    ASSERT_TRUE(hidden->IsClaimShown());
    // The balance is read here instead of computed, so whatever was spent or paid earlier stays
    // out of the claim's sum.
    const int beforeClaim = Saved().coin;
    TapOn(hidden->ClaimButton());
    // A snapshot by value, which later actions do not change; it has to be taken again from
    // Saved() after each of them.
    PlayerData saved = Saved();
    EXPECT_EQ(saved.coin, beforeClaim + 14);
    EXPECT_EQ(saved.hiddenWordData.nChestReceived, 1);
    EXPECT_TRUE(saved.hiddenWordData.hiddenWordsCurrent.empty());
    // The pop-up turns to the next chest first, and the coin bar reaches its new number later, so
    // the two waits cannot be swapped or merged.
    StepSeconds(2.1);
    EXPECT_EQ(hidden->ProgressText()->text(), "0/5") << "refreshed after the claim";
    StepSeconds(1.3);
    EXPECT_EQ(coins->CoinText()->text(), std::to_string(beforeClaim + 14)) << "the chest's coins flew in";
    TapOn(hidden->CloseButton());
    StepSeconds(0.6);
    EXPECT_EQ(top(), view());
    EXPECT_FALSE(view()->IsHiddenWordNotiShown());

    // Level 40 won: the pop-up, the dictionary from it, then the next level.
    SolveLevel();
    StepSeconds(2.5);
    LevelCompleteView* complete = LevelCompleteView::Instance();
    ASSERT_EQ(top(), complete);
    saved = Saved();
    EXPECT_EQ(saved.iLevel, 41);
    EXPECT_EQ(saved.nDayGamesFinish, 1);
    EXPECT_TRUE(complete->IsLevelCompleteShown());

    // The meanings come from a database that becomes ready in its own time; tapping the button
    // before that would make the outcome depend on loading speed.
    ASSERT_TRUE(WaitUntil([] { return BaseOnlineDictionary::Instance()->DictionaryReady(); }));
    TapOn(complete->DictionaryButton());
    StepSeconds(0.5);
    DictionaryView* dictionary = DictionaryView::Instance();
    ASSERT_EQ(top(), dictionary);
    EXPECT_FALSE(dictionary->IsSelectedPage()) << "level complete shows all the level's words";
    ASSERT_EQ(dictionary->WordControllers().size(), targets.size());
    // An entry counts as finished when its text is no longer the loading text, so one that ended
    // without a meaning also lets the wait end. A single entry still loading keeps it going.
    ASSERT_TRUE(WaitUntil([&] {
        for (const auto& entry : dictionary->WordControllers())
            if (entry->MeanTexts() == std::vector<std::string>{WordController::kLoading}) return false;
        return true;
    }));
    // Each comparison adds 0 or 1. Some words may lack a meaning; one word that has one is enough
    // to show that the lookup works.
    int withMeanings = 0;
    for (const auto& entry : dictionary->WordControllers())
        withMeanings += entry->MeanTexts() != std::vector<std::string>{WordController::kNoMeaning};
    EXPECT_GT(withMeanings, 0) << "the embedded database knows the level's words";
    TapOn(dictionary->CloseButton());
    StepSeconds(0.6);

    ContinueToNextLevel();
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->GetMainILevelPlaying(), 41);
    EXPECT_EQ(top(), view());

    // Level 41 straight through.
    SolveLevel();
    StepSeconds(2.5);
    // The pointer taken at level 40 is compared again, so this also holds the pop-up to being one
    // reused view and not a new one for each level.
    ASSERT_EQ(top(), complete);
    ContinueToNextLevel();
    EXPECT_EQ(level()->GetMainILevelPlaying(), 42);
    saved = Saved();
    EXPECT_EQ(saved.iLevel, 42);
    EXPECT_EQ(saved.nDayGamesFinish, 2);
    // The claim emptied the current list but the total keeps the word. The four seeded words were
    // only in the uncounted list, so they do not appear here.
    EXPECT_EQ(saved.hiddenWordData.hiddenWordsTotal, std::vector<std::string>{bonus});
}

// The end of the video is simulated by calling the controller with both results. The failed one
// comes first, so 10 must stay 10 before kFreeCoins is added once.
TEST_F(PlayScreenTest, FreeCoinsPayOnlyForAWatchedVideo) {
    StartLevel(40, R"({"iLevel":40,"coin":10})");
    TapOn(view()->FreeCoinButton());
    StepSeconds(0.5);
    ASSERT_EQ(top(), WatchView::Instance());
    PlayController::Instance()->watchFreeCoinSuccess(false);
    EXPECT_EQ(Saved().coin, 10) << "no reward without the video";
    PlayController::Instance()->watchFreeCoinSuccess(true);
    EXPECT_EQ(Saved().coin, 10 + PlayController::kFreeCoins);
    EXPECT_TRUE(HasLog("Watch Free coins"));
}

TEST_F(PlayScreenTest, ATapOnARowOpensTheMeaningsOfFoundWordsOnly) {
    StartLevel(40, R"({"iLevel":40})");
    ASSERT_TRUE(WaitUntil([] { return BaseOnlineDictionary::Instance()->DictionaryReady(); }));
    // The same call is made before and after the word is swiped, so finding the word is the only
    // difference between staying on the play screen and opening the dictionary.
    PlayController::Instance()->OnClickWord("BUT");
    StepSeconds(0.5);
    EXPECT_EQ(top(), view()) << "BUT is not found yet";
    SwipeWord("BUT");
    StepSeconds(1);
    PlayController::Instance()->OnClickWord("BUT");
    StepSeconds(0.5);
    ASSERT_EQ(top(), DictionaryView::Instance());
    EXPECT_TRUE(DictionaryView::Instance()->IsSelectedPage());
    EXPECT_EQ(DictionaryView::Instance()->SelectedWord()->WordText(), "BUT");
}

// Level 4 is finished while the record stands at 60. The game counts for the day, but the record
// must not fall back to 5, and no chest is due.
TEST_F(PlayScreenTest, LevelCompleteOfAnEarlierLevelPaysNoChestAndKeepsTheNewestLevel) {
    StartLevel(4, R"({"iLevel":60,"coin":0})");
    LevelCompleteController::Instance()->OnGameComplete(4, 0);
    StepSeconds(1.5);
    const PlayerData saved = Saved();
    EXPECT_EQ(saved.iLevel, 60);
    EXPECT_EQ(saved.coin, 0);
    EXPECT_EQ(saved.nDayGamesFinish, 1);
    EXPECT_FALSE(LevelCompleteController::Instance()->IsWaitingToEarnChapterReward());
    EXPECT_FALSE(LevelCompleteView::Instance()->IsChestIconShown())
        << "the newest level is in another chapter";
    EXPECT_TRUE(HasLog("OnGameComplete"));
    ContinueToNextLevel();
    // The next level follows the one just finished, 4 to 5, and not the newest level in the
    // record.
    EXPECT_EQ(level()->GetMainILevelPlaying(), 5);
}

TEST_F(PlayScreenTest, TheChapterChestIsPaidOnceAndTheBarFillsToTheNextPosition) {
    StartLevel(0, R"({"iLevel":0})");
    GameController* g = game();
    // The newest level is its chapter's last: the chest pays 25 to 120 coins.
    int last = 0;
    while (!g->IsLastLevel(last)) ++last;
    // The scan from level 0 stops at the first chapter's last level, so the test does not depend
    // on the chapter's size. PlayerData() gives access to the live record, so this write is what
    // the controller sees.
    g->PlayerData().iLevel = last;
    const int before = g->PlayerData().coin;
    LevelCompleteController::Instance()->OnGameComplete(last, 0);
    // The amount is not fixed, so it is taken from the saved balance, held within its range and
    // reused below as the expected sum.
    const int paid = Saved().coin - before;
    EXPECT_GE(paid, 25);
    EXPECT_LE(paid, 120);
    EXPECT_EQ(Saved().iLevel, last + 1);
    StepSeconds(0.1);
    LevelCompleteView* complete = LevelCompleteView::Instance();
    const int n = g->GetNLevelsInChapter(last);
    // The bar starts one short and then fills: in a chapter of 5 levels it would read 4/5 here and
    // 5/5 after the next wait.
    EXPECT_EQ(complete->ProgressText()->text(), std::to_string(n - 1) + "/" + std::to_string(n));
    StepSeconds(1.2);
    EXPECT_EQ(complete->ProgressText()->text(), std::to_string(n) + "/" + std::to_string(n));
    EXPECT_NEAR(complete->ProgressBar()->fillAmount(), 1.0f, 1e-3f);
    ASSERT_TRUE(LevelCompleteController::Instance()->IsWaitingToEarnChapterReward());
    StepSeconds(1);
    ContinueToNextLevel();
    // The coins were saved when the level was completed, before the chest was shown. Continuing
    // must leave the difference unchanged, or the chest would have been paid a second time.
    EXPECT_EQ(Saved().coin - before, paid) << "the chest pays once";
    EXPECT_EQ(complete->ChapterCoinText()->text(), std::to_string(paid));
}

// The newest level's words fill the piggy bank. When the level is won the pop-up's piggy button shows
// the coins the piggy had before the level, four coins fly into it, and its number then rolls to the
// piggy's coins, which the record holds; the red dot of the milestone crossed waits for the roll.
TEST_F(PlayScreenTest, TheLevelsPiggyCoinsFlyIntoThePiggyButtonAndRollItsNumber) {
    // Written before StartLevel so that the scene comes up with the piggy bank available. The
    // seeded 1840 lies ten below the first milestone of 1850, so this level's words cross it.
    WriteTitleDataCache("piggy_bank", R"({"piggyBankAvailable":true,"coinsToEarnPerPiggy":[1850,4000]})");
    StartLevel(65, R"({"iLevel":65,"piggyData":{"pigData":{"currentPiggyFloatCoin":1840.0}}})");
    const std::vector<std::string> words = level()->NotAnswerWords();
    for (const std::string& word : words) {
        SwipeWord(word);
        StepFrames(30);
    }
    LevelCompleteView* complete = LevelCompleteView::Instance();
    // Stepping one frame at a time fixes the moment the pop-up comes up, from which the times
    // below are measured. The limit of 300 frames ends the loop if it never appears.
    for (int frame = 0; frame < 300 && top() != complete; ++frame) StepFrames(1);
    ASSERT_EQ(top(), complete);

    // The record already holds the full sum while the button still shows 1840; the flight changes
    // only the display.
    const float piggy = Saved().piggyData.pigData.currentPiggyFloatCoin;
    EXPECT_NEAR(piggy, 1840 + TLPiggyBank::piggyCoinPerWordGdd * static_cast<float>(words.size()), 0.01f);
    TLPiggyBankButton* button = complete->PiggyButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->sceneObject()->activeInHierarchy());
    const auto shown = [button] {
        return button->transform()->Find("Coins")->sceneObject()->GetComponent<TextWrapper>()->text();
    };
    const auto dotShown = [button] { return button->transform()->Find("Dot")->sceneObject()->activeSelf(); };
    // The pool size before the flight is the reference: it must drop by four while the coins fly
    // and return to this number afterwards.
    const int pool = complete->WaitingCoins();
    EXPECT_EQ(shown(), "1840");
    EXPECT_FALSE(dotShown()) << "the milestone's dot waits for the coins";
    auto* holiday = dynamic_cast<engine::RectTransform*>(button->transform()->parent()->Find("Holiday"));
    ASSERT_NE(holiday, nullptr);
    EXPECT_FLOAT_EQ(holiday->anchoredPosition().y, LevelCompleteView::kHolidayYWithPiggy);

    StepSeconds(1.35);
    EXPECT_EQ(complete->WaitingCoins(), pool - 4) << "four coins in the air";
    EXPECT_EQ(shown(), "1840");
    StepSeconds(0.3);  // 1.65 s: the first coin is about to land on the button
    // The large start value stays if no coin is found under the parent, so an empty flight fails
    // the check instead of passing it.
    float nearest = 1e9f;
    for (const Coin* coin : game()->CoinParent->sceneObject()->GetComponentsInChildren<Coin>())
        nearest = std::min(nearest, engine::Vector3::Distance(coin->transform()->position(),
                                                              button->transform()->position()));
    EXPECT_LT(nearest, 0.05f) << "world units";
    StepSeconds(0.45);  // 2.1 s
    EXPECT_EQ(complete->WaitingCoins(), pool) << "every coin arrived";
    StepSeconds(1.2);
    // The cast drops the fraction, so a balance of 1852.5 would be expected as 1852.
    EXPECT_EQ(shown(), std::to_string(static_cast<int>(piggy)));
    EXPECT_TRUE(dotShown());

    // The piggy bank's own screen is not in the game yet: the tap reaches the piggy bank, which marks
    // the dot seen.
    TapOn(button);
    EXPECT_TRUE(Saved().piggyData.pigData.notifyTagOpenedUi);
}

TEST_F(PlayScreenTest, TheGamesLastLevelLeavesTheRecordAtTheLevelCountAndPlaysItAgain) {
    StartLevel(0, R"({"iLevel":0})");
    // Levels count from 0, so with 1605 levels the last is 1604 and the record moves on to 1605,
    // which is no playable level. Continuing must then start 1604 again.
    const int lastLevel = game()->GetNLevel() - 1;
    game()->PlayerData().iLevel = lastLevel;
    LevelCompleteController::Instance()->OnGameComplete(lastLevel, 0);
    EXPECT_EQ(Saved().iLevel, game()->GetNLevel());
    StepSeconds(1.5);
    ContinueToNextLevel();
    EXPECT_EQ(level()->GetMainILevelPlaying(), lastLevel);
}

TEST_F(PlayScreenTest, ALevelStartedOnANewDayCountsItsGamesOnThatDay) {
    StartLevel(40, R"({"iLevel":40})");
    LevelCompleteController::Instance()->OnGameComplete(40, 0);
    StepSeconds(1.5);
    ASSERT_EQ(Saved().nDayGamesFinish, 1);
    const int daysOpened = Saved().nDayOpenedGame;
    engine::Clock::Advance(std::chrono::hours(24));
    BaseUIManager::Base()->PopUI();
    StepSeconds(0.5);
    // The day changes while the game is running, with no restart in between; starting the level is
    // what has to notice it and reset the count of 1 to 0.
    PlayController::Instance()->OnGamePlay(41);
    const PlayerData saved = Saved();
    EXPECT_EQ(saved.nDayGamesFinish, 0) << "yesterday's games do not count today";
    EXPECT_EQ(saved.nDayOpenedGame, daysOpened + 1);
}

TEST_F(PlayScreenTest, TheCoinBarCountsOnlyAfterTheFlightAndOpensTheShopOnlyInItsPlusState) {
    StartLevel(40, R"({"iLevel":40,"coin":100})");
    MoneyInfoView* coins = MoneyInfoView::Instance();
    // Changing the record alone does not move the bar: it still shows 100 until the coins sent
    // below have arrived.
    game()->PlayerData().coin = 300;
    const int waiting = coins->WaitingCoins();
    EXPECT_FLOAT_EQ(coins->SpawnUICoinsToMoneyViewInfo(engine::Vector3{0, 0, 0}), 1.3f);
    EXPECT_EQ(coins->WaitingCoins(), waiting - MoneyInfoView::kFlyingCoins) << "twenty coins in the air";
    // Just under the 1.3 seconds that the call returned, so the old number must still stand; 1.2
    // seconds later the roll to 300 is over.
    StepSeconds(1.25);
    EXPECT_EQ(coins->CoinText()->text(), "100") << "the number waits for the coins";
    StepSeconds(1.2);
    EXPECT_EQ(coins->CoinText()->text(), "300");
    EXPECT_EQ(coins->WaitingCoins(), waiting) << "every coin went back to the pool";

    coins->InitNoPlusState();
    // The shop is kept shut by making the button not interactable, so the state of the button
    // stands for the tap.
    EXPECT_FALSE(coins->Button()->interactable());
    coins->InitPlusState();
    EXPECT_TRUE(coins->IsPlusState());
    EXPECT_FALSE(coins->IsTagShown()) << "no sale on";
}

}  // namespace
