/*
 * Registers the horizontal fitter; the layout work is inherited from its base.
 */
#include "ui/widgets/HorizontalContentSizeFitter.h"

#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(HorizontalContentSizeFitter);
