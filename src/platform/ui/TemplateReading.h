#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

namespace engine {

// Reads a setting given by name ("sliced") into an enumeration; an unknown name is a template error.
template <class E>
bool ReadEnum(const TemplateProps& props, std::string_view key, E& out,
              std::initializer_list<std::pair<std::string_view, E>> names) {
    std::string name;
    if (!props.Read(key, name)) return false;
    for (const auto& [n, value] : names) {
        if (n == name) {
            out = value;
            return true;
        }
    }
    std::string known;
    for (const auto& [n, value] : names) known += (known.empty() ? "" : ", ") + std::string(n);
    props.Error(key, "unknown value \"" + name + "\" (expected one of " + known + ")");
    return false;
}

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
