#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer)

void SkinnedPart::Describe(Fields& f) {
    f("bone", bone)("mesh", mesh)("position", position)("rotation", rotation)("scale", scale)("tint", tint);
}

void SkinnedMeshRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("parts", parts);
}

RenderPart SkinnedMeshRenderer::part(int index) const {
    const SkinnedPart& p = parts[static_cast<size_t>(index)];
    const SceneObject* bone = p.bone.Get();
    const Matrix4& boneMatrix = bone ? bone->transform.localToWorldMatrix() : transform().localToWorldMatrix();
    if (p.rotation == Vector3(0)) {
        // Nearly every part: the product with translate-then-scale written out, the same sums less the products
        // with its zeros (and without the Euler angles' sines).
        Matrix4 m;
        m[0] = boneMatrix[0] * p.scale.x;
        m[1] = boneMatrix[1] * p.scale.y;
        m[2] = boneMatrix[2] * p.scale.z;
        m[3] = boneMatrix[0] * p.position.x + boneMatrix[1] * p.position.y + boneMatrix[2] * p.position.z + boneMatrix[3];
        return {p.mesh, m, p.tint};
    }
    Matrix4 local = glm::translate(Matrix4(1), p.position);
    if (p.rotation != Vector3(0)) local *= glm::mat4_cast(EulerToQuaternion(p.rotation));
    local = glm::scale(local, p.scale);
    return {p.mesh, boneMatrix * local, p.tint};
}

float SkinnedMeshRenderer::CullReach() const {
    if (reach_ < 0 || measuredParts_ != parts.size()) {
        // Measured once, in the renderer's own space, from the parts' boxes as they are now.
        const Matrix4 toLocal = glm::inverse(transform().localToWorldMatrix());
        float reach = 0;
        for (int i = 0; i < partCount(); ++i) {
            const RenderPart p = part(i);
            const Bounds b = GetPrimitiveMesh(p.mesh).bounds.Transformed(toLocal * p.localToWorld);
            reach = std::max(reach, glm::length(glm::max(glm::abs(b.min), glm::abs(b.max))));
        }
        reach_ = reach;
        measuredParts_ = parts.size();
    }
    return reach_;
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    const float reach = CullReach();
    return ReachBounds(transform().localToWorldMatrix(), reach);
}

}  // namespace engine
