/*
 * Null-checked setters that change an image and, except for the two slices, hand the same pointer
 * back for chaining. The pointer goes through checked before anything is changed, either directly
 * or by way of another overload, so the later lines of a body can use it without testing it again.
 */
#include "ui/widgets/ImageUtils.h"

#include "platform/engine/RectTransform.h"

namespace {
// Returns the pointer it was given, so a setter can check and call in one expression.
template <class T>
T* checked(T* image, const char* operation) {
    if (!image) throw LogUtils::CallerNullException("image", operation);
    return image;
}

// Origin 0 serves both callers: the left edge for a horizontal fill, the bottom edge for a
// vertical one. percent goes to the fill amount as it is, with no division by 100.
void slice(engine::Image* image, engine::Image::FillMethod method, float percent) {
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(method);
    image->SetFillOrigin(0);
    image->SetFillAmount(percent);
}
}  // namespace

engine::Image* ImageUtils::SetSprite(engine::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    checked(image, "SetSprite")->SetSprite(std::move(sprite));
    return image;
}

engine::Image* ImageUtils::SetType(engine::Image* image, engine::Image::Type type) {
    checked(image, "SetType")->SetType(type);
    return image;
}

engine::Image* ImageUtils::SetSpriteAndNativeSize(engine::Image* image,
                                                  std::shared_ptr<engine::Sprite> sprite) {
    checked(image, "SetSpriteAndNativeSize")->SetSprite(std::move(sprite));
    // The sprite must be in place first, since the native size is taken from it.
    image->SetNativeSize();
    return image;
}

engine::RawImage* ImageUtils::SetTexture(engine::RawImage* rawImage,
                                         std::shared_ptr<engine::Texture> texture) {
    checked(rawImage, "SetTexture")->SetTexture(std::move(texture));
    return rawImage;
}

engine::RawImage* ImageUtils::SetTextureAndNativeSize(engine::RawImage* rawImage,
                                                      std::shared_ptr<engine::Texture> texture) {
    checked(rawImage, "SetTextureAndNativeSize")->SetTexture(std::move(texture));
    rawImage->SetNativeSize();
    return rawImage;
}

engine::RawImage* ImageUtils::SetTextureAndNativeSize(engine::RawImage* rawImage,
                                                      const TextureInfo& textureInfo) {
    // This call also does the null check that the use of the rectangle below relies on.
    SetTextureAndNativeSize(rawImage, textureInfo.Texture);
    // Without the flag the raw image keeps its present position.
    if (textureInfo.ContainsAnchoredPosition)
        rawImage->rectTransform()->SetAnchoredPosition(textureInfo.AnchoredPosition);
    return rawImage;
}

void ImageUtils::SliceX(engine::Image* image, float percent) {
    slice(checked(image, "SliceX"), engine::Image::FillMethod::Horizontal, percent);
}

void ImageUtils::SliceY(engine::Image* image, float percent) {
    slice(checked(image, "SliceY"), engine::Image::FillMethod::Vertical, percent);
}
