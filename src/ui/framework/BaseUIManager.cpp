/*
 * Builds the game's views from templates under canvas layers, decides when input reaches them and
 * numbers the tab views. InitUIManager must run after Configure, because it turns the configured
 * canvases into the controllers that each build looks up, and only then requests the views. Input
 * is open while three independent flags agree, and a change to one of them is pushed to the
 * canvases. A transition block holds one flag down; Update counts it out, reopens input and tells
 * the views on show that their entry is complete.
 */
#include "ui/framework/BaseUIManager.h"

#include <stdexcept>

#include "foundation/LogUtils.h"
#include "foundation/ScreenUtils.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/InputField.h"
#include "ui/framework/CanvasController.h"
#include "ui/framework/SubView.h"
#include "ui/framework/TabScrollingController.h"
#include "ui/framework/TabTransition.h"
#include "ui/framework/UIState.h"
#include "ui/framework/UIView.h"

IUIManager* BaseUIManager::Instance() {
    return _baseInstance.Get();
}

BaseUIManager* BaseUIManager::Base() {
    return _baseInstance.Get();
}

BaseUIManager::BaseUIManager() = default;
BaseUIManager::~BaseUIManager() = default;

void BaseUIManager::Awake() {
    _baseInstance = this;
    TabTransition::ResetShared();
    // The callbacks below are kept outside this component and can outlive it, so they hold a Ref
    // and look the manager up on each call instead of capturing this.
    const engine::Ref<BaseUIManager> self(this);
    // A switch whose manager is gone logs its events again, as before any manager existed.
    LogUtils::SetTrackingLogSwitches(
        [self] {
            const BaseUIManager* manager = self.Get();
            return !manager || manager->LogButtonClickEvents;
        },
        [self] {
            const BaseUIManager* manager = self.Get();
            return !manager || manager->LogViewEvents;
        });
    // Once the manager is gone, the banner height falls back to 150 and the camera to null.
    ScreenUtils::SetUIManagerLink({[self] {
                                       const BaseUIManager* manager = self.Get();
                                       return manager ? manager->EditorBannerHeight() : 150.0f;
                                   },
                                   [self]() -> engine::Camera* {
                                       const BaseUIManager* manager = self.Get();
                                       return manager ? manager->MainCamera() : nullptr;
                                   }});
}

void BaseUIManager::OnDestroy() {
    // If another manager has registered since, the links belong to it; clearing them here would
    // cut off the live manager.
    if (_baseInstance.Get() != this) return;
    _baseInstance.Reset();
    LogUtils::SetTrackingLogSwitches({}, {});
    ScreenUtils::SetUIManagerLink({});
}

void BaseUIManager::Configure(const engine::TemplateProps& props) {
    // The nested object is read through its own props, so its unread keys have to be reported
    // here, separately from the manager's own.
    if (const engine::Json* setting = props.Raw("setting")) {
        const engine::TemplateProps settingProps = props.Nested(*setting, "setting");
        _uiManagerSetting.Read(settingProps);
        settingProps.ReportUnreadKeys();
    }
    props.Read("logButtonNames", LogButtonNames);
    props.Read("logButtonClickEvents", LogButtonClickEvents);
    props.Read("logViewEvents", LogViewEvents);
    props.ReadRef("mainCamera", _mainCamera);
    props.ReadRefs("canvases", _canvases);
    props.ReadRefs("canvasesToMatchWidthOrHeight", _canvasesToMatchWidthOrHeight);
}

engine::Camera* BaseUIManager::MainCamera() const {
    // The fallback is looked up on each call, so a configured camera that is destroyed later is
    // replaced by the scene's main one.
    if (engine::Camera* camera = _mainCamera.Get()) return camera;
    return engine::Camera::main();
}

