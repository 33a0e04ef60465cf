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
    void Configure(const TemplateProps& props) override;
    void CopyFrom(const Component& source, const CopyContext& context) override;

protected:
    void OnDraw(Renderer& renderer, const Affine2D& localToPixels, Color tint) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
