/*
 * Offers one primitive with its object's matrix as the single part to draw, and caches its world
 * bounds by transform stamp and mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("mesh", mesh);
}

RenderPart MeshRenderer::part(int) const { return {mesh, transform().localToWorldMatrix(), Colors::white}; }

void MeshRenderer::SetMesh(PrimitiveMesh m) {
    if (mesh == m) return;
    mesh = m;
    transform().NotifyWatchers();
}

Bounds MeshRenderer::worldBounds() const {
    const uint32_t stamp = transform().changeStamp();
    // The mesh is compared too because the field is public and can change without SetMesh or a new
    // stamp.
    if (!cacheValid_ || stamp != cachedStamp_ || mesh != cachedMesh_) {
        cachedBounds_ = Renderer::worldBounds();
        cachedStamp_ = stamp;
        cachedMesh_ = mesh;
        cacheValid_ = true;
    }
    return cachedBounds_;
}

}  // namespace engine
