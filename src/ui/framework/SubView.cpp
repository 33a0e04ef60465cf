/*
 * Registers DefaultSubView, the sub view without code, with the component registry.
 */
#include "ui/framework/SubView.h"

#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(DefaultSubView);
