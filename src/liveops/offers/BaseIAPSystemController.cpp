/*
 * Makes the purchase controller as a NuvikIAPSystemController, moving the caller's handlers into
 * it.
 */
#include "liveops/offers/BaseIAPSystemController.h"

#include "liveops/offers/NuvikIAPSystemController.h"

std::unique_ptr<BaseIAPSystemController> BaseIAPSystemController::ProperlyCreate(Handlers handlers) {
    return std::make_unique<NuvikIAPSystemController>(std::move(handlers));
}
