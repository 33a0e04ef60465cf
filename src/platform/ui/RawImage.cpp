#include "platform/ui/RawImage.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/TemplateReading.h"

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
    DrawPieces(renderer, texture_ ? &texture_->bitmap() : nullptr, {QuadPiece(r, uvRect_)}, localToPixels,
               tint);
}

ENGINE_REGISTER_COMPONENT(RawImage);

void RawImage::Configure(const TemplateProps& props) {
    ConfigureGraphic(props);
    ReadAsset(props, "texture", "", texture_);
    std::vector<float> uv;
    if (props.Read("uvRect", uv)) {
        if (uv.size() == 4) {
            uvRect_ = {uv[0], uv[1], uv[2], uv[3]};
        } else {
            props.Error("uvRect", "expected [x, y, width, height]");
        }
    }
    if (props.Get("nativeSize", false)) SetNativeSize();
}

void RawImage::CopyFrom(const Component& source, const CopyContext& context) {
    Graphic::CopyFrom(source, context);
    const auto& s = static_cast<const RawImage&>(source);
    CopyGraphic(s);
    texture_ = s.texture_;
    uvRect_ = s.uvRect_;
}

}  // namespace engine
