/*
 * Finds the object, then its Text, and moves the string in; either lookup may give null, but root
 * must not.
 */
#include "platform/sdk/TemplateText.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace engine::sdk {

void SetTextAt(SceneObject* root, std::string_view path, std::string text) {
    SceneObject* object = root->Find(path);
    Text* label = object != nullptr ? object->GetComponent<Text>() : nullptr;
    if (label != nullptr) label->SetText(std::move(text));
}

}  // namespace engine::sdk
