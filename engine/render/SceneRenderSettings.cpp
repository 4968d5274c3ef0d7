/*
 * Reads a scene's ambient light, fog and skybox from its data and lays them over the world's
 * render settings when the component is enabled.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SceneRenderSettings)

void SceneRenderSettings::Describe(Fields& f) {
    f("ambientLight", values.ambientLight)("subtractiveShadowColor", values.subtractiveShadowColor);
    f("fog", values.fog)("fogColor", values.fogColor)("fogMode", values.fogMode)("fogDensity", values.fogDensity);
    f("fogStartDistance", values.fogStartDistance)("fogEndDistance", values.fogEndDistance);
    f("skybox", values.skybox);
}

// Assigns the whole struct, so fields missing from the scene data overwrite the world's too.
void SceneRenderSettings::Apply() { world().GetSystem<RenderSystem>().settings = values; }

}  // namespace engine
