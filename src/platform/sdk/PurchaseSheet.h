#pragma once

#include <functional>
#include <string>

#include "platform/sdk/Store.h"

namespace engine::sdk {

struct PurchaseSheetRequest {
    std::string productId;
    std::string title;
    std::string priceString;
    ProductType type = ProductType::Consumable;
};

enum class PurchaseSheetAnswer { Buy, Cancel };

// The store's confirmation shown over the game: the product and its price, with buy and cancel.
// Main thread only.
class IPurchaseSheet {
public:
    virtual ~IPurchaseSheet() = default;

    // `answer` runs once, on a later frame.
    virtual void Show(const PurchaseSheetRequest& request,
                      std::function<void(PurchaseSheetAnswer)> answer) = 0;
};

}  // namespace engine::sdk
