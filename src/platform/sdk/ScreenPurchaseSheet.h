#pragma once

#include "platform/sdk/PurchaseSheet.h"

namespace engine::sdk {

// The embedded store's purchase sheet on the screen: the "SDK/PurchaseSheet" template over the game,
// a dimmed backdrop that keeps taps from the game and a sheet at the bottom with the product, its
// price and the buy and cancel controls. Install it (SdkServices::Install) where the sheet is to be
// seen. When the template cannot be loaded, the sheet answers Cancel (and logs why).
class ScreenPurchaseSheet : public IPurchaseSheet {
public:
    static constexpr const char* kTemplate = "SDK/PurchaseSheet";

    void Show(const PurchaseSheetRequest& request, std::function<void(PurchaseSheetAnswer)> answer) override;
};

}  // namespace engine::sdk
