#pragma once

#include "platform/render/Affine2D.h"
#include "platform/render/TextLayout.h"

namespace engine {

class Renderer;
class Font;

// Draws laid-out text with glyph images from the font's atlases, one batch per atlas page. Glyphs are
// drawn at the size step that suits their size on screen, so text stays sharp at any canvas scale.
class TextDrawer {
public:
    // `toPixels` maps layout coordinates (design units, y down from the box's top-left) to output
    // pixels; `color` is the text's colour, which markup colours replace (its alpha applies to all).
    static void Draw(Renderer& renderer, const Font& font, const TextLayout& layout, const Affine2D& toPixels,
                     Color color);
};

}  // namespace engine
