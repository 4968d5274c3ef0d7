#pragma once
// Renderers: components that put meshes on screen with a material.
//
// A renderer is seen when its world bounds meet the frustum of an enabled camera whose culling mask includes its
// object's layer. When that changes, every component of its object that is a VisibilityListener hears
// OnBecameVisible / OnBecameInvisible (computed in the visibility step of each frame, headless runs
// included). A renderer that is disabled or deactivated while seen stops being seen at once.
//
// In a world that does not draw, only renderers whose object holds a VisibilityListener are tested every step:
// nothing else of the frame depends on the others, so isVisible() tests such a renderer when asked, against the
// cameras of the last step (false until a step has passed since it was enabled). A listener added later to such
// an object hears changes from its first step on, taking the renderer as seen or not where it stands then (a
// renderer moved across the view between the last step and the listener's arrival is not reported).
//
// Materials: `material` in scene data is the shared material. material() gives the renderer its own instance
// (a copy of the shared one, made on first call and kept for the renderer's life), so flashing one enemy leaves
// the others alone. Repeated meshes are drawn instanced whatever their materials: colour and emission travel
// per instance.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/VisibilityListener.h"

namespace engine {

namespace detail {
class CullGrid;
class InstanceBatches;
}

// The box of a renderer that holds its parts within `reach` of its origin in its own space: a cube about the
// world origin of `localToWorld`, scaled by its largest axis.
inline Bounds ReachBounds(const Matrix4& localToWorld, float reach) {
    const Matrix4& m = localToWorld;
    const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
    const Vector3 centre(m[3]);
    const Vector3 r(reach * scale);
    return {centre - r, centre + r};
}

// One mesh of a renderer in world space.
struct RenderPart {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Matrix4 localToWorld{1};
    Color tint{1, 1, 1, 1};  // multiplies the material's base colour
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;
    const char* TypeName() const override { return "Renderer"; }
    void Describe(Fields& f) override;

    bool castShadows = true;     // drawn into the light's shadow map
    bool receiveShadows = true;  // darkened by shadows

    // The renderer's own material instance, created on first call from the shared material. Valid for the
    // renderer's life.
    Material* material();
    // What the renderer draws with: its instance when it has one, else the shared material (may be nullptr:
    // the store's default white is drawn then).
    Material* sharedMaterial() const;
    // Draws with `m` from now on (drops the renderer's own instance; a Ref to it reads as absent afterwards).
    void SetSharedMaterial(Material* m);
    // Same as SetSharedMaterial: the renderer draws with `m` itself, no copy is made.
    void SetMaterial(Material* m) { SetSharedMaterial(m); }
    bool hasOwnMaterial() const { return instance_ != nullptr; }

    // True while at least one camera sees this renderer (as of the last visibility step).
    bool isVisible() const;

    // The meshes to draw, in world space.
    virtual int partCount() const = 0;
    virtual RenderPart part(int index) const = 0;
    // World-space box around every part (renderers of moving rigs may answer with a looser, cheaper box).
    virtual Bounds worldBounds() const;
    // True when worldBounds changes only when the transform moves: such a renderer that stands still is culled
    // through the render system's static grid instead of being tested every frame.
    virtual bool boundsFollowTransform() const { return false; }
    // True when worldBounds is ReachBounds(the transform's world matrix, CullReach()): a cube about the
    // transform's origin. The render system tests such renderers from a list of their own without calling them.
    virtual bool boundsAreReach() const { return false; }
    // The reach of such a renderer (measured on first use).
    virtual float CullReach() const { return 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    friend class GlRenderer;
    friend class detail::CullGrid;
    friend class detail::InstanceBatches;
    void SetVisible(bool visible);

    Ref<Material> shared_;
    std::unique_ptr<Material> instance_;
    bool visible_ = false;
    uint32_t cameraMask_ = 0;  // bit i: seen by cameras()[i] in the last visibility step
    int registryIndex_ = -1;  // place in the render system's list while enabled
    // Culling: in the moving list (tested every frame) or, once still for a while, in the static grid.
    // Dormant: not drawn and heard by no listener, so tested only when asked (see above). Reach: tested every
    // frame from the render system's list of renderers whose box is ReachBounds.
    enum class CullList : unsigned char { None, Moving, Grid, Dormant, Reach };
    CullList cullList_ = CullList::None;
    bool movedQueued_ = false;   // a move while in the grid is waiting for the next visibility step
    int cullIndex_ = -1;         // place in the moving, reach or dormant list, or in its grid cell
    int cullCell_ = -1;          // grid cell
    int stillFrames_ = 0;        // visibility steps in a row without a move
    uint32_t lastStamp_ = 0;     // the transform's change stamp at the last step
    uint32_t enabledStep_ = 0;   // the render system's step count when culling started
    bool followsTransform_ = false;  // boundsFollowTransform(), as of when culling started
};

}  // namespace engine
