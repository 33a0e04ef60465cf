/*
 * Multiplies each listed rotator's speed in place. Rotators read their speed on every update, so
 * it takes effect whichever component starts first.
 */
#include "ui/widgets/SimpleAutoRotateManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(SimpleAutoRotateManager);

void SimpleAutoRotateManager::Configure(const engine::TemplateProps& props) {
    props.ReadRefs("_rotates", _rotates);
    props.Read("_rotateFactor", _rotateFactor);
}

void SimpleAutoRotateManager::Start() {
    for (const auto& rotate : _rotates) {
        // Empty references are skipped; a rotator listed twice is multiplied twice.
        if (SimpleAutoRotate* r = rotate.Get()) r->degreePerSec *= _rotateFactor;
    }
}