// The input flags start false, so input stays closed until this runs. Scaling and touch state are
// settled before createViews, which needs the controller list to be filled: GetCanvasController
// throws on an empty one.
void BaseUIManager::InitUIManager() {
    _isEnableBack = true;
    _isEnableInteractAuto = true;
    _isEnableInteractAutoByScrollingController = true;
    _isEnableInteractManually = true;
    _isEnablePlayGameInteract = true;
    // Emptied first so that a second run does not append controllers and shift the ids.
    _canvasControllers.clear();
    for (const auto& canvasRef : _canvases) {
        CanvasController* controller = nullptr;
        if (engine::Canvas* canvas = canvasRef.Get()) {
            controller = canvas->GetComponent<CanvasController>();
            if (!controller) controller = canvas->AddComponent<CanvasController>();
            if (controller) controller->Init(sceneObject());
        }
        // Kept even when missing, so that canvas ids stay the indices of the canvas list.
        _canvasControllers.emplace_back(controller);
    }
    MatchCanvasesToScreen();
    autoCheckRayCasters();
    createViews();
}

void BaseUIManager::MatchCanvasesToScreen() {
    for (const auto& scaler : _canvasesToMatchWidthOrHeight) {
        if (engine::CanvasScaler* s = scaler.Get()) ScreenUtils::MatchWidthOrHeight(s);
    }
}

// ---- Canvases and building ----

CanvasController* BaseUIManager::GetCanvasController(int32_t canvasId) const {
    // The result can still be null for a valid id, when the listed canvas is missing or has been
    // destroyed; the build methods test for that and log it.
    if (_canvasControllers.empty()) throw GeneralException("Canvas array of UIManager is empty");
    if (canvasId < 0 || canvasId >= static_cast<int32_t>(_canvasControllers.size()))
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection. (Parameter 'index')");
    return _canvasControllers[static_cast<size_t>(canvasId)].Get();
}

void BaseUIManager::EnableRayCasters() {
    for (const auto& controller : _canvasControllers) {
        if (CanvasController* c = controller.Get()) c->EnableRayCaster();
    }
}

void BaseUIManager::DisableRayCasters() {
    for (const auto& controller : _canvasControllers) {
        if (CanvasController* c = controller.Get()) c->DisableRayCaster();
    }
}

void BaseUIManager::buildNow(const std::string& path, int32_t canvasId,
                             const std::vector<SubViewBase*>& subViews, bool isPopUp, ViewType type) {
    // Looked up before the load, so a bad canvas id throws without loading anything.
    CanvasController* canvas = GetCanvasController(canvasId);
    const std::shared_ptr<engine::Template> templ = engine::Resources::Load<engine::Template>(path);
    buildFromTemplate(templ.get(), path, canvas, subViews, isPopUp, type);
}

void BaseUIManager::buildLater(const std::string& path, int32_t canvasId,
                               const std::vector<SubViewBase*>& subViews, bool isPopUp, ViewType type) {
    // A bad id throws here, at the call and before the request is counted. Counted first, it would
    // leave a total that the finished builds could never reach.
    CanvasController* canvasController = GetCanvasController(canvasId);
    ++_totalViewCreating;
    // The build happens in a later frame, when the canvas or a sub view may have been destroyed,
    // so both are carried as Refs and checked again then.
    const engine::Ref<CanvasController> canvas(canvasController);
    const std::shared_ptr<engine::ResourceRequest> request =
        engine::Resources::LoadAsync<engine::Template>(path);
    std::vector<engine::Ref<SubViewBase>> subs(subViews.begin(), subViews.end());
    StartRoutine([this, request, path, canvas, subs = std::move(subs), isPopUp, type = std::move(type)] {
        if (!request->isDone()) return engine::Wait::NextFrame();
        // Counted before the build is tried, so a missing template, a lost canvas or a throwing
        // hook still moves the count towards the total.
        ++_viewCreated;
        const std::shared_ptr<engine::Template> templ = request->As<engine::Template>();
        std::vector<SubViewBase*> subViewsNow;
        for (const auto& sub : subs) {
            // Sub views destroyed during the load are dropped, and the view is built with the
            // rest.
            if (SubViewBase* s = sub.Get()) subViewsNow.push_back(s);
        }
        // A failing screen hook must not hold up the count: the game waits for the last build.
        try {
            if (CanvasController* c = canvas.Get()) {
                buildFromTemplate(templ.get(), path, c, subViewsNow, isPopUp, type);
            } else {
                UIManagerLogError("Canvas of \"" + path + "\" is gone");
            }
        } catch (const std::exception& e) {
            UIManagerLogError("Building \"" + path + "\" failed: " + e.what());
        }
        // A missing template is named by the path it was asked for.
        LogUtils::Log("[AsyncView] " + std::to_string(_viewCreated) + "/" +
                      std::to_string(_totalViewCreating) + " (" + (templ ? templ->name() : path) + ")");
        // A request made after all others finished raises the total again: from 3/3 it goes to
        // 3/4, and its end at 4/4 calls createViewAsyncDone once more.
        if (_viewCreated == _totalViewCreating) {
            LogUtils::Log("[AsyncView] Done");
            createViewAsyncDone();
        }
        return engine::Wait::Done();
    });
}

