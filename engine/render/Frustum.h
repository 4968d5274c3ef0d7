#pragma once
// View frustums for culling: six planes taken from a view-projection matrix (GL clip convention).

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

struct Frustum {
    Vector4 planes[6];  // (normal, distance); inside where dot(normal, p) + distance >= 0

    static Frustum FromMatrix(const Matrix4& viewProjection);
    // False only when the box is wholly outside one plane (conservative: may keep boxes near corners).
    bool Intersects(const Bounds& box) const;
};

}  // namespace engine
