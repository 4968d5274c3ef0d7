#pragma once
// Cameras, visibility and drawing of one world (animators and particles advance in AnimationSystem).
//
// Every frame World calls UpdateVisibility (the visibility slot), Render and, after the interface has drawn,
// Present (the render slot). UpdateVisibility works out which renderers the enabled cameras see and tells the
// components of their objects; it runs in headless runs too. Render and Present draw only when the world's
// platform has a GL context (see GlSurface.h); then the world is drawn into a target of screen size times the
// render scale, the renderer features and the post-processing volume are applied, and the picture is scaled
// onto the screen.
//
// State left for the interface after Render: the default framebuffer bound, the viewport covering the drawable,
// depth test, culling and blending off.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TransformWatcher.h"
#include "engine/render/Frustum.h"
#include "engine/render/MaterialStore.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class ForwardRendererData;
class GlRenderer;
class Light;
class PostProcessVolume;
class RenderPipelineAsset;
class Renderer;
class SceneObject;
class WorldBase;

namespace detail {
class CullGrid;
}

// Counts of the last drawn frame (zero in headless runs).
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;          // mesh instances drawn for the cameras
    int shadowInstances = 0;    // mesh instances drawn into the shadow map
    int particles = 0;
    int visibleRenderers = 0;   // as of the last visibility step (headless too)
};

