#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/StringUtils.h"
#include "platform/ui/Button.h"

class UIView;

// Binds every button of the game: a click runs its action and then reports a click-tracking name to the
// UI manager (BaseUIManager::TrackButton), which turns it into an analytics event. The name is "btn" +
// "_" + the screen's class name with every "View" removed (exact case) + "_" + the button name, so
// PlayView and "block" give "btn_Play_block". Binding replaces every listener added before. With the
// UI manager's LogButtonNames on, each tracking name is logged when it is bound.
//
// Every operation returns the button. A null button raises LogUtils' caller-null exception, e.g.
// "Calling Button.SetListener(btnName: btn_Shop_close) but Button is null.".
class ButtonUtils {
public:
    // The view's run-time class names the screen; a null view logs "View Null" as an error and binds
    // "btn_" + button name.
    static engine::Button* SetListener(engine::Button* button, std::function<void()> action,
                                       const UIView* view, std::string_view btnName);
    // A null or empty view name logs "View Name Null or Empty" as an error; the screen part is left out
    // only for a null one (an empty one gives "btn__" + button name).
    static engine::Button* SetListenerViewName(engine::Button* button, std::function<void()> action,
                                               StringUtils::NullableText viewName, std::string_view btnName);
    template <class TView>
    static engine::Button* SetListenerTView(engine::Button* button, std::function<void()> action,
                                            std::string_view btnName) {
        return setListener(button, std::move(action),
                           "btn_" + withoutView(TView::kTypeName) + "_" + std::string(btnName));
    }
    // The action alone: no tracking, nothing logged.
    static engine::Button* SetCheatListener(engine::Button* button, std::function<void()> action);
    static engine::Button* SetInteractable(engine::Button* button, bool interactable);
    // The button's target graphic becomes the image on its own object.
    static engine::Button* SetSelfTargetGraphic(engine::Button* button);

private:
    // The class name with every "View" removed.
    static std::string withoutView(std::string_view className);
    static engine::Button* setListener(engine::Button* button, std::function<void()> action,
                                       std::optional<std::string> trackingName);
};