void BaseUIManager::buildFromTemplate(const engine::Template* templ, const std::string& path,
                                      CanvasController* canvas, const std::vector<SubViewBase*>& subViews,
                                      bool isPopUp, const ViewType& type) {
    // A null canvas is reported with the same text as a missing template.
    if (!templ || !canvas) {
        UIManagerLogError("Template \"" + path + "\" does not exist!");
        return;
    }
    engine::RectTransform* layer = isPopUp ? canvas->PopupViewLayer() : canvas->MainViewLayer();
    engine::SceneObject* object = engine::Scene::Instantiate(*templ, layer);
    // The lookup covers only components on the root of the copy, not those on its children.
    UIView* view = object ? type.find(object) : nullptr;
    if (!view) {
        UIManagerLogError("Template \"" + path + "\" does not contain \"" + type.name + "\" !");
        engine::Scene::Destroy(object);
        return;
    }
    setUpView(view, subViews);
}

void BaseUIManager::setUpView(UIView* view, const std::vector<SubViewBase*>& subViews) {
    // The tab id and the backdrop are in place before InitBaseUIView, and AwakeByUIManager comes
    // after it, so a view's own hook finds the view fully set up. The view is hidden only after
    // that hook has run.
    view->InitUIView();
    view->AddSubViews(subViews);
    if (view->CanApplySafeArea()) ScreenUtils::ApplySafeArea(view->GetTransformToApplySafeArea());
    if (view->IsTabView()) view->SetTabId(AddTab(view));
    if (view->IsPopUp()) view->CreateBlackImage();
    view->InitBaseUIView();
    view->AwakeByUIManager();
    view->sceneObject()->SetActive(false);
    disableDemo(view->sceneObject());
}

SubViewBase* BaseUIManager::createSubView(const std::string& path, int32_t canvasId) {
    CanvasController* canvas = GetCanvasController(canvasId);
    const std::shared_ptr<engine::Template> templ = engine::Resources::Load<engine::Template>(path);
    if (!templ || !canvas) {
        LogUtils::LogError("Template \"" + path + "\" does not exist!");
        return nullptr;
    }
    // The settings are read from the template rather than from a copy, because the layer must be
    // known before the copy is made under it. A template without the component is also turned down
    // here with nothing to remove.
    const engine::Json* settings = templ->FindRootComponent<SubViewBase>();
    if (!settings) {
        LogUtils::LogError("Template sub view \"" + path + "\" does not contain \"SubView\" !");
        return nullptr;
    }
    const auto setting = settings->find("setting");
    // A template with no "setting", or one that is not an object, goes to the ordinary sub view
    // layer.
    const bool safeArea =
        setting != settings->end() && setting->is_object() && setting->value("applySafeArea", false);
    engine::RectTransform* layer = safeArea ? canvas->SubViewSafeAreaLayer() : canvas->SubViewLayer();
    engine::SceneObject* object = engine::Scene::Instantiate(*templ, layer);
    SubViewBase* subView = object ? object->GetComponent<SubViewBase>() : nullptr;
    if (!subView) {
        LogUtils::LogError("Template sub view \"" + path + "\" does not contain \"SubView\" !");
        engine::Scene::Destroy(object);
        return nullptr;
    }
    subView->Init();
    subView->InitBaseUIView();
    subView->AwakeByUIManager();
    object->SetActive(false);
    disableDemo(object);
    return subView;
}

