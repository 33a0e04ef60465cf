#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::net {

// A decoded picture: width × height pixels of 8-bit red, green, blue and alpha, rows from the top.
// Decoding and encoding go through SDL_image and are safe on worker threads.
class PixelBuffer {
public:
    PixelBuffer(int width, int height, std::vector<uint8_t> rgba);

    // Decodes PNG (or any format SDL_image reads) bytes; nullopt when they are no picture.
    static std::optional<PixelBuffer> Decode(std::span<const uint8_t> bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    // width × height × 4 bytes.
    const std::vector<uint8_t>& rgba() const { return rgba_; }

    // The picture as an engine texture (its transparent pixels bled, as Texture::Decode does). Main
    // thread only.
    std::shared_ptr<Texture> ToTexture(std::string name) const;

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
};

}  // namespace engine::net
