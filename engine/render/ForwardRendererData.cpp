/*
 * Exposes the feature list to scene data, looks features up by kind, and enters the component in
 * the world's RenderSystem list on enable, leaving it on disable.
 */
#include "engine/render/ForwardRendererData.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ForwardRendererData)

void RendererFeature::Describe(Fields& f) {
    f("name", name)("kind", kind)("active", active)("intensity", intensity)("radius", radius)("color", color);
}

void ForwardRendererData::Describe(Fields& f) { f("features", features); }

const RendererFeature* ForwardRendererData::FindActive(RendererFeatureKind kind) const {
    for (const RendererFeature& feature : features) {
        // List order decides between duplicates, and inactive entries are passed over. The pointer
        // refers into the vector, so adding or removing features can invalidate it.
        if (feature.active && feature.kind == kind) return &feature;
    }
    return nullptr;
}

void ForwardRendererData::OnEnable() {
    RenderSystem::AddOrdered(world().GetSystem<RenderSystem>().rendererDatas_, *this);
}
void ForwardRendererData::OnDisable() {
    RenderSystem::RemoveOrdered(world().GetSystem<RenderSystem>().rendererDatas_, *this);
}

}  // namespace engine
