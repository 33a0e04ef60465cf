#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"

struct SDL_Surface;

namespace engine {

// Pixels in memory that renderers draw from: 32-bit ARGB, not premultiplied. Renderers upload a bitmap
// on first use and again after MarkChanged; the colour of fully transparent pixels is bled from their
// neighbours at load time, so linear filtering draws no dark fringes. Main thread only.
class Bitmap {
public:
    // A transparent bitmap of the given size (at least 1 x 1).
    Bitmap(int width, int height);
    // Takes ownership of a surface of any format (converted to ARGB8888).
    explicit Bitmap(SDL_Surface* surface);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Loads a PNG (or any format SDL_image reads); null when it cannot, with a warning naming the file
    // (once per file and run).
    static std::shared_ptr<Bitmap> Load(const std::string& path);
    // Rasterises an SVG file so that it is `width` x `height` pixels; null when it cannot (warned as
    // Load warns).
    static std::shared_ptr<Bitmap> LoadSvg(const std::string& path, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Unique for the run; renderers key their uploaded copies by it.
    uint64_t id() const { return id_; }
    // Grows with every MarkChanged.
    uint32_t version() const { return version_; }
    // Every pixel has alpha 255 (worked out at load and on MarkChanged).
    bool opaque() const { return opaque_; }

    SDL_Surface* surface() const { return surface_; }
    // 0xAARRGGBB of a pixel; x from the left, y from the top.
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t argb);
    // Copies `source` into this bitmap with its top-left corner at (x, y).
    void Blit(const Bitmap& source, int x, int y);
    // After changing pixels: makes renderers upload again and, unless the caller knows the bitmap
    // still has transparent pixels, recomputes opacity.
    void MarkChanged(bool mayBeOpaque = true);
    // Gives fully transparent pixels the colour of their visible neighbours.
    void BleedEdges();

private:
    void computeOpaque();

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint64_t id_;
    uint32_t version_ = 1;
    bool opaque_ = false;
};

}  // namespace engine
