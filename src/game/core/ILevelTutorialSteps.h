#pragma once

// The tutorial steps that act on the running normal level (its controller implements them): the
// tutorial controller reaches them through GameController::CoreGameplay.
class ILevelTutorialSteps {
public:
    virtual ~ILevelTutorialSteps() = default;

    // Opens the how-to-play book on its basic page.
    virtual void ShowBasicTutorial() = 0;
    // Gives the tutorial's free hints and points the hand at the hint button.
    virtual void ShowHintTutorial() = 0;
    virtual void ShowShuffleTutorial() = 0;
    virtual void ShowMagicBoosterTutorial() = 0;
    virtual void ShowMegaHintTutorial() = 0;
};
