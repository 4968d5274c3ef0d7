#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldBase.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRendererData.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibilityListener.h"
#include "engine/render/detail/CullGrid.h"
#include "engine/render/detail/GlRenderer.h"

namespace engine {

RenderSystem::RenderSystem(WorldBase& world)
    : world_(world), materials_(world.options().assetsDir), grid_(std::make_unique<detail::CullGrid>()) {
    // This bit marks the transforms that report to this system; LeaveGrid and UpdateVisibility set
    // and clear it, and the destructor gives it back.
    watchBit_ = world_.AddTransformWatcher(*this);
}

RenderSystem::~RenderSystem() { world_.RemoveTransformWatcher(watchBit_); }

int RenderSystem::staticRendererCount() const { return grid_->size(); }

// The result is a shared buffer that the next call refills, so don't hold the reference across
// code that may call this again.
const std::vector<Camera*>& RenderSystem::cameras() const {
    sortedCameras_ = cameras_;
    // Insertion sort: stable (equal depths draw in enable order), and unlike std::stable_sort it never asks
    // for a buffer, so the frame stays free of allocations.
    for (size_t i = 1; i < sortedCameras_.size(); ++i) {
        Camera* c = sortedCameras_[i];
        size_t j = i;
        for (; j > 0 && sortedCameras_[j - 1]->depth > c->depth; --j) sortedCameras_[j] = sortedCameras_[j - 1];
        sortedCameras_[j] = c;
    }
    return sortedCameras_;
}

// A tagged camera beats an untagged one whatever their depths; within each group the lowest depth
// wins, and on equal depths the one earlier in the list.
Camera* RenderSystem::mainCamera() const {
    Camera* tagged = nullptr;
    Camera* lowest = nullptr;
    for (Camera* c : cameras_) {
        if (c->gameObject().tag == "MainCamera" && (!tagged || c->depth < tagged->depth)) tagged = c;
        if (!lowest || c->depth < lowest->depth) lowest = c;
    }
    return tagged ? tagged : lowest;
}

Light* RenderSystem::sun() const {
    for (Light* l : lights_) {
        if (l->type == LightType::Directional) return l;
    }
    return nullptr;
}

PostProcessVolume* RenderSystem::postProcessVolume() const { return volumes_.empty() ? nullptr : volumes_.front(); }
RenderPipelineAsset* RenderSystem::pipelineAsset() const { return pipelines_.empty() ? nullptr : pipelines_.front(); }
ForwardRendererData* RenderSystem::rendererData() const {
    return rendererDatas_.empty() ? nullptr : rendererDatas_.front();
}

// An asset asking for 3 gives 2, one asking for 0 gives 0.1.
float RenderSystem::renderScale() const {
    const RenderPipelineAsset* a = pipelineAsset();
    return a ? std::clamp(a->renderScale, 0.1f, 2.0f) : 1.0f;
}

// ---- culling ----

bool RenderSystem::HasListener(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<const VisibilityListener*>(c.get())) return true;
    }
    return false;
}

void RenderSystem::StartCulling(Renderer& r) {
    // DormantVisible compares this with steps_: a renderer enabled at step count 5 counts as
    // unseen until the count reaches 6, that is, until a step has run.
    r.enabledStep_ = steps_;
    if (!drawing() && !HasListener(r.gameObject())) {
        // Nothing would hear of its visibility, and nothing draws it.
        r.cullList_ = Renderer::CullList::Dormant;
        r.cullIndex_ = static_cast<int>(dormant_.size());
        dormant_.push_back(&r);
        return;
    }
    r.stillFrames_ = 0;
    r.lastStamp_ = r.transform().changeStamp();
    // Asked once here (and again in Wake); the per-step loop relies on the stored answer.
    r.followsTransform_ = r.boundsFollowTransform();
    AddMoving(r);
}

// Fills the gap with the last entry. If `r` is itself the last, the index written to it is
// overwritten by the -1 below, so that reset must stay after the swap.
void RenderSystem::RemoveDormant(Renderer& r) {
    const size_t i = static_cast<size_t>(r.cullIndex_);
    dormant_[i] = dormant_.back();
    dormant_[i]->cullIndex_ = static_cast<int>(i);
    dormant_.pop_back();
    r.cullIndex_ = -1;
    r.cullList_ = Renderer::CullList::None;
}

