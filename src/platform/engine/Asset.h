#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

// Something loaded by resource path (a template, a text; sprites, clips and fonts later). Owned by the
// resource cache for the run and handed out as shared pointers. Its name is the path's last part.
class Asset : public Object {
    ENGINE_TYPE_NAME(Asset)

public:
    // The resource path it was loaded by ("SubViews/MoneyInfoView").
    const std::string& path() const { return path_; }

protected:
    explicit Asset(std::string path);

private:
    std::string path_;
};

// A text resource: the file's bytes, as text and as bytes.
class TextAsset final : public Asset {
    ENGINE_TYPE_NAME(TextAsset)

public:
    TextAsset(std::string path, std::string text) : Asset(std::move(path)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    std::vector<uint8_t> bytes() const { return {text_.begin(), text_.end()}; }

private:
    std::string text_;
};

}  // namespace engine
