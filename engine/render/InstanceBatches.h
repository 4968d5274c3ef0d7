#pragma once
// The processor's half of drawing the world, used by the GL renderer: the mesh instances of what a camera sees,
// or of what casts a shadow, grouped into batches by mesh, texture and material mode, each batch given its place
// in the instance buffer. Nothing here calls GL, so the cost of preparing a frame's instances is measured without a GPU.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer;

namespace detail {

// Per-instance data of a mesh draw: the vertex layout of locations 3..9.
struct DrawInstance {
    Matrix4 model;
    Vector4 color;
    Vector4 emission;
    Vector4 params;  // smoothness, receives shadows
};

struct DrawBatch {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    unsigned texture = 0;  // a GL texture name; 0 for none
    bool unlit = false;
    MaterialRenderMode mode = MaterialRenderMode::Opaque;
    std::vector<DrawInstance> items;
    size_t offset = 0;  // first instance in the instance buffer
};

class InstanceBatches {
public:
    // The GL texture for a material's texture path (made on first use by the caller).
    using TextureLookup = unsigned (*)(void* context, const std::string& path);

    // The instances of the renderers seen by cameras()[cameraIndex] in the last visibility step, in the
    // renderers' order; sky materials are left out. Batches keep their storage from frame to frame.
    void GatherCamera(const std::vector<Renderer*>& renderers, int cameraIndex, const Material& fallback,
                      TextureLookup textureFor, void* context);
    // The instances of the opaque lit renderers that cast shadows and whose box meets `light`.
    void GatherShadows(const std::vector<Renderer*>& renderers, const Frustum& light);
    // Gives each batch of `batches` its place in the instance buffer, one after another; the instances in all.
    static size_t LayOut(std::vector<DrawBatch>& batches);

    std::vector<DrawBatch> camera;
    std::vector<DrawBatch> shadows;

private:
    static DrawBatch& Find(std::vector<DrawBatch>& list, PrimitiveMesh mesh, unsigned texture, bool unlit,
                           MaterialRenderMode mode);
};

}  // namespace detail
}  // namespace engine
