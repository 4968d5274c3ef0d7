#pragma once
// A renderer of one primitive mesh on its object's transform.
//
//     {"type": "MeshRenderer", "mesh": "sphere", "material": {"color": [0.9, 0.3, 0.2, 1]}}
//
// Shapes and sizes are those of Mesh.h; scale the object for other sizes. Combinations of primitives are
// children with their own MeshRenderer (or one SkinnedMeshRenderer for a rig that flashes as a whole).

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
public:
    void Describe(Fields& f) override;

    PrimitiveMesh mesh = PrimitiveMesh::Box;  // "box", "sphere", "cylinder", "capsule", "cone", "plane", "quad"
    // Changes the mesh of a live renderer (a still one is culled from the box it had: this tells the culling).
    void SetMesh(PrimitiveMesh m);

    int partCount() const override { return 1; }
    RenderPart part(int index) const override;
    // World bounds, kept until the transform (or an ancestor) moves or the mesh changes: a city of static
    // scenery costs nothing per frame.
    Bounds worldBounds() const override;
    bool boundsFollowTransform() const override { return true; }

private:
    mutable Bounds cachedBounds_;
    mutable uint32_t cachedStamp_ = 0;
    mutable PrimitiveMesh cachedMesh_ = PrimitiveMesh::Box;
    mutable bool cacheValid_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PrimitiveMesh, {"box", engine::PrimitiveMesh::Box}, {"sphere", engine::PrimitiveMesh::Sphere},
                  {"cylinder", engine::PrimitiveMesh::Cylinder}, {"capsule", engine::PrimitiveMesh::Capsule},
                  {"cone", engine::PrimitiveMesh::Cone}, {"plane", engine::PrimitiveMesh::Plane},
                  {"quad", engine::PrimitiveMesh::Quad})
