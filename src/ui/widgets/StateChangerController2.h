#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/PairList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

class StateChangerController2;

enum class StateChangerType2 { Image = 0, Raw = 1, Active = 2, OtherState = 3 };

// One visual that a StateChangerController2 sets by a named state key; only the list of its type is
// used, and a key missing from it (or a missing target) does nothing.
struct StateChanger2 {
    StateChangerType2 _type = StateChangerType2::Image;
    engine::Ref<engine::Image> _image;
    PairList<std::string, std::shared_ptr<engine::Sprite>> _sprites;
    engine::Ref<engine::RawImage> _rawImage;
    PairList<std::string, std::shared_ptr<engine::Texture>> _textures;
    engine::Ref<engine::SceneObject> _sceneObject;
    PairList<std::string, bool> _actives;
    engine::Ref<StateChangerController2> _otherStateChangerController;
    PairList<std::string, std::string> _otherSwitches;  // key here -> key passed on

    // Image: the key's sprite; Raw: the key's texture; Active: shown when the key's flag is set;
    // OtherState: the other controller switched to the key's key, passing `path` on.
    void Switch(const std::string& key, std::vector<StateChangerController2*>* path);
    // For each of the four lists in turn: drops the entries whose key is not among `keys`, then appends
    // the missing keys in `keys` order with an empty value (no sprite, no texture, false, "").
    void ValidateKeys(const std::vector<std::string>& keys);
};

// Applies a named state to a set of visuals. Guards its switches like StateChangerController: a chain of
// controllers that comes back to one already on the current path stops there.
//
// Template settings: "keys": [texts]; "stateChangers": [ { "type": "Image" | "Raw" | "Active" |
// "OtherState", "image": "@ref", "sprites": { key: sprite }, "rawImage": "@ref", "textures": { key:
// texture }, "sceneObject": "@ref", "actives": { key: bool }, "other": "@ref", "otherSwitches": { key:
// key } } ]. The lists are aligned with "keys" once read, as the scene editor would keep them.
class StateChangerController2 : public engine::Component {
    ENGINE_TYPE_NAME(StateChangerController2)

public:
    std::vector<std::string> Keys;
    std::vector<StateChanger2> _stateChangers;

    void Switch(const std::string& key, std::vector<StateChangerController2*>* path = nullptr);

    void Configure(const engine::TemplateProps& props) override;
};
