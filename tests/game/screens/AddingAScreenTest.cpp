// The steps of docs/adding-a-screen.md, followed as they are written there: a pop-up whose button
// grants coins and saves them. The example keeps its coins in a record of its own; a game screen
// changes the player record instead, through the same gate and saving manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/BaseTrackingAndSaveManager.h"
#include "foundation/LocalDataSavingManager.h"
#include "game/core/TLUIControllerView.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Files.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/UIManagerTest.h"
#include "ui/widgets/ButtonUtils.h"

namespace {

// ---- Step 1: the template (resources/templates/CoinGiftPopUpView.json), read from the guide ----

const std::string kGuide = std::string(TILUNA_SOURCE_DIR) + "/docs/adding-a-screen.md";

// The code blocks of the guide in a language ("json", "cpp"), in order.
std::vector<std::string> GuideBlocks(const std::string& language) {
    std::ifstream in(kGuide);
    std::vector<std::string> blocks;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!inside && line == "```" + language) {
            inside = true;
            blocks.emplace_back();
        } else if (inside && line == "```") {
            inside = false;
        } else if (inside) {
            blocks.back() += line + "\n";
        }
    }
    return blocks;
}

// The guide's template, as step 1 shows it.
std::string CoinGiftTemplate() {
    const std::vector<std::string> json = GuideBlocks("json");
    return json.empty() ? "" : json.front();
}

// ---- The example's record and its saving (a game screen uses the player record's) ----

struct CoinGiftRecord {
    int32_t coins = 0;
    TILUNA_JSON_RECORD(CoinGiftRecord, coins)
};

// The save-and-track gate in front of the record's saving manager: closed, it holds saves back.
class CoinGiftSaveGate final : public TrackingAndSaveGate {
public:
    explicit CoinGiftSaveGate(LocalDataSavingManager<CoinGiftRecord>& saving) : _saving(saving) {}

protected:
    void savePlayerData(const std::string& savingPurpose, int32_t deep) override {
        _saving.Save(savingPurpose, deep + 1);
    }
    void apiTrackEvent(const std::string&, int32_t) override {}
    void apiTrackEventWithParameters(const std::string&, const EventParametersRef&, int32_t) override {}

private:
    LocalDataSavingManager<CoinGiftRecord>& _saving;
};

// ---- Step 2: the view (src/game/screens/CoinGiftPopUpView.h and .cpp) ----

class CoinGiftController;

class CoinGiftPopUpView final : public TLPopUpUIView<CoinGiftController, CoinGiftPopUpView> {
    ENGINE_TYPE_NAME(CoinGiftPopUpView)

public:
    // Shows the amount offered.
    void Show(int32_t coins);
    void AwakeByUIManager() override;

private:
    engine::Ref<engine::Label> _amountText;
    engine::Ref<engine::Button> _claimButton;

    ENGINE_COMPONENT_FIELDS(CoinGiftPopUpView, TLPopUpUIView<CoinGiftController, CoinGiftPopUpView>) {
        ENGINE_FIELD(_amountText, "amountText");
        ENGINE_FIELD(_claimButton, "claimButton");
    }
};

// ---- Step 3: the controller (src/game/screens/CoinGiftController.h and .cpp) ----

// The pop-up's logic, made on first use under "---Game---".
class CoinGiftController final : public TLPopUpUIController<CoinGiftController, CoinGiftPopUpView> {
    ENGINE_TYPE_NAME(CoinGiftController)

public:
    // Where the coins go and the gate their saves pass; both outlive the controller.
    void Init(LocalDataSavingManager<CoinGiftRecord>& saving, TrackingAndSaveGate& gate) {
        _saving = &saving;
        _gate = &gate;
    }
    // Opens the pop-up offering `coins`.
    void OnGameCoinGift(int32_t coins);
    // The claim button: the coins are added and saved, and the pop-up closes.
    void OnClickClaim();

private:
    LocalDataSavingManager<CoinGiftRecord>* _saving = nullptr;
    TrackingAndSaveGate* _gate = nullptr;
    int32_t _offered = 0;
};

void CoinGiftPopUpView::Show(int32_t coins) {
    _amountText->SetText("+" + std::to_string(coins));
}

void CoinGiftPopUpView::AwakeByUIManager() {
    ButtonUtils::SetListener(
        _claimButton.Get(), [this] { Controller()->OnClickClaim(); }, this, "Claim");
}

