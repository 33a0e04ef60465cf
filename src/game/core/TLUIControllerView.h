#pragma once

#include <initializer_list>

#include "foundation/AutoCreateSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/framework/BasePlayView.h"
#include "ui/framework/MainView.h"
#include "ui/framework/PopUpView.h"
#include "ui/framework/SubView.h"
#include "ui/widgets/ButtonUtils.h"

// A game screen split in two: the view (a component of the screen's template, built once by the UI
// manager) and the controller (a one-instance component made on demand under "---Game---" that holds
// the screen's logic). Each side reaches the other without wiring: the first access from either side
// looks the other up (the view class's Instance, or the controller singleton, which is made on first
// use) and fills both links, so later accesses look nothing up. A link to a destroyed object counts as
// empty. TController and TView are the two concrete classes:
//
//     class HomeController : public TLMainUIController<HomeController, HomeView> { ... };
//     class HomeView : public TLMainUIView<HomeController, HomeView> { ... };
//
// A controller's View needs the view to be built already (the game opens screens only after every view
// is); before that it is null.
template <class TController, class TView, template <class> class ViewBase>
class TLUIView;

// One button of a view and the controller operation its click calls.
template <class TController>
struct ControllerButton {
    engine::Ref<engine::Button>& button;
    void (TController::*action)();
    const char* name;  // the click-tracking name
};

// Binds each present button, click-tracked on `view`, to its operation on the controller that
// `controller()` gives at the click (nothing happens while it gives none).
template <class TController, class Lookup>
void BindButtons(const UIView* view, std::initializer_list<ControllerButton<TController>> buttons,
                 Lookup controller) {
    for (const ControllerButton<TController>& entry : buttons) {
        if (!entry.button) continue;
        const auto action = entry.action;
        ButtonUtils::SetListener(
            entry.button.Get(),
            [controller, action] {
                if (TController* found = controller()) (found->*action)();
            },
            view, entry.name);
    }
}

// The same for a view without a controller of its own, whose buttons call a one-instance controller
// (made on first use) that several views share, as the offer pop-ups share OffersController.
template <class TController>
void BindToController(const UIView* view, std::initializer_list<ControllerButton<TController>> buttons) {
    BindButtons(view, buttons, [] { return TController::Instance(); });
}

template <class TController, class TView, template <class> class ViewBase>
class TLUIController : public GameTransformSingleton<TController> {
public:
    TView* View() {
        if (!_view) {
            _view = static_cast<TView*>(ViewBase<TView>::Instance());
            if (_view) linkOf(_view.Get())._controller = static_cast<TController*>(this);
        }
        return _view.Get();
    }
    // Stores the link on this side only.
    void SetView(TView* view) { _view = view; }

protected:
    engine::Ref<TView> _view;

private:
    friend class TLUIView<TController, TView, ViewBase>;
    static TLUIView<TController, TView, ViewBase>& linkOf(TView* view) { return *view; }
};

template <class TController, class TView, template <class> class ViewBase>
class TLUIView : public ViewBase<TView> {
public:
    TController* Controller() {
        if (!_controller) {
            _controller = TController::Instance();
            if (_controller) linkOf(_controller.Get())._view = static_cast<TView*>(this);
        }
        return _controller.Get();
    }
    // Stores the link on this side only.
    void SetController(TController* controller) { _controller = controller; }

protected:
    using ControllerButton = ::ControllerButton<TController>;
    // Binds each present button with click tracking to its operation on the controller, looked up at
    // the click (nothing happens while there is none).
    void BindToController(std::initializer_list<ControllerButton> buttons) {
        BindButtons(this, buttons, [this] { return Controller(); });
    }

    engine::Ref<TController> _controller;

private:
    friend class TLUIController<TController, TView, ViewBase>;
    static TLUIController<TController, TView, ViewBase>& linkOf(TController* controller) {
        return *controller;
    }
};

// Full screens.
template <class TController, class TView>
using TLMainUIController = TLUIController<TController, TView, MainView>;
template <class TController, class TView>
using TLMainUIView = TLUIView<TController, TView, MainView>;

// Pop-ups.
template <class TController, class TView>
using TLPopUpUIController = TLUIController<TController, TView, PopUpView>;
template <class TController, class TView>
using TLPopUpUIView = TLUIView<TController, TView, PopUpView>;

// Shared parts of screens (the coin bar).
template <class TController, class TView>
using TLSubUIController = TLUIController<TController, TView, SubView>;
template <class TController, class TView>
using TLSubUIView = TLUIView<TController, TView, SubView>;

// The play screen; its view is found as the main view it is.
template <class TController, class TView>
using TLBasePlayController = TLUIController<TController, TView, BasePlayView>;
template <class TController, class TView>
using TLBasePlayView = TLUIView<TController, TView, BasePlayView>;