// Leaves the view inactive whatever state it came in. The demo's own active flag is tested, so a
// demo already switched off in the template gives no warning.
void BaseUIManager::disableDemo(engine::SceneObject* view) {
    view->SetActive(true);
    if (engine::SceneObject* demo = view->FindChild("[DEMO]"); demo && demo->activeSelf()) {
        demo->SetActive(false);
        LogUtils::LogWarning("Disabled demo: " + view->name());
    }
    view->SetActive(false);
}

float BaseUIManager::GetPercentOfViewsLoading() const {
    // Avoids dividing zero by zero before the first request. With 4 requested and 1 finished the
    // result is 0.25; failed builds count as finished.
    if (_totalViewCreating == 0) return 0;
    return static_cast<float>(_viewCreated) / static_cast<float>(_totalViewCreating);
}

// ---- Times and values ----

float BaseUIManager::DefaultTransitionTime() const {
    return _uiManagerSetting.CustomDefaultTransitionTime ? _uiManagerSetting.DefaultTransitionTime
                                                         : DEFAULT_TRANSITION_TIME;
}

float BaseUIManager::TabFadeTime() const {
    // Falls back in two steps: without a custom fade time, a custom default of 0.25 gives 0.25,
    // and with neither set the result is 0.3.
    return _uiManagerSetting.CustomTabFadeTime ? _uiManagerSetting.TabFadeTime : DefaultTransitionTime();
}

float BaseUIManager::DefaultPopUpBlackImageAlpha() const {
    return _uiManagerSetting.CustomPopUpBlackImageAlpha ? _uiManagerSetting.DefaultPopUpBlackImageAlpha
                                                        : DEFAULT_POPUP_BLACK_IMAGE_ALPHA;
}

// Static, so callers can ask for the time even when no manager is registered.
float BaseUIManager::TRYGET_DEFAULT_TRANSITION_TIME() {
    const BaseUIManager* manager = Base();
    return manager ? manager->DefaultTransitionTime() : DEFAULT_TRANSITION_TIME;
}

float BaseUIManager::TRYGET_DEFAULT_POPUP_BLACK_IMAGE_ALPHA() {
    const BaseUIManager* manager = Base();
    return manager ? manager->DefaultPopUpBlackImageAlpha() : DEFAULT_POPUP_BLACK_IMAGE_ALPHA;
}

// ---- Reports ----

void BaseUIManager::TrackScreenView(const UIView* view) {
    if (view) trackScreenView(std::string(view->TypeName()));
}

void BaseUIManager::UIManagerLogError(const std::string& text, const engine::Object* context, int32_t deep) {
    LogUtils::LogError("[UIManager] " + text, context, deep + 1);
}

// ---- Input gate ----

bool BaseUIManager::IsEnableInteract() const {
    // Each flag has its own owner: the transition block, EnableInteract and DisableInteract, and
    // the tab scrolling. One owner opening its flag therefore cannot reopen input that another
    // still holds closed.
    return _isEnableInteractAuto && _isEnableInteractManually && _isEnableInteractAutoByScrollingController;
}

void BaseUIManager::EnableInteract() {
    // During a transition this only records the wish; touches come back when the block ends.
    _isEnableInteractManually = true;
    autoCheckRayCasters();
}

void BaseUIManager::DisableInteract() {
    _isEnableInteractManually = false;
    autoCheckRayCasters();
}

void BaseUIManager::SetInteractByScrollingController(bool enable) {
    _isEnableInteractAutoByScrollingController = enable;
    autoCheckRayCasters();
}

void BaseUIManager::autoCheckRayCasters() {
    if (IsEnableInteract()) {
        EnableRayCasters();
    } else {
        DisableRayCasters();
    }
}

bool BaseUIManager::IsEnablePlayInteract() const {
    // Stricter than the general gate: the play view must also be on, its own switch set, and
    // nothing above it on the stack. A pop-up over it closes play input although _isPlayViewOn
    // stays true.
    if (!IsEnableInteract() || !_isPlayViewOn || !_isEnablePlayGameInteract) return false;
    const UIView* play = _playUi.Get();
    // Without the null test, a missing play view and an empty stack would compare equal and open
    // play input.
    return play && TopView() == play;
}

