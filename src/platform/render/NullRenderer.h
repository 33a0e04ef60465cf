#pragma once

#include "platform/render/Renderer.h"

namespace engine {

// A renderer that draws nothing, for logic tests and headless runs without screenshots. It still
// counts draws, so a test can tell that the scene was walked.
class NullRenderer final : public Renderer {
public:
    NullRenderer(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool producesPixels() const override { return false; }
    void BeginFrame(Color) override { drawCalls_ = 0; }
    void EndFrame() override {}
    void SetClip(std::optional<PixelRect>) override {}
    void DrawTriangles(const Bitmap*, std::span<const Vertex>, std::span<const int>) override {
        ++drawCalls_;
    }

protected:
    void forgetBitmap(uint64_t) override {}

private:
    int width_;
    int height_;
};

}  // namespace engine