class RenderSystem final : public TransformWatcher {
public:
    explicit RenderSystem(WorldBase& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Delivers visibility changes (headless runs too). Renderers whose box follows their transform and that
    // have stood still for kStillSteps steps are culled through a grid of static renderers (the city): only
    // cells the view crosses, or whose standing changed, are tested renderer by renderer; a renderer that
    // moves (or changes layer or mesh) goes back to the list tested every step. Changes are delivered in the
    // order of renderers(), as a test of every renderer would deliver them. A world that does not draw tests
    // only the renderers a VisibilityListener hears (see Renderer.h); the others wait, dormant, until asked,
    // until a listener joins their object, or until the world draws.
    void UpdateVisibility();
    static constexpr int kStillSteps = 30;
    // Renderers culled through the static grid (tools, tests).
    int staticRendererCount() const;
    // Renderers culled from the list of rigs (tools, tests).
    int reachRendererCount() const { return static_cast<int>(reach_.size()); }
    // Renderers left dormant (tools, tests).
    int dormantRendererCount() const { return static_cast<int>(dormant_.size()); }
    // Makes the GL renderer on first use; true when this world is drawn (a GL surface is there).
    bool PrepareDrawing();
    // Draws the world (the interface draws after it); nothing without a GL context.
    void Render();
    // Shows the finished frame (keeping a copy for screenshots); nothing without a GL context.
    void Present();
    // Writes the frame on screen (the last presented one) to `pngPath` as PNG at once; before the first frame,
    // the first presented one. So a caller may ask on its last frame whether or not another frame follows.
    // False in headless runs (nothing is drawn there).
    bool RequestScreenshot(const std::string& pngPath);
    // Waits until the GPU has finished the frame (benchmarks).
    void WaitForGpu();

    RenderSettings settings;                 // ambient, shadow colour, fog, sky
    MaterialStore& materials() { return materials_; }

    // The main camera (see Camera::main), or nullptr.
    Camera* mainCamera() const;
    // Enabled cameras, in drawing order (increasing depth).
    const std::vector<Camera*>& cameras() const;
    // The light of the world: the first enabled directional light, or nullptr.
    Light* sun() const;
    PostProcessVolume* postProcessVolume() const;
    RenderPipelineAsset* pipelineAsset() const;
    ForwardRendererData* rendererData() const;
    // The scale in use: the pipeline asset's, clamped to 0.1 .. 2 (1 without an asset).
    float renderScale() const;
    // Enabled renderers (tools, tests).
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    // True once a GL context is in use; the GL_RENDERER string then ("" before).
    bool drawing() const;
    std::string rendererName() const;
    const RenderStats& stats() const;

private:
    friend class Renderer;
    friend class Camera;
    friend class Light;
    friend class PostProcessVolume;
    friend class RenderPipelineAsset;
    friend class ForwardRendererData;
    friend class GlRenderer;

    // Large lists (renderers) remove by swapping with the last entry; each item keeps its place in
    // `registryIndex_`. Small lists keep enable order, because "the first enabled" matters there.
    template <class T>
    static void AddIndexed(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveIndexed(std::vector<T*>& list, T& item);
    template <class T>
    static void AddOrdered(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveOrdered(std::vector<T*>& list, T& item);
    bool EnsureGl();
    bool WriteScreenshot(const std::string& path);
    void OnTransformMoved(Transform& transform) override;
    void StartCulling(Renderer& r);
    void StopCulling(Renderer& r);
    void LeaveGrid(Renderer& r);
    void AddMoving(Renderer& r);
    void RemoveMoving(Renderer& r);
    void CullReachList(const Frustum* frustums, const uint32_t* masks, size_t camCount, int& visibleCount);
    void RemoveDormant(Renderer& r);
    // Starts testing a dormant renderer every step, from what it would have been seen as in the last step.
    void Wake(Renderer& r);
    void WakeListenedTo();
    bool DormantVisible(const Renderer& r) const;
    static bool HasListener(const SceneObject& object);

    WorldBase& world_;
    MaterialStore materials_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    mutable std::vector<Camera*> sortedCameras_;
    std::vector<Light*> lights_;
    std::vector<PostProcessVolume*> volumes_;
    std::vector<RenderPipelineAsset*> pipelines_;
    std::vector<ForwardRendererData*> rendererDatas_;
    struct VisibilityChange {
        int order;  // place in renderers_ when found
        Handle renderer;
        bool visible;
    };
    std::vector<VisibilityChange> visibilityChanges_;
    std::vector<Renderer*> moving_;      // culled every step
    // Renderers whose box is ReachBounds (the horde's rigs), culled every step from what this list keeps, so
    // the step reads each one's object (layer, world matrix) and nothing of the renderer unless its
    // visibility changes.
    struct ReachEntry {
        const SceneObject* object;
        Renderer* renderer;
        float reach;          // < 0: not read from the renderer yet
        uint32_t cameraMask;  // the renderer's cameraMask_
        bool visible;         // the renderer's visible_
    };
    std::vector<ReachEntry> reach_;
    std::unique_ptr<detail::CullGrid> grid_;
    std::vector<Handle> movedInGrid_;    // grid renderers that moved since the last step
    std::vector<Renderer*> flipped_;     // scratch of the grid step
    std::vector<Renderer*> dormant_;     // tested only when asked (worlds that do not draw)
    uint64_t seenAdditions_ = 0;         // the world's count of components added live, at the last look
    uint32_t steps_ = 0;                 // visibility steps so far
    std::vector<Frustum> lastFrustums_;  // the last step's cameras, for dormant renderers
    mutable RenderStats reported_;
    int watchBit_ = -1;
    // The culling masks of the last step's cameras, to tell when the grid must look at every cell again.
    std::vector<uint32_t> lastMasks_;
    std::unique_ptr<GlRenderer> gl_;
    bool glFailed_ = false;
    std::string screenshotPath_;
    RenderStats stats_;
};

template <class T>
void RenderSystem::AddIndexed(std::vector<T*>& list, T& item) {
    if (item.registryIndex_ >= 0) return;
    item.registryIndex_ = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void RenderSystem::RemoveIndexed(std::vector<T*>& list, T& item) {
    const int i = item.registryIndex_;
    if (i < 0) return;
    T* last = list.back();
    list[static_cast<size_t>(i)] = last;
    last->registryIndex_ = i;
    list.pop_back();
    item.registryIndex_ = -1;
}

template <class T>
void RenderSystem::AddOrdered(std::vector<T*>& list, T& item) {
    if (item.registryIndex_ >= 0) return;
    item.registryIndex_ = 0;  // only a flag here: small lists are searched
    list.push_back(&item);
}

template <class T>
void RenderSystem::RemoveOrdered(std::vector<T*>& list, T& item) {
    if (item.registryIndex_ < 0) return;
    item.registryIndex_ = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == &item) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

}  // namespace engine
