#pragma once

#include <vector>

#include "platform/sdk/PurchaseSheet.h"

namespace engine::sdk {

// A purchase sheet where nothing is drawn: it answers as a tap on its buy control would (or on cancel,
// when set so).
class HeadlessPurchaseSheet : public IPurchaseSheet {
public:
    void Show(const PurchaseSheetRequest& request, std::function<void(PurchaseSheetAnswer)> answer) override;

    void SetAnswer(PurchaseSheetAnswer answer) { answer_ = answer; }
    // The requests shown so far.
    const std::vector<PurchaseSheetRequest>& shown() const { return shown_; }

private:
    PurchaseSheetAnswer answer_ = PurchaseSheetAnswer::Buy;
    std::vector<PurchaseSheetRequest> shown_;
};

}  // namespace engine::sdk
