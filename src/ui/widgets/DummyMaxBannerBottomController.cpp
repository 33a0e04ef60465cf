/*
 * Registers the marker component with the engine; it adds no behaviour.
 */
#include "ui/widgets/DummyMaxBannerBottomController.h"

#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(DummyMaxBannerBottomController);
