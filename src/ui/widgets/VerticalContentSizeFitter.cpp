/*
 * Registers the vertical fitter as an engine component; its own methods are inline.
 */
#include "ui/widgets/VerticalContentSizeFitter.h"

#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(VerticalContentSizeFitter);