bool RenderSystem::DormantVisible(const Renderer& r) const {
    if (r.enabledStep_ >= steps_) return false;  // no step has tested it yet
    const Bounds b = r.worldBounds();
    // Layers wrap at 32, so the shift stays in range: layer 33 tests bit 1. UpdateVisibility does
    // the same.
    const uint32_t layerBit = 1u << (static_cast<uint32_t>(r.gameObject().layer) & 31u);
    for (size_t c = 0; c < lastFrustums_.size(); ++c) {
        if ((lastMasks_[c] & layerBit) && lastFrustums_[c].Intersects(b)) return true;
    }
    return false;
}

void RenderSystem::Wake(Renderer& r) {
    const bool seen = DormantVisible(r);
    RemoveDormant(r);
    // The last step's answer, without telling anyone: a listener that joined since hears only later changes.
    r.visible_ = seen;
    r.stillFrames_ = 0;
    r.lastStamp_ = r.transform().changeStamp();
    r.followsTransform_ = r.boundsFollowTransform();
    AddMoving(r);
}

void RenderSystem::WakeListenedTo() {
    for (size_t i = 0; i < dormant_.size();) {
        Renderer* r = dormant_[i];
        if (HasListener(r->gameObject())) {
            Wake(*r);  // the last renderer took this place
        } else {
            ++i;
        }
    }
}

const RenderStats& RenderSystem::stats() const {
    reported_ = stats_;
    // The step's own count covers the moving list and the grid, so dormant renderers are tested
    // here, on every call, against the last step's cameras.
    for (const Renderer* r : dormant_) reported_.visibleRenderers += DormantVisible(*r) ? 1 : 0;
    return reported_;
}

void RenderSystem::StopCulling(Renderer& r) {
    if (r.cullList_ == Renderer::CullList::Dormant) RemoveDormant(r);
    if (r.cullList_ == Renderer::CullList::Moving || r.cullList_ == Renderer::CullList::Reach) RemoveMoving(r);
    if (r.cullList_ == Renderer::CullList::Grid) LeaveGrid(r);
    r.cullList_ = Renderer::CullList::None;
    r.movedQueued_ = false;
}

void RenderSystem::AddMoving(Renderer& r) {
    if (r.boundsAreReach()) {
        r.cullList_ = Renderer::CullList::Reach;
        r.cullIndex_ = static_cast<int>(reach_.size());
        // Room for every enabled renderer, so a rig coming back from its pool never allocates.
        if (reach_.capacity() < renderers_.capacity()) reach_.reserve(renderers_.capacity());
        reach_.push_back({&r.gameObject(), &r, -1, r.cameraMask_, r.visible_});
        return;
    }
    r.cullList_ = Renderer::CullList::Moving;
    r.cullIndex_ = static_cast<int>(moving_.size());
    moving_.push_back(&r);
}

void RenderSystem::RemoveMoving(Renderer& r) {
    const size_t i = static_cast<size_t>(r.cullIndex_);
    if (r.cullList_ == Renderer::CullList::Reach) {
        reach_[i] = reach_.back();
        reach_[i].renderer->cullIndex_ = static_cast<int>(i);
        reach_.pop_back();
        r.cullIndex_ = -1;
        r.cullList_ = Renderer::CullList::None;
        return;
    }
    moving_[i] = moving_.back();
    moving_[i]->cullIndex_ = static_cast<int>(i);
    moving_.pop_back();
    r.cullIndex_ = -1;
    r.cullList_ = Renderer::CullList::None;
}

void RenderSystem::LeaveGrid(Renderer& r) {
    grid_->Remove(r);
    r.cullList_ = Renderer::CullList::None;
    // The watch stays while another renderer of the object is still in the grid.
    for (const auto& c : r.gameObject().components()) {
        auto* other = dynamic_cast<Renderer*>(c.get());
        if (other && other != &r && other->cullList_ == Renderer::CullList::Grid) return;
    }
    r.transform().SetWatched(watchBit_, false);
}

// Only queues; the grid is left alone until the next step. The flag keeps a transform that moves
// many times from queuing twice, and handles are stored because the renderer may be gone by then.
void RenderSystem::OnTransformMoved(Transform& transform) {
    for (const auto& c : transform.gameObject().components()) {
        auto* r = dynamic_cast<Renderer*>(c.get());
        if (!r || r->cullList_ != Renderer::CullList::Grid || r->movedQueued_) continue;
        r->movedQueued_ = true;
        movedInGrid_.push_back(r->handle());
    }
}

