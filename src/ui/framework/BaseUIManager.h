#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UIManagerSetting.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class Template;
}  // namespace engine

class CanvasController;
class PopUpsState;
class SubViewBase;
class TabScrollingController;
class UIState;
class UIView;

// The one scene component that owns the game's screens (the game derives UIManager from it and fills
// the four abstract hooks). It builds every view once from its template under one of its canvases,
// keeps the stack of UI states and runs its operations, blocks input while transitions run, hands the
// back key to the current view and keeps the row of tab views.
//
// Stack operations: within one operation every hook gets the same total transition time T, in the
// order all exits, all suspends, all resumes, then the enter. Each operation checks the kind of view
// it is given before it changes anything, so misuse throws ("cannot be a pop up", "cannot be a main")
// with the stack untouched; a null view throws the caller-null text.
//
// Template settings (the manager's own object): "setting" (UIManagerSetting), "logButtonNames",
// "logButtonClickEvents", "logViewEvents", "mainCamera": "@Camera", "canvases": ["@Main", "@Back"]
// (a canvas id is an index into this list), "canvasesToMatchWidthOrHeight": ["@Main"]. Main thread only.
class BaseUIManager : public engine::Component, public IUIManager {
    ENGINE_TYPE_NAME(BaseUIManager)

public:
    enum class PopResult { NOT_POPED = 0, POPED_POPUP = 1, POPED_MAIN = 2 };

    static constexpr float DEFAULT_TRANSITION_TIME = 0.3f;
    static constexpr float DEFAULT_POPUP_BLACK_IMAGE_ALPHA = 0.6f;

    ~BaseUIManager() override;

    // The registered manager (the last one whose Awake ran and that still exists); null before.
    static IUIManager* Instance();
    static BaseUIManager* Base();

    // ---- IUIManager ----
    const std::vector<std::unique_ptr<UIState>>& UiStates() const override { return _uiStates; }
    engine::Camera* MainCamera() const override;
    void InitUIManager() override;
    bool IsEnableInteract() const override;
    void EnableInteract() override;
    void DisableInteract() override;
    void EnablePlayGameInteract() override { _isEnablePlayGameInteract = true; }
    void DisablePlayGameInteract() override { _isEnablePlayGameInteract = false; }
    // The play screen's own game-input switch (one of the conditions of IsEnablePlayInteract).
    bool IsEnablePlayGameInteractFlag() const { return _isEnablePlayGameInteract; }
    bool IsEnablePlayInteract() const override;
    void PushMain(UIView* view) override;
    void PushPopUp(UIView* popUp) override;
    void PushPopUpWithoutSuspendPopUps(UIView* popUp) override;
    void PopUI() override;
    void PopAllPopUps() override;
    // Throws the list utilities' "Peek" error on an empty stack.
    void ReplaceAllPopUps(UIView* view) override;
    void SwitchUI(UIView* view) override;
    void ReplaceUI(UIView* view) override;

    // ---- Canvases and building ----
    // Throws "Canvas array of UIManager is empty" when there is no canvas, std::out_of_range for an id
    // outside the list.
    CanvasController* GetCanvasController(int32_t canvasId) const;
    // The canvases listed to match the screen scale with it by the shape of the screen (width on
    // screens longer than 16:9, else height); run at start and whenever the screen changes shape.
    void MatchCanvasesToScreen();
    // Every canvas's touches on or off, in canvas order.
    void EnableRayCasters();
    void DisableRayCasters();

