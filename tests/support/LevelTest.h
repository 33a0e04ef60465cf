#pragma once

#include <string>
#include <vector>

#include "game/core/PlayerData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "support/GameSceneTest.h"

class BoardController;
class CoreGameplayController;
class LetterBlockController;
class LetterBlocksManager;
class PlayView;

// A level of the shipped data in the real game scene: the game is started, the home screen reached and
// a level started from the play screen; helpers drive the letter wheel through the real touch routing
// (a press, moves one frame at a time, a release) and read the level's parts.
class LevelTest : public GameSceneTest {
protected:
    // Starts the game at this screen size (pixels) and plays the level; frames run until the start
    // animation is over and input is open. `record`, when given, is written as the saved file first.
    void StartLevel(int iLevel, const std::string& record = {}, int width = 540, int height = 960);
    // Plays another level from the play screen, as the next-level step does.
    void PlayLevel(int iLevel);

    // The pointer, in screen pixels: down (one frame), moved in `frames` equal steps, up (one frame).
    void Press(engine::Vector2 screen);
    void MoveTo(engine::Vector2 screen, int frames = 4);
    void Release();
    // A press and a release on the control's centre through the real pointer routing; it must be shown.
    void TapOn(const engine::Component* control);
    using GameSceneTest::TapOn;
    // Swipes every word the level still needs, letting each reveal run.
    void SolveLevel();
    // From the level-complete pop-up to the next level: the chest first when one waits.
    void ContinueToNextLevel();

    // Swipes the letters in order through the wheel's centre (so that no other block is crossed) and
    // releases; each letter is a different block, the first free one carrying it.
    void SwipeWord(const std::string& word);
    // The same without the release.
    void SwipeWithoutRelease(const std::string& word);

    // Where a block or the wheel's centre is on the screen.
    engine::Vector2 ScreenOf(const LetterBlockController* block) const;
    engine::Vector2 WheelCentre() const;
    // The first block with the letter that is not among `used`.
    LetterBlockController* BlockOf(char letter,
                                   const std::vector<const LetterBlockController*>& used = {}) const;

    CoreGameplayController* level() const;
    LetterBlocksManager* wheel() const;
    BoardController* board() const;
    PlayView* view() const;
    // Whether every letter of the word's row shows its found face.
    bool RowRevealed(const std::string& word) const;
    // The clip the sound player's effect channel played last ("sounds/valid_word"), "" before any.
    std::string LastSound() const;
    // The saved record, read from the file.
    PlayerData Saved() const;
    static const ResumeData* RecordOf(const PlayerData& data, int iLevel);
    // Words the letters spell that are none of the targets, from the word list.
    static std::vector<std::string> BonusWords(const std::string& letters,
                                               const std::vector<std::string>& targets);

    engine::Vector2 pointer_;
};