void RenderSystem::UpdateVisibility() {
    // Visibility against every enabled camera; notifications after the pass, since handlers may change lists.
    const std::vector<Camera*>& cams = cameras();
    Frustum frustums[32];
    uint32_t masks[32];
    const size_t camCount = std::min<size_t>(cams.size(), 32);
    for (size_t c = 0; c < camCount; ++c) {
        frustums[c] = Frustum::FromMatrix(cams[c]->viewProjectionMatrix());
        masks[c] = cams[c]->cullingMask.value;
    }
    uint32_t camerasOfLayer[32] = {};
    for (uint32_t layer = 0; layer < 32; ++layer) {
        for (size_t c = 0; c < camCount; ++c) {
            if (masks[c] & (1u << layer)) camerasOfLayer[layer] |= 1u << c;
        }
    }
    // Dormant renderers wake once the world draws, or once a listener joins their object; they are answered
    // from the previous step's cameras, so this happens before those are replaced.
    if (!dormant_.empty()) {
        if (EnsureGl()) {
            while (!dormant_.empty()) Wake(*dormant_.back());
        } else if (world_.componentsAddedLive() != seenAdditions_) {
            WakeListenedTo();
        }
    }
    seenAdditions_ = world_.componentsAddedLive();
    const bool camerasChanged =
        lastMasks_.size() != camCount || !std::equal(lastMasks_.begin(), lastMasks_.end(), masks);
    if (camerasChanged) lastMasks_.assign(masks, masks + camCount);
    lastFrustums_.assign(frustums, frustums + camCount);
    visibilityChanges_.clear();
    // At most one change per renderer: room for all, so a step that flips more than any before allocates nothing.
    if (visibilityChanges_.capacity() < renderers_.capacity()) visibilityChanges_.reserve(renderers_.capacity());

    // Grid renderers that moved are tested every step again until they stand still.
    for (const Handle& h : movedInGrid_) {
        auto* r = static_cast<Renderer*>(Object::Resolve(h));
        if (!r || !r->movedQueued_) continue;
        r->movedQueued_ = false;
        if (r->cullList_ != Renderer::CullList::Grid) continue;
        LeaveGrid(*r);
        r->stillFrames_ = 0;
        r->lastStamp_ = r->transform().changeStamp();
        AddMoving(*r);
    }
    movedInGrid_.clear();

    int visibleCount = 0;
    for (size_t i = 0; i < moving_.size();) {
        Renderer* r = moving_[i];
        uint32_t seen = 0;
        const Bounds b = r->worldBounds();
        if (camCount > 0) {
            const uint32_t layerBit = 1u << (static_cast<uint32_t>(r->gameObject().layer) & 31u);
            for (size_t c = 0; c < camCount; ++c) {
                if ((masks[c] & layerBit) && frustums[c].Intersects(b)) seen |= 1u << c;
            }
        }
        r->cameraMask_ = seen;
        if (seen) ++visibleCount;
        if ((seen != 0) != r->visible_) visibilityChanges_.push_back({r->registryIndex_, r->handle(), seen != 0});
        if (!r->followsTransform_) {
            ++i;  // never culled through the grid (a rig's box does not follow its transform)
            continue;
        }
        const uint32_t stamp = r->transform().changeStamp();
        r->stillFrames_ = stamp == r->lastStamp_ ? r->stillFrames_ + 1 : 0;
        r->lastStamp_ = stamp;
        if (r->stillFrames_ >= kStillSteps) {
            // Settled: into the grid, watched so that a move brings it back here. The matrix is read so the
            // transform is clean, and a later move reaches it.
            RemoveMoving(*r);
            if (seen) --visibleCount;  // the grid counts it from now on
            r->transform().localToWorldMatrix();
            r->transform().SetWatched(watchBit_, true);
            r->cullList_ = Renderer::CullList::Grid;
            grid_->Insert(*r, b);
            continue;  // the last renderer took this place
        }
        ++i;
    }

    CullReachList(frustums, masks, camCount, visibleCount);

    flipped_.clear();
    const detail::CullView view{frustums, static_cast<int>(camCount), camerasOfLayer, camerasChanged};
    grid_->Update(view, flipped_);
    for (Renderer* r : flipped_) visibilityChanges_.push_back({r->registryIndex_, r->handle(), r->cameraMask_ != 0});
    stats_.visibleRenderers = visibleCount + grid_->visibleCount();

    ++steps_;
    // In the order of renderers_, as one pass over them delivered them.
    std::sort(visibilityChanges_.begin(), visibilityChanges_.end(),
              [](const VisibilityChange& a, const VisibilityChange& b) { return a.order < b.order; });
    for (const VisibilityChange& change : visibilityChanges_) {
        if (auto* r = static_cast<Renderer*>(Object::Resolve(change.renderer))) {
            if (r->registryIndex_ >= 0 || !change.visible) r->SetVisible(change.visible);
        }
    }
}