    // Build a main view (on canvas 0 unless given) or a pop-up now, from the template at `path`, with
    // the sub views shown together with it. A missing template, or one without a TView on its root, is
    // logged ("[UIManager] Template \"path\" does not exist!" / "... does not contain \"TView\" !") and
    // builds nothing (a copy without the view is removed again).
    template <class TView>
    void createMainView(const std::string& path, const std::vector<SubViewBase*>& subViews = {}) {
        createMainView<TView>(path, 0, subViews);
    }
    template <class TView>
    void createMainView(const std::string& path, int32_t canvasId,
                        const std::vector<SubViewBase*>& subViews) {
        buildNow(path, canvasId, subViews, false, finder<TView>());
    }
    template <class TView>
    void createPopUpView(const std::string& path, int32_t canvasId) {
        buildNow(path, canvasId, {}, true, finder<TView>());
    }
    // The same over later frames: the request is counted at once, the template loaded in the
    // background and the view built in the frame step after its load finished. Each finished request
    // (a missing template included) logs "[AsyncView] built/requested (name)"; when every request has
    // finished, "[AsyncView] Done" and createViewAsyncDone.
    template <class TView>
    void createMainViewAsync(const std::string& path, const std::vector<SubViewBase*>& subViews = {}) {
        createMainViewAsync<TView>(path, 0, subViews);
    }
    template <class TView>
    void createMainViewAsync(const std::string& path, int32_t canvasId,
                             const std::vector<SubViewBase*>& subViews) {
        buildLater(path, canvasId, subViews, false, finder<TView>());
    }
    template <class TView>
    void createPopUpViewAsync(const std::string& path, int32_t canvasId) {
        buildLater(path, canvasId, {}, true, finder<TView>());
    }
    // Builds a shared sub view now, inactive, on the canvas's sub view layer (its safe-area layer when
    // the template's setting asks for it). Null, with an error line, when the template is missing or
    // has no SubView on its root.
    SubViewBase* createSubView(const std::string& path, int32_t canvasId);
    // Finished asynchronous builds over requested ones (0..1); 0 while nothing was requested.
    float GetPercentOfViewsLoading() const;

    // ---- Times and values ----
    // Seconds; 0.3 unless the setting gives its own.
    float DefaultTransitionTime() const;
    // The tab views' fade time: the setting's when it has one, else DefaultTransitionTime.
    float TabFadeTime() const;
    // 0.6 unless the setting gives its own.
    float DefaultPopUpBlackImageAlpha() const;
    // The same read from the registered manager; the defaults when there is none.
    static float TRYGET_DEFAULT_TRANSITION_TIME();
    static float TRYGET_DEFAULT_POPUP_BLACK_IMAGE_ALPHA();
    float EditorBannerHeight() const { return _uiManagerSetting.EditorBannerHeight; }
    const UIManagerSetting& Setting() const { return _uiManagerSetting; }

    // ---- Reports ----
    // trackScreenView with the view's class name.
    void TrackScreenView(const UIView* view);
    // Records a click by its tracking name (the button utilities call it after every tracked click).
    virtual void TrackButton(const std::string& buttonName) = 0;
    // Writes the error line "[UIManager] " + text, with the object as context (may be null).
    static void UIManagerLogError(const std::string& text, const engine::Object* context = nullptr,
                                  int32_t deep = 0);

    // ---- Input gate ----
    void SetInteractByScrollingController(bool enable);
    // Starts the transition block, or extends the running one to at least `time` seconds.
    void AutoStartOverlayLayer(float time);
    void PlayViewOn() { _isPlayViewOn = true; }
    void PlayViewOff() { _isPlayViewOn = false; }
    void EnableBackButton() { _isEnableBack = true; }
    void DisableBackButton() { _isEnableBack = false; }
    // Whether the back key reaches the current view (when input is open).
    bool IsEnableBackButton() const { return _isEnableBack; }
    // Runs the current view's back handler when input is open and the view allows the back key.
    void OnBackHandle();
    // Seconds left of the transition block (0 when idle).
    float OverlayTime() const { return _overlayTime; }

    // ---- Tabs ----
    // Appends a tab view and returns its tab id; the first call adds the tab swipe controller.
    int32_t AddTab(UIView* view);
    bool IsLastTabId(int32_t tabId) const;
    // The tab id of the view the last operation made current, and of the view an operation brings in
    // (-1 for a view that is not a tab and for none).
    int32_t LastTabId() const { return _lastTabId; }
    int32_t IncomingTabId() const { return _incomingTabId; }
    // The tab view at the last tab id and its neighbours; null when there is none (the neighbours of a
    // view that is not a tab are none).
    UIView* CenterTabView() const;
    UIView* LeftTabView() const;
    UIView* RightTabView() const;
    const std::vector<engine::Ref<UIView>>& TabViews() const { return _tabViews; }
    TabScrollingController* TabScrolling() const { return _tabScrollingController.Get(); }

