/*
 * Walks once through the shop on each screen shape: short list, full list, its end, the purchase
 * sheet, then three purchase confirmations. Each stop lets the animations run, takes a picture
 * with Shoot and, at most stops, checks that controls fit the screen. The steps form one chain in
 * one running game, so a stop moved or left out changes what the later ones find. The coin
 * purchase goes through the sheet; the other two confirmations are brought up by reporting a
 * success directly to the controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/screens/ConfirmController.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/offers/ShopController.h"
#include "liveops/offers/ShopView.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/sdk/ScreenPurchaseSheet.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "support/GameSceneTest.h"
#include "support/RenderTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

// The shop, the store's purchase sheet and the purchase confirmations drawn offscreen at four screen
// shapes, to shop_<shape>_<name>.png in the working folder; every control shown lies on the screen.
class ShopScreenshotTest : public GameSceneTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The base fixture goes first, then the screen size and a renderer of that same size, so that
    // pictures and checks share one coordinate range. The purchase sheet is installed here, before
    // the test starts the game.
    void SetUp() override {
        GameSceneTest::SetUp();
        const auto [w, h] = GetParam();
        engine::Screen::SetSize(w, h);
        renderer_ = std::make_unique<engine::OffscreenRenderer>(w, h);
        engine::sdk::SdkServices::Install(std::make_shared<engine::sdk::ScreenPurchaseSheet>());
    }
    // The display lets go of the renderer before the base takes the scene down, as the renderer
    // belongs to this fixture.
    void TearDown() override {
        engine::Display::SetRenderer(nullptr);
        GameSceneTest::TearDown();
    }
    // The renderer is attached for a single frame, so the many frames stepped between pictures
    // aren't drawn. The shape is part of the file name, as in shop_540x960_compact.png, which
    // keeps the four runs from overwriting each other.
    void Shoot(const std::string& name) {
        const auto [w, h] = GetParam();
        engine::Display::SetRenderer(renderer_.get());
        StepFrames(1);
        engine::Display::SetRenderer(nullptr);
        renderer_->SavePng("shop_" + std::to_string(w) + "x" + std::to_string(h) + "_" + name + ".png");
    }
    // Where a point of the object's canvas is on the screen.
    static engine::Vector2 ScreenPoint(const engine::SceneObject* object, const engine::Vector3& world) {
        return object->GetComponentInParent<engine::Canvas>()->WorldToScreen(world);
    }
    // The rectangle's corners on the screen, with half a pixel of slack.
    bool OnScreen(const engine::RectTransform* rect) const {
        const auto [w, h] = GetParam();
        for (const engine::Vector3& corner : rect->GetWorldCorners()) {
            const engine::Vector2 at = ScreenPoint(rect->sceneObject(), corner);
            // The slack absorbs rounding in the conversion: on a 540 wide screen, x may run from
            // -0.5 to 540.5.
            if (at.x < -0.5f || at.x > w + 0.5f || at.y < -0.5f || at.y > h + 0.5f) return false;
        }
        return true;
    }
    // Every button shown under the object lies wholly on the screen.
    void ExpectButtonsOnScreen(const engine::SceneObject* root, const std::string& name) const {
        for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            // A hidden button may lie anywhere, so it is passed over; activeInHierarchy also
            // covers a button whose parent is switched off.
            if (!button->sceneObject()->activeInHierarchy()) continue;
            EXPECT_TRUE(OnScreen(button->sceneObject()->rectTransform()))
                << name << ": " << button->sceneObject()->name();
        }
    }
    // The buy buttons of the shop's rows that the list shows, each wholly within the screen's width and
    // the scrolled panel.
    void ExpectRowsFit(const std::string& name) const {
        const auto [w, h] = GetParam();
        for (const ShopItemController* row : ShopView::Instance()->ShownRows()) {
            const engine::SceneObject* buy = row->sceneObject()->Find("Buy");
            ASSERT_NE(buy, nullptr) << row->sceneObject()->name();
            for (const engine::Vector3& corner : buy->rectTransform()->GetWorldCorners()) {
                const engine::Vector2 at = ScreenPoint(buy, corner);
                // Looks at x alone, so a row that the list cuts off at its top or bottom still
                // passes.
                EXPECT_TRUE(at.x >= -0.5f && at.x <= w + 0.5f) << name << ": " << row->sceneObject()->name();
            }
        }
    }
    void Claim() { TapOn(ConfirmView::Instance(), "Panel/Claim"); }

    std::unique_ptr<engine::OffscreenRenderer> renderer_;
};

TEST_P(ShopScreenshotTest, TheShopItsSheetAndItsConfirmations) {
    // A starter pack on sale, so that the short list shows its row with the countdown.
    WriteRecordFile(
        R"({"iLevel": 12, "coin": 320, "starterPackInited": true, "starterPackStartedTime": {"time": 1710490000}})");
    // The record is written before this call, so that the game starts with that player.
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    StepSeconds(0.5);
    ShopController::Instance()->OnGameShop();
    StepSeconds(1.2);
    const ShopView* shop = ShopView::Instance();
    Shoot("compact");
    // Top and Tabs are checked apart from the rows, which scroll and go through ExpectRowsFit.
    ExpectButtonsOnScreen(shop->sceneObject()->Find("Top"), "compact");
    ExpectButtonsOnScreen(shop->sceneObject()->Find("Tabs"), "compact");
    ExpectRowsFit("compact");

    ShopController::Instance()->OnClickExtendCompactShop();
    StepSeconds(1.2);
    Shoot("full");
    ExpectRowsFit("full");
    shop->sceneObject()
        ->Find("Panel/Viewport")
        ->GetComponent<engine::ScrollView>()
        ->SetVerticalNormalizedPosition(0);
    // Position 0 is the bottom of the list; the frames let the rows there settle before the
    // picture.
    StepFrames(2);
    Shoot("full_end");

    ShopController::Instance()->OnGameShop();  // back to the short list
    StepSeconds(1.2);
    // The purchase goes through the installed ScreenPurchaseSheet, which puts its own
    // PurchaseSheet object into the scene, so it is looked up there and not in a game view.
    ZephraGameOpsWrapper::Instance()->BuyProduct("com.tiluna.play.coin002");
    StepFrames(2);
    engine::SceneObject* sheet = engine::Scene::Find("PurchaseSheet");
    ASSERT_NE(sheet, nullptr);
    Shoot("sheet");
    ExpectButtonsOnScreen(sheet, "sheet");
    // Buy and cancel stay apart whatever the screen's shape.
    const auto right =
        ScreenPoint(sheet, sheet->Find("Sheet/Cancel")->rectTransform()->GetWorldCorners()[2]).x;
    // Corner 0 gives the left edge and corner 2, diagonally opposite, the right one.
    const auto left = ScreenPoint(sheet, sheet->Find("Sheet/Buy")->rectTransform()->GetWorldCorners()[0]).x;
    EXPECT_LT(right, left) << "cancel ends before buy begins";
    // TapOn is given the sheet's controls component, and the path starts from the sheet's object.
    TapOn(sheet->GetComponent<engine::sdk::PurchaseSheetControls>(), "Sheet/Buy");
    StepSeconds(0.6);
    ASSERT_EQ(BaseUIManager::Base()->TopView(), ConfirmView::Instance());
    Shoot("confirm_coins");
    ExpectButtonsOnScreen(ConfirmView::Instance()->sceneObject(), "confirm_coins");
    // Closes this confirmation before the next purchase is reported; the last one stays open, as
    // nothing follows it.
    Claim();

    ShopController::Instance()->PurchaseSuccess("com.tiluna.play.bundle002", PurchaseAction::BUY_CONSUMABLE,
                                                "B");
    StepSeconds(0.6);
    Shoot("confirm_bundle");
    ExpectButtonsOnScreen(ConfirmView::Instance()->sceneObject(), "confirm_bundle");
    Claim();

    ShopController::Instance()->PurchaseSuccess("com.tiluna.play.removeads001",
                                                PurchaseAction::BUY_NONE_CONSUMABLE, "R");
    StepSeconds(0.6);
    Shoot("confirm_removeads");
    ExpectButtonsOnScreen(ConfirmView::Instance()->sceneObject(), "confirm_removeads");
}

// The name function yields 540x960 and the like, since gtest accepts only letters, digits and
// underscores in parameter names and needs them to be unique.
INSTANTIATE_TEST_SUITE_P(Shapes, ShopScreenshotTest,
                         testing::Values(std::pair{540, 960}, std::pair{540, 1200}, std::pair{1080, 1920},
                                         std::pair{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
