/*
 * Draws a rectangle as one textured or plain quad, can size it to its texture, and reads the part
 * of the texture to show from template settings.
 */
#include "platform/ui/RawImage.h"
#include "platform/engine/ComponentRegistry.h"

#include "platform/engine/RectTransform.h"
#include "platform/render/SpritePieces.h"

namespace engine {

void RawImage::SetNativeSize() {
    if (!texture_ || !rectTransform()) return;
    rectTransform()->SetSizeDelta(
        {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void RawImage::OnDraw(Renderer& renderer, const Affine2D& localToPixels, Color tint) {
    const Rect r = rectTransform()->rect();
    // The bitmap pointer is null without a texture, and the quad then shows only the tint.
    DrawPieces(renderer, texture_ ? &texture_->bitmap() : nullptr, {QuadPiece(r, uvRect_)}, localToPixels,
               tint);
}

ENGINE_REGISTER_COMPONENT(RawImage);

bool RawImage::readUvRect(const TemplateProps& props, std::string_view key, Rect& out) {
    std::vector<float> uv;
    if (!props.Read(key, uv)) return false;
    // A list of any other length is reported and leaves `out` unchanged.
    if (uv.size() != 4) {
        props.Error(key, "expected [x, y, width, height]");
        return false;
    }
    out = {uv[0], uv[1], uv[2], uv[3]};
    return true;
}

}  // namespace engine
