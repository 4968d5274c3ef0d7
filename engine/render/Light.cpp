/*
 * Exposes the light's settings to scene data and ties its place in the world's RenderSystem list
 * to being enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

void Light::Describe(Fields& f) {
    f("color", color)("intensity", intensity)("shadows", shadows)("shadowStrength", shadowStrength);
    f("shadowBias", shadowBias);
}

// OnEnable and OnDisable must name the same list, or a disabled light would stay registered.
void Light::OnEnable() { RenderSystem::AddOrdered(world().GetSystem<RenderSystem>().lights_, *this); }
void Light::OnDisable() { RenderSystem::RemoveOrdered(world().GetSystem<RenderSystem>().lights_, *this); }

}  // namespace engine
