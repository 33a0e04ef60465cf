#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"
#include "platform/render/Bitmap.h"

namespace engine {

// Border widths of a sprite in its pixels: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A picture images and sprite renderers draw, with slice borders for nine-slicing. Loaded by resource
// path "sprites/<name>": the sprite folder's manifest.json gives the file, its size in pixels and its
// borders; a path without a manifest entry loads "<path>.png" or "<path>.svg" with no borders. An SVG
// sprite is rasterised at the size it is drawn at (in steps of a quarter octave, cached), so it stays
// sharp at every scale; a PNG is drawn from its one bitmap.
class Sprite final : public Asset {
    ENGINE_TYPE_NAME(Sprite)

public:
    using Border = SpriteBorder;

    static std::shared_ptr<Sprite> FromBitmap(std::string path, std::shared_ptr<Bitmap> bitmap,
                                              Border border = {});
    // `size` is the sprite's native size in pixels.
    static std::shared_ptr<Sprite> FromSvg(std::string path, std::string file, Vector2 size,
                                           Border border = {});

    // Native size in pixels.
    Vector2 size() const { return size_; }
    const Border& border() const { return border_; }
    // Pixels per world unit for sprite renderers; UI draws one sprite pixel per design unit.
    float pixelsPerUnit() const { return 100; }

    // The bitmap to draw the sprite with when it covers `scale` times its native size in output
    // pixels; null when its file cannot be read.
    const Bitmap* BitmapFor(float scale) const;

private:
    Sprite(std::string path, Vector2 size, Border border);

    Vector2 size_;
    Border border_;
    std::shared_ptr<Bitmap> bitmap_;                          // a PNG's pixels
    std::string svgFile_;                                     // empty for a PNG
    mutable std::map<int, std::shared_ptr<Bitmap>> rasters_;  // SVG by quarter-octave step
    mutable bool undecodable_ = false;                        // an SVG raster failed
};

}  // namespace engine
