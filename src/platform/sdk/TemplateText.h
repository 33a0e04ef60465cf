#pragma once

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace engine::sdk {

// Sets the text of the label on the object at `path` under `root` (a template the embedded SDKs put on
// the screen); nothing when there is no such object or it has no label, so that an edited template
// loses a text, not the ad or the sheet.
void SetTextAt(SceneObject* root, std::string_view path, std::string text);

}  // namespace engine::sdk
