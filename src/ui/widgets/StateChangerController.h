#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class StateChangerController;

enum class StateChangerType { Image = 0, Active = 1, OtherState = 2 };

// One visual that a StateChangerController switches on or off; only the fields of its type are used.
// A missing target is skipped.
struct StateChanger {
    StateChangerType _type = StateChangerType::Image;
    engine::Ref<engine::Image> _image;
    std::shared_ptr<engine::Sprite> _on;
    std::shared_ptr<engine::Sprite> _off;
    engine::Ref<engine::SceneObject> _sceneObject;
    bool _reverse = false;  // Active: on hides the object
    engine::Ref<StateChangerController> _other;
    bool _stateReverse = false;  // OtherState: on switches the other controller off

    // Image: `_image` shows `_on`; Active: the object shown (hidden with `_reverse`); OtherState: the
    // other controller switched on (off with `_stateReverse`), passing `path` on.
    void SwitchOn(std::vector<StateChangerController*>* path);
    void SwitchOff(std::vector<StateChangerController*>* path);
};

// Switches a set of visuals on or off with one call. Changers of type OtherState reach further
// controllers; `path` holds the controllers the current switch is passing through, so a chain that
// comes back to any of them (A to B to A, or A to B to C to B) stops there, while a controller reached
// twice along two separate branches switches both times. A call that starts a switch passes no path.
//
// Template settings: "stateChangers": [ { "type": "Image" | "Active" | "OtherState", "image": "@ref",
// "on": sprite, "off": sprite, "sceneObject": "@ref", "reverse": bool, "other": "@ref",
// "stateReverse": bool } ].
class StateChangerController : public engine::Component {
    ENGINE_TYPE_NAME(StateChangerController)

public:
    std::vector<StateChanger> _stateChangers;

    void Switch(bool isSwitchOn, std::vector<StateChangerController*>* path = nullptr);
    void SwitchOn(std::vector<StateChangerController*>* path = nullptr);
    void SwitchOff(std::vector<StateChangerController*>* path = nullptr);

    void Configure(const engine::TemplateProps& props) override;

private:
    void switchAll(bool on, std::vector<StateChangerController*>* path);
};
