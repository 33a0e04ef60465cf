#pragma once

#include <memory>
#include <vector>

namespace engine {
class Camera;
}

class UIState;
class UIView;

// The UI manager as the rest of the game sees it (BaseUIManager::Instance()). Every stack operation
// takes the view it shows (the view's own class does not matter) and returns nothing; the view
// wrappers of MainView<T> and PopUpView<T> call them and report the screen view.
class IUIManager {
public:
    virtual ~IUIManager() = default;

    // The stack; its last state is the top.
    virtual const std::vector<std::unique_ptr<UIState>>& UiStates() const = 0;
    // The UI camera: the one the manager was given, else the scene's main camera (null without one).
    virtual engine::Camera* MainCamera() const = 0;
    // Start-up: input flags on, canvases prepared, every view requested (createViews).
    virtual void InitUIManager() = 0;
    // No transition runs, no manual block is on and no tab swipe is in progress.
    virtual bool IsEnableInteract() const = 0;
    // Switch the manual block of all UI input off and on.
    virtual void EnableInteract() = 0;
    virtual void DisableInteract() = 0;
    // Allow and pause the play screen's game input only (buttons keep working).
    virtual void EnablePlayGameInteract() = 0;
    virtual void DisablePlayGameInteract() = 0;
    // UI input is open, the play screen is on top and entered, and gameplay input is allowed.
    virtual bool IsEnablePlayInteract() const = 0;
    // Covers everything with a new main state. Throws "cannot be a pop up" for a pop-up.
    virtual void PushMain(UIView* view) = 0;
    // Opens a new pop-up group over the top state. Throws "cannot be a main" for a main view.
    virtual void PushPopUp(UIView* popUp) = 0;
    // Adds the pop-up to the open group (or opens one) without touching any other view.
    virtual void PushPopUpWithoutSuspendPopUps(UIView* popUp) = 0;
    // Closes the top view.
    virtual void PopUI() = 0;
    // Closes every pop-up group above the open main state.
    virtual void PopAllPopUps() = 0;
    // Closes every open pop-up group and shows the view (a main view or a pop-up).
    virtual void ReplaceAllPopUps(UIView* view) = 0;
    // Empties the stack and shows the main view as its only state.
    virtual void SwitchUI(UIView* view) = 0;
    // Replaces the top view by the view (a main view or a pop-up).
    virtual void ReplaceUI(UIView* view) = 0;
};
