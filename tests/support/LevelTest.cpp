/*
 * Drives a level in the running game the way a player does, by feeding pointer events to the
 * engine's input and stepping frames so that the scene reacts. StartLevel goes from an optional
 * saved file to a level with input open. The swipe helpers then find blocks on the wheel, turn
 * their world positions into screen points and lead the pointer through them. pointer_ keeps the
 * last position between a press, its moves and the release. The lookups ask the running game on
 * each call, so they need a started level.
 */
#include "support/LevelTest.h"

#include "game/core/BlockController.h"
#include "game/core/BlocksWordController.h"
#include "game/core/BoardController.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/LetterBlockController.h"
#include "game/core/LetterBlocksManager.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/core/WordsManager.h"
#include "game/screens/SFXController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "ui/framework/BaseUIManager.h"

// The screen size and the record file are set before StartGame, so that the game starts with both
// in place. The word list is awaited for up to ten seconds before the level is played. A failed
// ASSERT leaves only this function, not the test that called it.
void LevelTest::StartLevel(int iLevel, const std::string& record, int width, int height) {
    engine::Screen::SetSize(width, height);
    if (!record.empty()) WriteRecordFile(record);
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    ASSERT_NE(WordsManager::Instance()->WaitForWords(std::chrono::seconds(10)), nullptr);
    PlayLevel(iLevel);
}

void LevelTest::PlayLevel(int iLevel) {
    PlayController::Instance()->OnGamePlay(iLevel);
    ASSERT_NE(level(), nullptr);
    // Stops as soon as input opens and gives up after 180 frames. Input must still be open two
    // frames later for the final assertion to pass.
    for (int frame = 0; frame < 180 && !BaseUIManager::Base()->IsEnablePlayInteract(); ++frame) StepFrames(1);
    StepFrames(2);
    ASSERT_TRUE(BaseUIManager::Base()->IsEnablePlayInteract());
}

// Remembers the point, because MoveTo starts from it and Release lifts there.
void LevelTest::Press(engine::Vector2 screen) {
    pointer_ = screen;
    engine::InputFeed::PointerDown(0, screen);
    StepFrames(1);
}

void LevelTest::MoveTo(engine::Vector2 screen, int frames) {
    // Copied before the loop, since pointer_ changes on each step. From x = 100 to 200 in 4 frames
    // the pointer visits 125, 150, 175 and 200, so the last step lands on the target.
    const engine::Vector2 from = pointer_;
    for (int i = 1; i <= frames; ++i) {
        pointer_ =
            engine::Vector2::LerpUnclamped(from, screen, static_cast<float>(i) / static_cast<float>(frames));
        engine::InputFeed::PointerMove(0, pointer_);
        StepFrames(1);
    }
}

void LevelTest::Release() {
    engine::InputFeed::PointerUp(0, pointer_);
    StepFrames(1);
}

void LevelTest::SwipeWithoutRelease(const std::string& word) {
    std::vector<const LetterBlockController*> used;
    for (size_t i = 0; i < word.size(); ++i) {
        // Blocks already taken are passed along, so a word with a double letter gets two different
        // blocks.
        const LetterBlockController* block = BlockOf(word[i], used);
        ASSERT_NE(block, nullptr) << "no free block for " << word[i];
        used.push_back(block);
        if (i == 0) {
            Press(ScreenOf(block));
        } else {
            // Two moves of four frames each, so each letter after the first takes eight frames.
            MoveTo(WheelCentre());
            MoveTo(ScreenOf(block));
        }
    }
}

void LevelTest::SwipeWord(const std::string& word) {
    SwipeWithoutRelease(word);
    Release();
}

engine::Vector2 LevelTest::ScreenOf(const LetterBlockController* block) const {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(block->transform()->position());
    return {screen.x, screen.y};
}

engine::Vector2 LevelTest::WheelCentre() const {
    const engine::Vector3 screen =
        engine::Camera::main()->WorldToScreenPoint(wheel()->transform()->position());
    return {screen.x, screen.y};
}

LetterBlockController* LevelTest::BlockOf(char letter,
                                          const std::vector<const LetterBlockController*>& used) const {
    for (const auto& ref : wheel()->LetterBlocksList()) {
        LetterBlockController* block = ref.Get();
        // Compared as a one-character string, so a block whose text is longer than one byte does
        // not match.
        if (!block || block->Letter() != std::string(1, letter)) continue;
        if (std::find(used.begin(), used.end(), block) == used.end()) return block;
    }
    return nullptr;
}

