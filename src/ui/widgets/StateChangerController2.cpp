/*
 * Switches a list of visuals to a named state, each changer looking the name up in the table for
 * its type. Configure reads the allowed names first, then each record's tables, and aligns those
 * tables to the names before storing the changer. Switch then walks the changers, and an
 * OtherState entry translates the name into one for the linked controller. The path passed along
 * is a stack of controllers being switched, which stops loops.
 */
#include "ui/widgets/StateChangerController2.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "ui/widgets/TemplateRecords.h"

ENGINE_REGISTER_COMPONENT(StateChangerController2);

namespace {

template <class V>
void alignKeys(PairList<std::string, V>& list, const std::vector<std::string>& keys) {
    // A copy, because RemoveKey changes the list while the loop is still going through its pairs.
    const auto pairs = list.Pairs;
    for (const auto& pair : pairs) {
        if (std::find(keys.begin(), keys.end(), pair.key) == keys.end()) list.RemoveKey(pair.key);
    }
    for (const std::string& key : keys) {
        // Listed states without an entry get a default value, and Switch treats that like a
        // written one. With keys a and b and an "actives" table of b and c, c is dropped and a
        // becomes false, so switching to a hides the object.
        if (!list.ContainsKey(key)) list.Put(key, V{});
    }
}

// A table { key: value } of a record; `readValue` turns one JSON value into a V (false: bad value).
template <class V, class ReadValue>
void readTable(const engine::TemplateProps& record, std::string_view key, PairList<std::string, V>& list,
               ReadValue&& readValue) {
    const engine::Json* table = record.Raw(key);
    // An absent table is no error; the list stays as it is.
    if (!table) return;
    if (!table->is_object()) {
        record.Error(key, "expected an object of state keys, got " + table->dump());
        return;
    }
    for (const auto& [stateKey, value] : table->items()) {
        V v{};
        // One bad value is reported and skipped while the rest still load. If its key is a listed
        // state, ValidateKeys fills in the default afterwards.
        if (readValue(value, v)) {
            list.Put(stateKey, std::move(v));
        } else {
            record.Error(key, "bad value for state \"" + stateKey + "\": " + value.dump());
        }
    }
}

template <class Asset>
auto assetReader(std::string_view folder) {
    // The reader keeps a view of `folder`, not a copy, so the text must outlive it; the callers
    // here pass literals.
    return [folder](const engine::Json& value, std::shared_ptr<Asset>& out) {
        // An explicit null is a valid entry meaning no asset, so it is not reported as an error.
        if (value.is_null()) return true;
        if (!value.is_string()) return false;
        std::string path = value.get<std::string>();
        // A bare name is looked up in the folder: "coin" becomes "sprites/coin", while "ui/coin"
        // is used as written.
        if (path.find('/') == std::string::npos && !folder.empty()) path = std::string(folder) + "/" + path;
        out = engine::Resources::Load<Asset>(path);
        // A path that fails to load counts as a bad value, so the caller reports it with its state
        // key.
        return out != nullptr;
    };
}

}  // namespace

void StateChanger2::Switch(const std::string& key, std::vector<StateChangerController2*>* path) {
    switch (_type) {
        case StateChangerType2::Image:
            if (_image && _sprites.ContainsKey(key)) _image->SetSprite(_sprites.GetValue(key));
            break;
        case StateChangerType2::Raw:
            if (_rawImage && _textures.ContainsKey(key)) _rawImage->SetTexture(_textures.GetValue(key));
            break;
        case StateChangerType2::Active:
            if (_sceneObject && _actives.ContainsKey(key)) _sceneObject->SetActive(_actives.GetValue(key));
            break;
        case StateChangerType2::OtherState:
            // The table maps this controller's state to one of the other's, so the two may use
            // different names: "open" here can select "lit" there.
            if (_otherStateChangerController && _otherSwitches.ContainsKey(key))
                _otherStateChangerController->Switch(_otherSwitches.GetValue(key), path);
            break;
    }
}

// All four tables are aligned whatever the type, as Switch reads just the one its type selects.
void StateChanger2::ValidateKeys(const std::vector<std::string>& keys) {
    alignKeys(_sprites, keys);
    alignKeys(_textures, keys);
    alignKeys(_actives, keys);
    alignKeys(_otherSwitches, keys);
}

void StateChangerController2::Switch(const std::string& key, std::vector<StateChangerController2*>* path) {
    std::vector<StateChangerController2*> started;
    if (!path) path = &started;
    // The test is on the controller, not the key: a loop that returns here asking for a different
    // state is stopped too.
    if (std::find(path->begin(), path->end(), this) != path->end()) return;
    path->push_back(this);
    struct Leave {
        std::vector<StateChangerController2*>* path;
        // Popping in a destructor also covers an exception, and lets a sibling branch reach this
        // controller again.
        ~Leave() { path->pop_back(); }
    } leave{path};
    for (StateChanger2& changer : _stateChangers) changer.Switch(key, path);
}

void StateChangerController2::Configure(const engine::TemplateProps& props) {
    // Must be read before the records, since each one is aligned to it. With no keys listed,
    // ValidateKeys empties every table and the changers do nothing.
    props.Read("keys", Keys);
    ReadRecords(props, "stateChangers", [this](const engine::TemplateProps& record) {
        StateChanger2 changer;
        record.ReadEnum("type", changer._type,
                        {{"Image", StateChangerType2::Image},
                         {"Raw", StateChangerType2::Raw},
                         {"Active", StateChangerType2::Active},
                         {"OtherState", StateChangerType2::OtherState}});
        record.ReadRef("image", changer._image);
        readTable(record, "sprites", changer._sprites, assetReader<engine::Sprite>("sprites"));
        record.ReadRef("rawImage", changer._rawImage);
        readTable(record, "textures", changer._textures, assetReader<engine::Texture>(""));
        record.ReadRef("sceneObject", changer._sceneObject);
        readTable(record, "actives", changer._actives,
                  [](const engine::Json& value, bool& out) { return engine::detail::FromJson(value, out); });
        record.ReadRef("other", changer._otherStateChangerController);
        readTable(
            record, "otherSwitches", changer._otherSwitches,
            [](const engine::Json& value, std::string& out) { return engine::detail::FromJson(value, out); });
        changer.ValidateKeys(Keys);
        _stateChangers.push_back(std::move(changer));
    });
}
