#pragma once
// View frustums for culling: six planes taken from a view-projection matrix (GL clip convention).

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

struct Frustum {
    Vector4 planes[6];  // (normal, distance); inside where dot(normal, p) + distance >= 0

    static Frustum FromMatrix(const Matrix4& viewProjection);
    // False only when the box is wholly outside one plane (conservative: may keep boxes near corners).
    bool Intersects(const Bounds& box) const {
        const Vector3 c = box.center(), e = box.extents();
        for (const Vector4& p : planes) {
            const Vector3 n(p);
            const float r = glm::dot(e, glm::abs(n));
            if (glm::dot(n, c) + p.w < -r) return false;
        }
        return true;
    }
};

}  // namespace engine
