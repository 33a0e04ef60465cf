#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/sdk/PurchaseSheet.h"

namespace engine::sdk {

// The embedded store's purchase sheet on the screen: the "SDK/PurchaseSheet" template over the game,
// a dimmed backdrop that keeps taps from the game and a sheet at the bottom with the store's name, the
// product, its price and the buy and cancel controls. The back key cancels, and takes the key so that
// the game behind does not act on it too. Install it (SdkServices::Install) where the sheet is to be
// seen. When the template cannot be loaded, the sheet answers Cancel (and logs why).
class ScreenPurchaseSheet : public IPurchaseSheet {
public:
    static constexpr const char* kTemplate = "SDK/PurchaseSheet";

    void Show(const PurchaseSheetRequest& request, std::function<void(PurchaseSheetAnswer)> answer) override;
};

// The sheet's answer, on the sheet's root: the first of buy, cancel or the back key answers and closes
// the sheet; a sheet taken away unanswered (the scene cleared) answers Cancel. It scales the sheet as
// the game's screens are scaled, so that its controls never overlap on a narrow screen.
class PurchaseSheetControls : public Component {
    ENGINE_TYPE_NAME(PurchaseSheetControls)

public:
    void Begin(std::function<void(PurchaseSheetAnswer)> answer) { answer_ = std::move(answer); }
    void Answer(PurchaseSheetAnswer choice);
    // The sheet's scale for the screen's shape now (the window may change it while the sheet is open).
    void fitScreen();
    // Before the game's screens read the back key.
    int ExecutionOrder() const override { return -200; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::function<void(PurchaseSheetAnswer)> answer_;
};

}  // namespace engine::sdk