// Gives null while no gameplay is running, which PlayLevel checks for.
CoreGameplayController* LevelTest::level() const {
    ICoreGameplay* running = game()->CoreGameplay();
    return running ? running->GetCoreGameplay() : nullptr;
}

LetterBlocksManager* LevelTest::wheel() const {
    // The running level's wheel, a daily level's too.
    return game()->CoreGameplay()->GetLetterBlocksManager();
}

BoardController* LevelTest::board() const {
    return PlayView::Instance()->BoardController();
}

PlayView* LevelTest::view() const {
    return PlayView::Instance();
}

// A word without a row counts as not revealed, and a single hidden letter is enough to give false.
bool LevelTest::RowRevealed(const std::string& word) const {
    const BlocksWordController* row = board()->GetBlockWordController(word);
    if (!row) return false;
    for (int i = 0; i < row->BlockCount(); ++i)
        if (!row->GetBlockControllerOfLetter(i)->IsFaceShown()) return false;
    return true;
}

std::string LevelTest::LastSound() const {
    const SFXChannels& channels = SFXController::Instance()->Channels();
    // A negative index means that no channel has played yet, and it must not reach the array
    // lookup.
    if (channels.iSound < 0) return {};
    const engine::AudioSource* source = channels.soundPlayers[static_cast<size_t>(channels.iSound)].Get();
    return source && source->clip() ? source->clip()->path() : std::string();
}

// Parses the file anew on each call, so the result shows what was written to disk and not the
// state in memory.
PlayerData LevelTest::Saved() const {
    return engine::json::FromText<PlayerData>(RecordFileText());
}

// The two lists are parallel: entry i of one gives the level of entry i of the other, and the
// search ends with the shorter. The result points into `data`, so the record must outlive it; keep
// Saved() in a variable first. Null means that the level has no entry.
const ResumeData* LevelTest::RecordOf(const PlayerData& data, int iLevel) {
    for (size_t i = 0; i < data.resumeDataLevels.size() && i < data.resumeDatas.size(); ++i)
        if (data.resumeDataLevels[i] == iLevel) return &data.resumeDatas[i];
    return nullptr;
}

std::vector<std::string> LevelTest::BonusWords(const std::string& letters,
                                               const std::vector<std::string>& targets) {
    std::vector<std::string> words;
    // A missing result is treated as no words. value_or returns the vector by value, which the
    // range-for keeps alive for the whole loop.
    for (const std::string& word :
         WordsManager::Instance()->FindWordsFromLetters(letters, 3, 7).value_or(std::vector<std::string>{}))
        if (std::find(targets.begin(), targets.end(), word) == targets.end()) words.push_back(word);
    return words;
}

void LevelTest::TapOn(const engine::Component* control) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->sceneObject()->activeInHierarchy()) << control->sceneObject()->name();
    const engine::Vector3 screen =
        engine::Camera::main()->WorldToScreenPoint(control->transform()->position());
    Press({screen.x, screen.y});
    Release();
    StepFrames(1);
}

// Works on a copy of the words still open when it starts, so solving one cannot disturb the loop.
// The 0.6 seconds after each swipe give its reveal time to run.
void LevelTest::SolveLevel() {
    const std::vector<std::string> words = level()->NotAnswerWords();
    for (const std::string& word : words) {
        SwipeWord(word);
        StepSeconds(0.6);
    }
}

void LevelTest::ContinueToNextLevel() {
    LevelCompleteView* complete = LevelCompleteView::Instance();
    ASSERT_EQ(BaseUIManager::Base()->TopView(), complete);
    // Read before the tap, because continuing may change the answer. With a chest waiting, a
    // second button has to be tapped once it is shown.
    const bool chest = LevelCompleteController::Instance()->IsWaitingToEarnChapterReward();
    TapOn(complete->ContinueButton());
    if (chest) {
        StepSeconds(3.7);
        EXPECT_TRUE(complete->IsChapterContinueShown());
        TapOn(complete->ChapterContinueButton());
    }
    StepSeconds(1.5);
    // Input opening ends this wait early; 240 frames is the limit.
    for (int frame = 0; frame < 240 && !BaseUIManager::Base()->IsEnablePlayInteract(); ++frame) StepFrames(1);
    StepFrames(2);
}
