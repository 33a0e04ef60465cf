/*
 * Prepares a scene whose frames go to an offscreen renderer and reads colours back from it. SetUp
 * connects the fixture's own renderer to the display, so TearDown has to disconnect it before the
 * fixture is destroyed.
 */
#include "support/RenderTest.h"

#include <cstdlib>

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"

// Red, green and blue sit in bits 16, 8 and 0, and the top byte is dropped: 0xFF336699 gives 51,
// 102, 153.
Rgb At(const engine::OffscreenRenderer& renderer, int x, int y) {
    const uint32_t p = renderer.Pixel(x, y);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

// The success message serves EXPECT_FALSE, which prints it when the colours match unexpectedly.
testing::AssertionResult Near(Rgb a, Rgb b, int tolerance) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
        std::abs(a.b - b.b) <= tolerance) {
        return testing::AssertionSuccess() << a.r << "," << a.g << "," << a.b;
    }
    return testing::AssertionFailure()
           << a.r << "," << a.g << "," << a.b << " is not " << b.r << "," << b.g << "," << b.b;
}

int Brightness(Rgb c) {
    return (c.r + c.g + c.b) / 3;
}

int ColourChanges(const engine::OffscreenRenderer& renderer) {
    int changes = 0;
    // Each sample is compared with the one before it, also from the end of a row to the start of
    // the next.
    Rgb last = At(renderer, 0, 0);
    for (int y = 0; y < renderer.height(); y += 7)
        for (int x = 0; x < renderer.width(); x += 7) {
            const Rgb c = At(renderer, x, y);
            changes += !Near(c, last, 8);
            last = c;
        }
    return changes;
}

void RenderTest::SetUp() {
    EngineTest::SetUp();
    engine::Display::SetRenderer(&renderer_);
    auto* cameraObject = engine::Scene::CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
}

void RenderTest::TearDown() {
    engine::Display::SetRenderer(nullptr);
    EngineTest::TearDown();
}
