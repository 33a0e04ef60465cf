#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"
#include "ui/widgets/GlowingImagesManager.h"

namespace {

class GlowingImagesTest : public EngineTest {
protected:
    GlowingImagesManager* Build(int images) {
        auto* ring = engine::Scene::CreateUIObject("Ring");
        auto* manager = ring->AddComponent<GlowingImagesManager>();
        for (int i = 0; i < images; ++i) {
            auto* glow = engine::Scene::CreateUIObject("Glow", ring->transform());
            auto* controller = glow->AddComponent<GlowingImageController>();
            controller->_image = glow->AddComponent<engine::Image>();
            controller->_transform = glow->transform();
            manager->_glowingControllers.push_back(controller);
        }
        return manager;
    }
};

TEST_F(GlowingImagesTest, OneDarkPlaceMovesOnByOneEveryStep) {
    GlowingImagesManager* manager = Build(4);
    StepSeconds(8.5);  // the first cycle
    std::vector<int> darkest;
    std::vector<float> before = manager->_debugAlphas;
    int index = manager->_debugIndex;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        StepFrames(1);
        const std::vector<float>& alphas = manager->_debugAlphas;
        // Always one image coming in and one going out, the other two lit.
        EXPECT_NEAR(std::accumulate(alphas.begin(), alphas.end(), 0.0f), 3, 0.05f);
        if (manager->_debugIndex != index) {
            // Just before a step the image going out is dark and the rest are lit.
            const auto low = std::min_element(before.begin(), before.end());
            EXPECT_LT(*low, 0.05f);
            darkest.push_back(static_cast<int>(low - before.begin()));
            index = manager->_debugIndex;
        }
        before = alphas;
    }
    ASSERT_GE(darkest.size(), 3u);
    for (size_t i = 1; i < darkest.size(); ++i) EXPECT_EQ(darkest[i], (darkest[i - 1] + 1) % 4);

    // Every image turns at its own speed between 15 and 35 degrees a second, either way.
    for (const auto& c : manager->_glowingControllers) {
        EXPECT_GE(std::abs(c->_rotationSpeedValue), 15);
        EXPECT_LE(std::abs(c->_rotationSpeedValue), 35);
    }
}

TEST_F(GlowingImagesTest, AManagerWithoutImagesFailsOnItsFirstStepAndTheFrameGoesOn) {
    Build(0);
    StepFrames(2);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "no glowing image controllers"), 2);
}

}  // namespace
