/*
 * Registers TLPiggyBankView as a component the engine can create.
 */
#include "liveops/events/BasePiggyBankView.h"

#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TLPiggyBankView);
