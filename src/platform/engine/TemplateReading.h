#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

namespace engine {

// Reads an asset by resource path; `folder` is put in front of a bare name ("coin" in "sprites/coin").
// A missing asset is a template error.
template <class T>
bool ReadAsset(const TemplateProps& props, std::string_view key, std::string_view folder,
               std::shared_ptr<T>& out) {
    std::string path;
    if (!props.Read(key, path)) return false;
    if (path.find('/') == std::string::npos && !folder.empty()) path = std::string(folder) + "/" + path;
    auto asset = Resources::Load<T>(path);
    if (!asset) {
        props.Error(key, "no " + std::string(T::kTypeName) + " at \"" + path + "\"");
        return false;
    }
    out = std::move(asset);
    return true;
}

}  // namespace engine
