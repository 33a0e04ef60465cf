#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "support/EngineTest.h"
#include "ui/framework/UIState.h"
#include "ui/framework/UIView.h"
#include "ui/framework/demo/FrameworkDemo.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kScale = 2;  // each capture is drawn at half size in the strip
constexpr int kCaptures = 5;
// Seconds after the tap at which each capture is taken.
constexpr double kCaptureTimes[kCaptures] = {0.05, 0.1, 0.15, 0.25, 0.5};

// The framework demo (three template views and their shared background) driven by taps on its buttons
// through the pointer routing, drawn offscreen. Each operation is one row of framework_demo_strip.png:
// switched to the home, the pop-up pushed, the pop-up replaced by the shop, the shop popped, the shop
// pushed, switched back to the home.
class DemoRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen takes the renderer's size; frames are drawn only when captured, which keeps the test
        // quick.
        engine::Display::SetRenderer(&renderer_);
        engine::Display::SetRenderer(nullptr);
        auto* cameraObject = engine::Scene::CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<engine::Camera>();
    }

    // Runs to each capture time after the operation began, copying the frame into the strip's row.
    void CaptureRow(int row) {
        double elapsed = 0;
        for (int i = 0; i < kCaptures; ++i) {
            StepSeconds(kCaptureTimes[i] - elapsed);
            elapsed = kCaptureTimes[i];
            engine::Display::RenderFrame(renderer_);
            for (int y = 0; y < kHeight / kScale; ++y) {
                for (int x = 0; x < kWidth / kScale; ++x)
                    strip_.SetPixel(i * kWidth / kScale + x, row * kHeight / kScale + y,
                                    renderer_.Pixel(x * kScale, y * kScale));
            }
        }
    }
    std::string Stack() const {
        std::string text;
        for (const auto& state : BaseUIManager::Base()->UiStates()) {
            text += text.empty() ? "" : " | ";
            text += state->IsPopUps() ? "(" + state->GetUi()->name() + ")" : state->GetUi()->name();
        }
        return text;
    }
    // Red, green and blue of a pixel of the frame on screen, at design coordinates.
    uint32_t At(float designX, float designY) const {
        return renderer_.Pixel(static_cast<int>(designX / 2), static_cast<int>(kHeight - designY / 2)) &
               0xFFFFFF;
    }

    engine::OffscreenRenderer renderer_{kWidth, kHeight};
    engine::Bitmap strip_{kWidth / kScale * kCaptures, kHeight / kScale * 6};
};

TEST_F(DemoRenderTest, ThreeViewsArePushedReplacedPoppedAndSwitchedByTheirButtons) {
    for (const char* path : {"Demo/FrameworkDemo", "Demo/DemoBackground", "Demo/DemoHomeView",
                             "Demo/DemoShopView", "Demo/DemoInfoPopUp"}) {
        const auto templ = engine::Resources::Load<engine::Template>(path);
        ASSERT_TRUE(templ) << path;
        EXPECT_EQ(templ->Validate(), std::vector<std::string>{}) << path;
    }
    engine::Scene::Instantiate(*engine::Resources::Load<engine::Template>("Demo/FrameworkDemo"), nullptr);
    StepFrames(1);  // the manager starts: views built, the home switched to
    CaptureRow(0);
    EXPECT_EQ(Stack(), "DemoHomeView");
    EXPECT_TRUE(HasLog("[Demo] every view is built"));
    engine::Display::RenderFrame(renderer_);
    const uint32_t homeBackground = At(540, 1700);

    Tap({310, 420});  // Info
    CaptureRow(1);
    EXPECT_EQ(Stack(), "DemoHomeView | (DemoInfoPopUp)");
    const uint32_t dimmed = At(540, 1700);
    EXPECT_LT(dimmed & 0xFF, (homeBackground & 0xFF) / 2) << "the backdrop darkens the home";

    Tap({740, 660});  // Shop on the pop-up
    CaptureRow(2);
    EXPECT_EQ(Stack(), "DemoHomeView | DemoShopView");
    EXPECT_GT(At(540, 1920 - 250) >> 16, 0xE0u) << "the shop's gold header";

    Tap({310, 260});  // Back
    CaptureRow(3);
    EXPECT_EQ(Stack(), "DemoHomeView");
    Tap({770, 420});  // Shop
    CaptureRow(4);
    EXPECT_EQ(Stack(), "DemoHomeView | DemoShopView");
    Tap({770, 260});  // Home
    CaptureRow(5);
    EXPECT_EQ(Stack(), "DemoHomeView");
    EXPECT_EQ(At(540, 1700), homeBackground);
    EXPECT_EQ(IMG_SavePNG(strip_.surface(), "framework_demo_strip.png"), 0) << IMG_GetError();
    for (const char* click : {"[Demo] click: btn_DemoHome_Info", "[Demo] click: btn_DemoInfoPopUp_Shop",
                              "[Demo] click: btn_DemoShop_Back", "[Demo] click: btn_DemoHome_Shop",
                              "[Demo] click: btn_DemoShop_Home"})
        EXPECT_TRUE(HasLog(click)) << click;
}

}  // namespace
