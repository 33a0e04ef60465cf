#pragma once

#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace engine {

// Draws a whole texture (or the uvRect part of it, fractions from the bottom-left) over its
// rectangle; plain colour without one.
class RawImage final : public Graphic {
    ENGINE_TYPE_NAME(RawImage)

public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv) { uvRect_ = uv; }
    // Sizes the rectangle to the texture's size in pixels (nothing without a texture).
    void SetNativeSize();

protected:
    void OnDraw(Renderer& renderer, const Affine2D& localToPixels, Color tint) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};

    // [x, y, width, height].
    static bool readUvRect(const TemplateProps& props, std::string_view key, Rect& out);

    ENGINE_COMPONENT_FIELDS(RawImage, Graphic) {
        ENGINE_FIELD(texture_, "texture", field::Asset(""));
        ENGINE_FIELD(uvRect_, "uvRect", field::ReadWith(&RawImage::readUvRect));
        ENGINE_SETTING("nativeSize", bool, nativeSize, if (nativeSize) SetNativeSize());
    }
};

}  // namespace engine