void RenderSystem::CullReachList(const Frustum* frustums, const uint32_t* masks, size_t camCount,
                                 int& visibleCount) {
    // What each renderer's worldBounds() and the test of the moving list would give, the same operations on
    // the same values, without visiting the renderers. The objects are asked for a few entries ahead: at a
    // horde's size each one is a cache miss.
    constexpr size_t kAhead = 8;
    const size_t n = reach_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(&reach_[i + kAhead].object->transform);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        ReachEntry& e = reach_[i];
        if (e.reach < 0) e.reach = e.renderer->CullReach();
        uint32_t seen = 0;
        if (camCount > 0) {
            const Bounds b = ReachBounds(e.object->transform.localToWorldMatrix(), e.reach);
            const uint32_t layerBit = 1u << (static_cast<uint32_t>(e.object->layer) & 31u);
            for (size_t c = 0; c < camCount; ++c) {
                if ((masks[c] & layerBit) && frustums[c].Intersects(b)) seen |= 1u << c;
            }
        }
        if (seen != e.cameraMask) {
            e.cameraMask = seen;
            e.renderer->cameraMask_ = seen;
        }
        if (seen) ++visibleCount;
        if ((seen != 0) != e.visible) {
            visibilityChanges_.push_back({e.renderer->registryIndex_, e.renderer->handle(), seen != 0});
        }
    }
}

bool RenderSystem::PrepareDrawing() { return EnsureGl(); }

// A failed creation is remembered, so it is logged once and not tried again each frame. A missing
// platform or surface is not remembered, and is looked for on the next call.
bool RenderSystem::EnsureGl() {
    if (gl_) return true;
    if (glFailed_ || !world_.FindSystem<Platform>()) return false;
    auto* surface = dynamic_cast<GlSurface*>(world_.FindSystem<Platform>());
    if (!surface) return false;
    std::string error;
    gl_ = GlRenderer::Create(*this, world_, *surface, error);
    if (!gl_) {
        glFailed_ = true;
        Log::Error("Render: cannot draw: " + error);
        return false;
    }
    return true;
}

bool RenderSystem::drawing() const { return gl_ != nullptr; }

std::string RenderSystem::rendererName() const { return gl_ ? gl_->rendererName() : std::string(); }

void RenderSystem::Render() {
    if (!EnsureGl()) return;
    gl_->Render(stats_);
}

void RenderSystem::Present() {
    if (!gl_) return;
    gl_->Present();
    if (!screenshotPath_.empty()) {
        const std::string path = std::move(screenshotPath_);
        // A moved-from string has no specified content, so it is cleared to keep the next Present
        // from writing again. The request is dropped even if the write fails.
        screenshotPath_.clear();
        WriteScreenshot(path);
    }
}

// Needs gl_ to exist; both callers check that first.
bool RenderSystem::WriteScreenshot(const std::string& path) {
    std::string error;
    if (!gl_->WriteLastFrame(path, error)) {
        Log::Error("Render: screenshot not written: " + error);
        return false;
    }
    Log::Info("Render: screenshot written to " + path);
    return true;
}

// With a frame already presented, the result tells whether the file was written. Before that, true
// means only that the request is kept for the first Present, and a second request replaces the
// path of the first.
bool RenderSystem::RequestScreenshot(const std::string& pngPath) {
    if (!EnsureGl()) return false;
    if (gl_->hasLastFrame()) return WriteScreenshot(pngPath);
    screenshotPath_ = pngPath;
    return true;
}

void RenderSystem::WaitForGpu() {
    if (gl_) gl_->WaitForGpu();
}

}  // namespace engine
