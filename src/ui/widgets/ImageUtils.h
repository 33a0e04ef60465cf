#pragma once

#include <concepts>
#include <memory>

#include "foundation/ColorUtils.h"
#include "foundation/LogUtils.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "ui/widgets/TextureInfo.h"

// Chainable setters over images and raw images; each returns its image unless noted. A null image
// raises LogUtils' caller-null exception naming the operation.
class ImageUtils {
public:
    static engine::Image* SetSprite(engine::Image* image, std::shared_ptr<engine::Sprite> sprite);
    static engine::Image* SetType(engine::Image* image, engine::Image::Type type);
    // The sprite, then the image sized to the sprite's native size.
    static engine::Image* SetSpriteAndNativeSize(engine::Image* image,
                                                 std::shared_ptr<engine::Sprite> sprite);
    static engine::RawImage* SetTexture(engine::RawImage* rawImage, std::shared_ptr<engine::Texture> texture);
    // The texture, then the raw image sized to the texture's native size.
    static engine::RawImage* SetTextureAndNativeSize(engine::RawImage* rawImage,
                                                     std::shared_ptr<engine::Texture> texture);
    // As above with the info's texture; an info that carries a position also places the raw image there.
    static engine::RawImage* SetTextureAndNativeSize(engine::RawImage* rawImage,
                                                     const TextureInfo& textureInfo);
    // Replaces only the alpha of the graphic's colour.
    template <std::derived_from<engine::Graphic> G>
    static G* SetAlpha(G* image, float alpha) {
        if (!image) throw LogUtils::CallerNullException("image", "SetAlpha", alpha);
        image->SetColor(ColorUtils::NewAlpha(image->color(), alpha));
        return image;
    }
    // A filled image, horizontal from the left, filled to percent.
    static void SliceX(engine::Image* image, float percent);
    // A filled image, vertical from the bottom, filled to percent.
    static void SliceY(engine::Image* image, float percent);
};
