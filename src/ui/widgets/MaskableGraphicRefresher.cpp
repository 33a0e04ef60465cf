/*
 * Marks the referenced graphic as wholly dirty when Refresh is called; it does not do so by itself
 * each frame.
 */
#include "ui/widgets/MaskableGraphicRefresher.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(MaskableGraphicRefresher);

void MaskableGraphicRefresher::Refresh() {
    if (Maskable) Maskable->SetAllDirty();
}

void MaskableGraphicRefresher::Configure(const engine::TemplateProps& props) {
    props.ReadRef("maskable", Maskable);
}
