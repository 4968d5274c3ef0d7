#include "engine/render/Renderer.h"

#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VisibilityListener.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Describe(Fields& f) {
    f("material", shared_)("castShadows", castShadows)("receiveShadows", receiveShadows);
}

Material* Renderer::material() {
    if (!instance_) {
        instance_ = std::make_unique<Material>();
        if (const Material* source = shared_.Get()) instance_->CopyValuesFrom(*source);
    }
    return instance_.get();
}

Material* Renderer::sharedMaterial() const { return instance_ ? instance_.get() : shared_.Get(); }

void Renderer::SetSharedMaterial(Material* m) {
    if (m == instance_.get()) return;
    instance_.reset();
    shared_ = m;
}

bool Renderer::isVisible() const {
    if (cullList_ == CullList::Dormant) return world().GetSystem<RenderSystem>().DormantVisible(*this);
    return visible_;
}

Bounds Renderer::worldBounds() const {
    const int n = partCount();
    // With no parts the box shrinks to the single point where the object stands.
    if (n == 0) {
        const Vector3 p = transform().position();
        return {p, p};
    }
    Bounds result;
    for (int i = 0; i < n; ++i) {
        const RenderPart p = part(i);
        const Bounds b = GetPrimitiveMesh(p.mesh).bounds.Transformed(p.localToWorld);
        // The first part sets the box outright, so the default Bounds is not drawn into the union.
        if (i == 0) {
            result = b;
        } else {
            result.Encapsulate(b);
        }
    }
    return result;
}

void Renderer::OnEnable() {
    RenderSystem& system = world().GetSystem<RenderSystem>();
    RenderSystem::AddIndexed(system.renderers_, *this);
    system.StartCulling(*this);
}

void Renderer::OnDisable() {
    RenderSystem& system = world().GetSystem<RenderSystem>();
    RenderSystem::RemoveIndexed(system.renderers_, *this);
    system.StopCulling(*this);
    // CullGrid::Insert copies this mask as it stands, so no old camera bits may be left for the
    // next enabling.
    cameraMask_ = 0;
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (cullList_ == CullList::Reach) world().GetSystem<RenderSystem>().reach_[static_cast<size_t>(cullIndex_)].visible = visible;
    // Index loop: a handler may add components to the object.
    const auto& comps = gameObject().components();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* c = dynamic_cast<VisibilityListener*>(comps[i].get());
        if (!c) continue;
        if (visible) {
            c->OnBecameVisible();
        } else {
            c->OnBecameInvisible();
        }
    }
}

}  // namespace engine
