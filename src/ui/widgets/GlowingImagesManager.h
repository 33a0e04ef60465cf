#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/widgets/GlowingImageController.h"

// A ring of glowing images lit in turn: every `_time` / n seconds the next image fades in and the one
// after it fades out, so one place at a time is dark and the dark place moves on. Needs at least one
// controller: without any, its first step throws std::out_of_range. Template settings: "_time",
// "_fadingTime", "_rotationMin", "_rotationMax", "_glowingControllers" (references).
class GlowingImagesManager : public engine::Component {
    ENGINE_TYPE_NAME(GlowingImagesManager)

public:
    float _time = 8;  // seconds of one full cycle over all images
    float _fadingTime = 2;
    float _rotationMin = 15;  // degrees per second
    float _rotationMax = 35;
    std::vector<engine::Ref<GlowingImageController>> _glowingControllers;
    int _debugIndex = 0;              // the image to light next
    float _debugEachTime = 0;         // seconds between two steps
    float _debugCounting = 0;         // seconds to the next step
    std::vector<float> _debugAlphas;  // every image's alpha, mirrored each frame for inspection

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Start() override;
    void Update() override;

private:
    GlowingImageController* controller(size_t index) const;
};
