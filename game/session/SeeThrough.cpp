#include "session/SeeThrough.h"

#include <algorithm>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "session/SeeThroughCamera.h"

ENGINE_REGISTER_COMPONENT(SeeThrough)

void SeeThrough::Describe(engine::Fields& f) { (void)f; }

void SeeThrough::Start() {
    std::vector<engine::MeshRenderer*> renderers;
    GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    parts_.clear();
    parts_.reserve(renderers.size());
    for (engine::MeshRenderer* r : renderers) parts_.push_back({r});
    Prepare();
    // The level's look is put on after the blocks start (the roofs' material): the game root raises the level's
    // announcement for the look first, since it subscribed long before this building existed.
    if (GameC* game = engine::WorldOf(*this).FindObjectOfType<GameC>()) {
        game->OnLevelLoaded.Add(this, &SeeThrough::OnLevelLoaded);
        game_ = game;
    }
    if (SeeThroughCamera* camera = engine::WorldOf(*this).FindObjectOfType<SeeThroughCamera>()) {
        camera->Add(*this);
        camera_ = camera;
    }
}

void SeeThrough::OnDestroy() {
    if (SeeThroughCamera* camera = camera_.Get()) camera->Remove(*this);
    if (GameC* game = game_.Get()) game->OnLevelLoaded.Remove(this, &SeeThrough::OnLevelLoaded);
}

void SeeThrough::OnLevelLoaded(int sceneId) {
    (void)sceneId;
    Prepare();
}

void SeeThrough::Prepare() {
    bool fresh = false;
    for (Part& part : parts_) {
        engine::MeshRenderer* r = part.renderer.Get();
        if (!r || (part.instance && r->sharedMaterial() == part.instance)) continue;
        engine::Material* own = r->material();
        part.instance = own;
        part.baseAlpha = own->color.w;
        part.baseMode = own->renderMode;
        fresh = true;
    }
    if (fresh && alpha_ < 1) Apply();
}

bool SeeThrough::WorldBox(engine::Vector3& min, engine::Vector3& max) const {
    const engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
    if (!box) return false;
    const engine::Matrix4& m = transform().localToWorldMatrix();
    const engine::Vector3 half = box->size() * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner = box->center() + engine::Vector3((i & 1) ? half.x : -half.x,
                                                                     (i & 2) ? half.y : -half.y,
                                                                     (i & 4) ? half.z : -half.z);
        const engine::Vector3 w(m * engine::Vector4(corner, 1));
        min = i == 0 ? w : glm::min(min, w);
        max = i == 0 ? w : glm::max(max, w);
    }
    return true;
}

void SeeThrough::FadeToward(float target, float step) {
    const float next = alpha_ < target ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
    if (next == alpha_) return;
    alpha_ = next;
    Apply();
}

void SeeThrough::Apply() {
    for (Part& part : parts_) {
        engine::MeshRenderer* r = part.renderer.Get();
        if (!r) continue;
        engine::Material* own = r->material();
        own->color.w = part.baseAlpha * alpha_;
        // Drawn transparent only while not whole: an opaque building keeps its depth and its shadows.
        own->renderMode = alpha_ < 1 ? engine::MaterialRenderMode::Transparent : part.baseMode;
    }
}
