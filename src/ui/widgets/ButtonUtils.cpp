/*
 * Attaches click actions to buttons and reports each tracked click under a name built from the
 * screen and the button. The public binders differ only in how they find the screen part; all end
 * in `setListener`, which replaces the old listeners and adds one handler that runs the action
 * before tracking. The remaining helpers change a button and return it for chaining.
 */
#include "ui/widgets/ButtonUtils.h"

#include "foundation/LogUtils.h"
#include "platform/ui/Image.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/UIView.h"

std::string ButtonUtils::withoutView(std::string_view className) {
    std::string name(className);
    // The search resumes where the text was cut, so "PlayViewView" becomes "Play", but a "View"
    // formed across the cut stays: "ViViewew" ends as "View".
    for (size_t at = name.find("View"); at != std::string::npos; at = name.find("View", at))
        name.erase(at, 4);
    return name;
}

engine::Button* ButtonUtils::SetListener(engine::Button* button, std::function<void()> action,
                                         const UIView* view, std::string_view btnName) {
    std::string screen;
    if (view) {
        screen = "_" + withoutView(view->TypeName());
    } else {
        LogUtils::LogError("View Null");
    }
    return setListener(button, std::move(action), "btn" + screen + "_" + std::string(btnName));
}

engine::Button* ButtonUtils::SetListenerViewName(engine::Button* button, std::function<void()> action,
                                                 StringUtils::NullableText viewName,
                                                 std::string_view btnName) {
    if (StringUtils::IsNullOrEmpty(viewName)) LogUtils::LogError("View Name Null or Empty");
    const std::string screen = viewName.value ? "_" + withoutView(*viewName.value) : std::string();
    return setListener(button, std::move(action), "btn" + screen + "_" + std::string(btnName));
}

engine::Button* ButtonUtils::SetCheatListener(engine::Button* button, std::function<void()> action) {
    // The missing name is what tells `setListener` to leave tracking out.
    return setListener(button, std::move(action), std::nullopt);
}

engine::Button* ButtonUtils::setListener(engine::Button* button, std::function<void()> action,
                                         std::optional<std::string> trackingName) {
    if (!button)
        throw LogUtils::CallerNullException("Button", "SetListener", "btnName: " + trackingName.value_or(""));
    // Clearing first lets a screen bind the same button again without the action running twice per
    // click.
    button->onClick().Clear();
    if (!trackingName) {
        // With an empty action the button ends up with no listener, whereas a tracked button still
        // reports its clicks.
        if (action) button->onClick().Subscribe(std::move(action));
        return button;
    }
    const BaseUIManager* manager = BaseUIManager::Base();
    if (manager && manager->LogButtonNames) LogUtils::Log(*trackingName);
    // The name is moved into the handler, so it must be logged before this point.
    button->onClick().Subscribe([action = std::move(action), name = std::move(*trackingName)] {
        if (action) action();
        // Looked up at each click: the manager may come and go while the button lives.
        if (BaseUIManager* clickManager = BaseUIManager::Base()) clickManager->TrackButton(name);
    });
    return button;
}

engine::Button* ButtonUtils::SetInteractable(engine::Button* button, bool interactable) {
    if (!button) throw LogUtils::CallerNullException("Button", "SetInteractable");
    button->SetInteractable(interactable);
    return button;
}

engine::Button* ButtonUtils::SetSelfTargetGraphic(engine::Button* button) {
    if (!button) throw LogUtils::CallerNullException("Button", "SetSelfTargetGraphic");
    button->SetTargetGraphic(button->GetComponent<engine::Image>());
    return button;
}
