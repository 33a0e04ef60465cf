/*
 * Reduces a transform's matrix to its x-y part, dropping the z row and column.
 */
#include "platform/render/Affine2D.h"

#include "platform/engine/Transform.h"

namespace engine {

Affine2D LocalToWorld2D(const Transform& transform) {
    const Matrix4x4& m = transform.localToWorldMatrix();
    return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]};
}

}  // namespace engine
