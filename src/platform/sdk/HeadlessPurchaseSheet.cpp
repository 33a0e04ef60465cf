/*
 * Records each request and posts the preset answer to the main thread; the choice is fixed when
 * Show is called.
 */
#include "platform/sdk/HeadlessPurchaseSheet.h"

#include "platform/engine/MainThread.h"

namespace engine::sdk {

void HeadlessPurchaseSheet::Show(const PurchaseSheetRequest& request,
                                 std::function<void(PurchaseSheetAnswer)> answer) {
    shown_.push_back(request);
    MainThread::Post([answer = std::move(answer), choice = answer_] { answer(choice); });
}

}  // namespace engine::sdk
