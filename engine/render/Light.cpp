#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

void Light::Describe(Fields& f) {
    f("color", color)("intensity", intensity)("shadows", shadows)("shadowStrength", shadowStrength);
    f("shadowBias", shadowBias);
}

void Light::OnEnable() { RenderSystem::AddOrdered(world().render().lights_, *this); }
void Light::OnDisable() { RenderSystem::RemoveOrdered(world().render().lights_, *this); }

}  // namespace engine