    // The play screen (set when it is built) and the view the last stack operation made current.
    UIView* PlayUi() const { return _playUi.Get(); }
    void SetPlayUi(UIView* view);
    UIView* CurrentUI() const { return _currentUI.Get(); }
    // The view of the top state; null on an empty stack.
    UIView* TopView() const;

    void Configure(const engine::TemplateProps& props) override;

    // Read by the button utilities: log each click-tracking name when a button is bound.
    bool LogButtonNames = false;
    // Filters of the analytics trace log for "select_content" and "screen_view".
    bool LogButtonClickEvents = false;
    bool LogViewEvents = false;

protected:
    // Out of line, so that a subclass needs no complete UIState.
    BaseUIManager();

    // Requests every view of the game.
    virtual void createViews() = 0;
    // Runs once the last requested asynchronous view is built.
    virtual void createViewAsyncDone() = 0;
    // Records a screen view.
    virtual void trackScreenView(const std::string& viewName) = 0;

    void Awake() override;
    // The per-frame step: the transition block's countdown, then the back key.
    void Update() override;
    void OnDestroy() override;

private:
    // The class a build asks for: its name (for the error line) and how to find it on a built copy.
    struct ViewType {
        std::string name;
        std::function<UIView*(engine::SceneObject*)> find;
    };
    template <class TView>
    static ViewType finder() {
        return {std::string(TView::kTypeName),
                [](engine::SceneObject* object) -> UIView* { return object->GetComponent<TView>(); }};
    }

    void buildNow(const std::string& path, int32_t canvasId, const std::vector<SubViewBase*>& subViews,
                  bool isPopUp, ViewType type);
    void buildLater(const std::string& path, int32_t canvasId, const std::vector<SubViewBase*>& subViews,
                    bool isPopUp, ViewType type);
    void buildFromTemplate(const engine::Template* templ, const std::string& path, CanvasController* canvas,
                           const std::vector<SubViewBase*>& subViews, bool isPopUp, const ViewType& type);
    // Steps of building that follow the copy of a view's template: registers the view as its class's
    // instance, attaches the sub views, applies the safe area, gives a tab view its tab id, makes a
    // pop-up's backdrop, builds the transitions, runs AwakeByUIManager, hides the view and turns off an
    // active "[DEMO]" child.
    void setUpView(UIView* view, const std::vector<SubViewBase*>& subViews);
    static void disableDemo(engine::SceneObject* view);

    // The stack's terms: the topmost main state, and the top state when it is a group.
    UIState* openMain() const;
    PopUpsState* openGroup() const;
    std::unique_ptr<UIState> popState();
    void tabReset();
    void setIncoming(const UIView* view);
    void finish(UIView* view);
    void autoCheckRayCasters();
    void endOverlay();

    UIManagerSetting _uiManagerSetting;
    engine::Ref<engine::Camera> _mainCamera;
    std::vector<engine::Ref<engine::Canvas>> _canvases;
    std::vector<engine::Ref<engine::CanvasScaler>> _canvasesToMatchWidthOrHeight;
    std::vector<engine::Ref<CanvasController>> _canvasControllers;

    int32_t _incomingTabId = -1;
    int32_t _lastTabId = -1;
    std::vector<engine::Ref<UIView>> _tabViews;
    engine::Ref<TabScrollingController> _tabScrollingController;

    bool _isEnableInteractAuto = false;
    bool _isEnableInteractAutoByScrollingController = false;
    bool _isEnableInteractManually = false;
    bool _isEnablePlayGameInteract = false;
    bool _isEnableBack = false;
    bool _isPlayViewOn = false;

    engine::Ref<UIView> _playUi;
    std::vector<std::unique_ptr<UIState>> _uiStates;
    engine::Ref<UIView> _currentUI;

    float _overlayTime = 0;  // seconds left of the transition block
    bool _isCountingOverlay = false;

    int32_t _totalViewCreating = 0;
    int32_t _viewCreated = 0;

    static inline engine::Ref<BaseUIManager> _baseInstance;
};
