#pragma once
// One renderer for a whole rig built from primitives: each part is a primitive placed relative to a bone (a
// transform of the rig, typically moved by an Animator). The parts share one material, so the rig flashes as a
// whole through material().
//
//     {"type": "SkinnedMeshRenderer", "material": "materials/walker",
//      "parts": [ {"bone": {"ref": "Walker/Body"}, "mesh": "capsule", "scale": [0.8, 0.6, 0.8]},
//                 {"bone": {"ref": "Walker/Body/Head"}, "mesh": "sphere", "position": [0, 0.2, 0],
//                  "tint": [1, 0.9, 0.8, 1]} ]}
//
// A part without a bone sits on the renderer's own transform.
//
// For culling, the rig is taken as a sphere around the renderer's origin that holds every part as first posed,
// so that a rig animated in any direction about its origin stays inside it without visiting its bones. The
// sphere is measured when first needed and again when the number of parts changed; the render system, which
// tests rigs from a list of their own, reads it at its first visibility step after the renderer is enabled (a
// change of parts on an enabled rig reaches its culling when it is enabled again).

#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

struct SkinnedPart {
    Ref<SceneObject> bone;             // the transform the part follows; none: the renderer's own
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Vector3 position{0};               // relative to the bone
    Vector3 rotation{0};               // Euler degrees relative to the bone
    Vector3 scale{1};
    Color tint{1, 1, 1, 1};            // multiplies the material's base colour
    void Describe(Fields& f);
};

class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer)
public:
    void Describe(Fields& f) override;

    std::vector<SkinnedPart> parts;

    int partCount() const override { return static_cast<int>(parts.size()); }
    RenderPart part(int index) const override;
    Bounds worldBounds() const override;
    bool boundsAreReach() const override { return true; }
    float CullReach() const override;

private:
    mutable float reach_ = -1;         // radius of the culling sphere in the renderer's space; < 0: not measured
    mutable size_t measuredParts_ = 0;
};

}  // namespace engine
