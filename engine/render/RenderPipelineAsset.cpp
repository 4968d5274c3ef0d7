/*
 * Registers the quality-settings component and keeps it in the render system's ordered pipeline
 * list while enabled.
 */
#include "engine/render/RenderPipelineAsset.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RenderPipelineAsset)

void RenderPipelineAsset::Describe(Fields& f) {
    f("renderScale", renderScale)("shadowDistance", shadowDistance)("shadowResolution", shadowResolution);
}

// Joins at the back, so an asset enabled earlier stays in use until it is disabled.
void RenderPipelineAsset::OnEnable() {
    RenderSystem::AddOrdered(world().GetSystem<RenderSystem>().pipelines_, *this);
}
void RenderPipelineAsset::OnDisable() {
    RenderSystem::RemoveOrdered(world().GetSystem<RenderSystem>().pipelines_, *this);
}

}  // namespace engine