void BaseUIManager::AutoStartOverlayLayer(float time) {
    // A running block is never shortened: with 0.2 seconds left, a request for 0.5 sets 0.5, while
    // one for 0.1 leaves 0.2. A time of 0 still closes input, until an Update takes the countdown
    // below zero.
    if (time > _overlayTime) _overlayTime = time;
    _isCountingOverlay = true;
    _isEnableInteractAuto = false;
    autoCheckRayCasters();
}

void BaseUIManager::Update() {
    if (_isCountingOverlay) {
        // Unscaled time lets the block run out even when the game's time scale is 0.
        _overlayTime -= engine::Time::unscaledDeltaTime();
        if (_overlayTime < 0) endOverlay();
    }
    // While a text field is being edited, Escape cancels the edit instead (the field takes the key
    // when it updates first).
    if (_isEnableBack && engine::Input::BackKeyDown() && !engine::InputField::focused()) {
        // The key goes to the registered manager, which need not be this one. As the countdown ran
        // first, a press in the frame the block ends already finds that flag open.
        if (BaseUIManager* manager = Base()) manager->OnBackHandle();
    }
}

void BaseUIManager::endOverlay() {
    // The block is fully cleared before the hooks below run, so a hook that starts a new
    // transition keeps its block instead of having it wiped here.
    _overlayTime = 0;
    _isCountingOverlay = false;
    _isEnableInteractAuto = true;
    autoCheckRayCasters();
    if (TabScrollingController* tabs = _tabScrollingController.Get()) tabs->EndTransitionTime();
    // With a group on top, its views get the call and the main view beneath does not; otherwise
    // the topmost main state's view gets it.
    if (const PopUpsState* group = openGroup()) {
        for (UIView* view : group->GenerateListOfUIs()) view->OnEnterOrResumeComplete();
    } else if (UIState* main = openMain()) {
        if (UIView* view = main->GetUi()) view->OnEnterOrResumeComplete();
    }
}

void BaseUIManager::OnBackHandle() {
    UIView* current = _currentUI.Get();
    // The full gate is asked, so the back key is ignored while a transition runs, even for a view
    // that allows it.
    if (current && IsEnableInteract() && current->CanBack()) current->OnBackHandle();
}

void BaseUIManager::SetPlayUi(UIView* view) {
    _playUi = view;
}

// ---- Tabs ----

int32_t BaseUIManager::AddTab(UIView* view) {
    if (!_tabScrollingController) _tabScrollingController = AddComponent<TabScrollingController>();
    _tabViews.emplace_back(view);
    // The id is the view's position in the list, the first being 0, so entries must keep their
    // order and place for ids already handed out to stay right.
    return static_cast<int32_t>(_tabViews.size()) - 1;
}

bool BaseUIManager::IsLastTabId(int32_t tabId) const {
    // The empty test matters for -1, the id of a view that is not a tab: with no tabs, size minus
    // one is also -1 and would match.
    return !_tabViews.empty() && tabId == static_cast<int32_t>(_tabViews.size()) - 1;
}

UIView* BaseUIManager::CenterTabView() const {
    // An id of -1 means the current view is not a tab, so there is no centre.
    if (_lastTabId < 0 || _lastTabId >= static_cast<int32_t>(_tabViews.size())) return nullptr;
    return _tabViews[static_cast<size_t>(_lastTabId)].Get();
}

UIView* BaseUIManager::LeftTabView() const {
    // Asking for the centre first rejects an id of -1. At id 0 there is nothing to the left.
    if (!CenterTabView() || _lastTabId - 1 < 0) return nullptr;
    return _tabViews[static_cast<size_t>(_lastTabId - 1)].Get();
}

UIView* BaseUIManager::RightTabView() const {
    // The centre test is needed here too: an id of -1 plus one is 0, which would wrongly give the
    // first tab. With three tabs, id 2 has no right neighbour.
    if (!CenterTabView() || _lastTabId + 1 >= static_cast<int32_t>(_tabViews.size())) return nullptr;
    return _tabViews[static_cast<size_t>(_lastTabId + 1)].Get();
}
