#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/render/Bitmap.h"

namespace engine {

// A picture that raw images draw whole: loaded by resource path (PNG, JPEG, or SVG at its own size)
// or decoded from downloaded bytes.
class Texture final : public Asset {
    ENGINE_TYPE_NAME(Texture)

public:
    Texture(std::string path, std::shared_ptr<Bitmap> bitmap);

    // Null, with an error line, when the bytes are not a picture SDL_image reads.
    static std::shared_ptr<Texture> Decode(const std::vector<uint8_t>& bytes, std::string name);

    int width() const { return bitmap_->width(); }
    int height() const { return bitmap_->height(); }
    const Bitmap& bitmap() const { return *bitmap_; }

private:
    std::shared_ptr<Bitmap> bitmap_;
};

}  // namespace engine