void CoinGiftController::OnGameCoinGift(int32_t coins) {
    _offered = coins;
    View()->Show(coins);
    View()->PushUI();
}

void CoinGiftController::OnClickClaim() {
    _saving->Data.coins += _offered;
    _gate->SavePlayerData("CoinGift: claim " + std::to_string(_offered));
    View()->PopUI();
}

ENGINE_REGISTER_COMPONENT(CoinGiftPopUpView);

// ---- Step 6: the test ----

class CoinGiftPopUpTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // Step 4: the UI manager builds the pop-up with the other views.
        WriteTemplate("CoinGiftPopUpView", CoinGiftTemplate());
        MakeManager()->onCreateViews = [](TestUIManager& manager) {
            manager.createPopUpView<CoinGiftPopUpView>("CoinGiftPopUpView", 0);
        };
        manager_->InitUIManager();
        Main<RecMain>("Home")->SwitchUI();  // the screen the pop-up opens over
        saving_ = std::make_unique<LocalDataSavingManager<CoinGiftRecord>>("coinGift.json");
        gate_ = std::make_unique<CoinGiftSaveGate>(*saving_);
        CoinGiftController::Instance()->Init(*saving_, *gate_);
    }

    std::string SavedText() const {
        const std::string path = engine::Files::Combine(engine::Files::persistentDataPath(), "coinGift.json");
        return engine::Files::Exists(path) ? engine::Files::ReadAllText(path) : "";
    }

    std::unique_ptr<LocalDataSavingManager<CoinGiftRecord>> saving_;
    std::unique_ptr<CoinGiftSaveGate> gate_;
};

// What the guide shows is this file's code (its includes and elisions aside).
TEST(AddingAScreenGuide, EveryLineOfItsCodeIsThisTestsCode) {
    std::ifstream in(std::string(TILUNA_SOURCE_DIR) + "/tests/game/screens/AddingAScreenTest.cpp");
    const std::string source((std::istreambuf_iterator<char>(in)), {});
    const std::vector<std::string> blocks = GuideBlocks("cpp");
    EXPECT_GE(blocks.size(), 6u);
    for (const std::string& block : blocks) {
        std::istringstream lines(block);
        for (std::string line; std::getline(lines, line);) {
            const std::string code = line.substr(std::min(line.find_first_not_of(' '), line.size()));
            if (code.empty() || code.starts_with("#include") || code == "// ...") continue;
            EXPECT_NE(source.find(code), std::string::npos) << code;
        }
    }
    EXPECT_NE(CoinGiftTemplate().find("\"type\": \"CoinGiftPopUpView\""), std::string::npos);
}

TEST_F(CoinGiftPopUpTest, ClaimingGrantsTheCoinsSavesThemAndClosesThePopUp) {
    saving_->Data.coins = 100;
    CoinGiftController::Instance()->OnGameCoinGift(50);
    StepSeconds(0.5);  // the pop-up scales in; input waits for it
    EXPECT_EQ(StackText(), "Home | (CoinGiftPopUpView)");
    EXPECT_EQ(FindView("Amount")->GetComponent<engine::Label>()->text(), "+50");

    engine::OffscreenRenderer renderer(540, 960);
    engine::Display::RenderFrame(renderer);
    renderer.SavePng("coin_gift_popup.png");

    Tap({540, 770});  // the claim button, through the pointer routing
    StepSeconds(0.5);
    EXPECT_EQ(saving_->Data.coins, 150);
    EXPECT_EQ(SavedText(), R"({"coins":150})");
    EXPECT_EQ(manager_->buttons, std::vector<std::string>{"btn_CoinGiftPopUp_Claim"});
    EXPECT_EQ(StackText(), "Home");
    EXPECT_EQ(LogTexts(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(CoinGiftPopUpTest, WhileTheGateIsClosedTheSaveWaitsForItToOpen) {
    gate_->DisableSavingAndTracking();  // as during the game's start-up
    CoinGiftController::Instance()->OnGameCoinGift(20);
    StepSeconds(0.5);
    Tap({540, 770});
    StepSeconds(0.5);
    EXPECT_EQ(saving_->Data.coins, 20);
    EXPECT_EQ(SavedText(), "");
    gate_->EnableSavingAndTracking();
    EXPECT_EQ(SavedText(), R"({"coins":20})");
}

}  // namespace
