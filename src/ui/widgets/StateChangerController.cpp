/*
 * Applies an on or off state to a list of visuals, in list order, and carries it through links to
 * other controllers. The public calls all end in switchAll, which runs each changer; a changer of
 * type OtherState calls back into another controller's Switch with the same path. That shared path
 * is a stack of the controllers now being switched, and it is what ends the recursion when links
 * form a loop.
 */
#include "ui/widgets/StateChangerController.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/TemplateReading.h"
#include "ui/widgets/TemplateRecords.h"

ENGINE_REGISTER_COMPONENT(StateChangerController);

void StateChanger::SwitchOn(std::vector<StateChangerController*>* path) {
    switch (_type) {
        case StateChangerType::Image:
            if (_image) _image->SetSprite(_on);
            break;
        case StateChangerType::Active:
            // With `_reverse` set, on passes false here and off passes true in SwitchOff.
            if (_sceneObject) _sceneObject->SetActive(!_reverse);
            break;
        case StateChangerType::OtherState:
            // Each reversed link flips the state it hands on, so two in a row cancel out: on, off,
            // on.
            if (_other) _other->Switch(!_stateReverse, path);
            break;
    }
}

void StateChanger::SwitchOff(std::vector<StateChangerController*>* path) {
    switch (_type) {
        case StateChangerType::Image:
            if (_image) _image->SetSprite(_off);
            break;
        case StateChangerType::Active:
            if (_sceneObject) _sceneObject->SetActive(_reverse);
            break;
        case StateChangerType::OtherState:
            if (_other) _other->Switch(_stateReverse, path);
            break;
    }
}

void StateChangerController::Switch(bool isSwitchOn, std::vector<StateChangerController*>* path) {
    switchAll(isSwitchOn, path);
}

void StateChangerController::SwitchOn(std::vector<StateChangerController*>* path) {
    switchAll(true, path);
}

void StateChangerController::SwitchOff(std::vector<StateChangerController*>* path) {
    switchAll(false, path);
}

void StateChangerController::switchAll(bool on, std::vector<StateChangerController*>* path) {
    std::vector<StateChangerController*> started;
    // The starting call owns the path in its own frame. That is long enough, since every nested
    // switch returns before this one does.
    if (!path) path = &started;
    // This has to come before the push, or the controller would find itself and do nothing.
    if (std::find(path->begin(), path->end(), this) != path->end()) return;
    path->push_back(this);
    // Leaves the path as it found it even when a changer throws, so the caller's branch goes on right.
    struct Leave {
        std::vector<StateChangerController*>* path;
        ~Leave() { path->pop_back(); }
    } leave{path};
    // If two branches reach the same controller, the later one decides how it ends up: switched on
    // through the first and off through a reversed second, it stays off.
    for (StateChanger& changer : _stateChangers) {
        if (on) {
            changer.SwitchOn(path);
        } else {
            changer.SwitchOff(path);
        }
    }
}

void StateChangerController::Configure(const engine::TemplateProps& props) {
    // Records are appended to any changers already in the list, and their order is the order of
    // switching.
    ReadRecords(props, "stateChangers", [this](const engine::TemplateProps& record) {
        StateChanger changer;
        record.ReadEnum("type", changer._type,
                        {{"Image", StateChangerType::Image},
                         {"Active", StateChangerType::Active},
                         {"OtherState", StateChangerType::OtherState}});
        record.ReadRef("image", changer._image);
        engine::ReadAsset(record, "on", "sprites", changer._on);
        engine::ReadAsset(record, "off", "sprites", changer._off);
        record.ReadRef("sceneObject", changer._sceneObject);
        record.Read("reverse", changer._reverse);
        record.ReadRef("other", changer._other);
        record.Read("stateReverse", changer._stateReverse);
        _stateChangers.push_back(std::move(changer));
    });
}
