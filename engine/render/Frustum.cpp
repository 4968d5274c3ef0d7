#include "engine/render/Frustum.h"

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4& m) {
    // Rows of the matrix (glm stores columns).
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    // A point is inside when -w <= x <= w, so x + w >= 0 gives row 3 plus row 0. The order is
    // left, right, bottom, top, near, far.
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (Vector4& p : f.planes) {
        const float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
    return f;
}

}  // namespace engine
