#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"

class UIView;
class MainState;
class PopUpsState;

// One entry of the UI manager's stack: a main view (a full screen), or a group of pop-ups shown
// together over what lies beneath. Main thread only.
class UIState {
public:
    static constexpr std::string_view kTypeName = "UIState";

    virtual ~UIState() = default;
    virtual bool IsPopUps() const = 0;
    // The state's visible top view: the main view, or the group's last pop-up.
    virtual UIView* GetUi() const = 0;
    // Throw "Not main state" / "Not pop ups state" when the state is of the other kind.
    virtual MainState& CastToMainState() = 0;
    virtual PopUpsState& CastToPopUpState() = 0;
    // The view hooks with the operation's total transition time T (seconds).
    virtual void OnSuspend(float totalTime) = 0;
    virtual void OnResume(float totalTime) = 0;
    virtual void OnExit(float totalTime) = 0;
    // The state's views, top first.
    virtual std::vector<UIView*> GenerateListOfUIs() const = 0;
    // The largest CalculateTransitionTime of the state's views for `leaving` (0 for an empty group).
    virtual float CalculateTransitionTime(const std::vector<UIView*>& leaving) const = 0;
};

class MainState final : public UIState {
public:
    // Throws "cannot be a pop up" for a pop-up.
    static std::unique_ptr<MainState> FromMainUi(UIView* view);

    bool IsPopUps() const override { return false; }
    UIView* GetUi() const override;
    MainState& CastToMainState() override { return *this; }
    PopUpsState& CastToPopUpState() override;
    void OnSuspend(float totalTime) override;
    void OnResume(float totalTime) override;
    void OnExit(float totalTime) override;
    std::vector<UIView*> GenerateListOfUIs() const override;
    float CalculateTransitionTime(const std::vector<UIView*>& leaving) const override;

private:
    explicit MainState(UIView* view);

    engine::Ref<UIView> _mainUi;
};

// Pop-ups in the order added; the last one is the group's top. A group is made with one member and is
// never empty while it is on the stack, except between the steps of one stack operation.
class PopUpsState final : public UIState {
public:
    // Throws "cannot be a main" for a main view.
    static std::unique_ptr<PopUpsState> FromPopUpUi(UIView* view);

    bool IsPopUps() const override { return true; }
    // Throws the list utilities' "Peek" error for an empty group.
    UIView* GetUi() const override;
    MainState& CastToMainState() override;
    PopUpsState& CastToPopUpState() override { return *this; }
    // Suspends and exits go from the top pop-up down, resumes from the bottom up.
    void OnSuspend(float totalTime) override;
    void OnResume(float totalTime) override;
    void OnExit(float totalTime) override;
    std::vector<UIView*> GenerateListOfUIs() const override;
    float CalculateTransitionTime(const std::vector<UIView*>& leaving) const override;

    // Appends a pop-up; a main view throws "cannot be a main" and nothing is appended.
    void PushPopUp(UIView* view);
    // Removes and returns the last pop-up (the list utilities' "Pop" error when empty).
    UIView* PopPopUp();
    bool ContainsPopUp(const UIView* view) const;
    bool StillHasPopUp() const { return !_popUpUis.empty(); }
    bool HasMoreThan1PopUp() const { return _popUpUis.size() > 1; }
    bool Has1PopUp() const { return _popUpUis.size() == 1; }
    int Count() const { return static_cast<int>(_popUpUis.size()); }

private:
    PopUpsState() = default;

    std::vector<engine::Ref<UIView>> _popUpUis;
};
