#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {
class Bitmap;
class Texture;
}  // namespace engine

namespace engine::net {

class PixelBuffer;

// Encodes pictures as PNG bytes (through SDL_image), for the files a download cache keeps. Each
// answers empty bytes when encoding fails.
class PngEncoder {
public:
    // Any thread.
    static std::vector<uint8_t> Encode(const PixelBuffer& pixels);
    // Main thread only, as bitmaps are.
    static std::vector<uint8_t> Encode(const Texture& texture);
    static std::vector<uint8_t> Encode(const Bitmap& bitmap);
    static std::vector<uint8_t> Encode(SDL_Surface* surface);
};

}  // namespace engine::net
