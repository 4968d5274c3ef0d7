#pragma once
// The look of the world that is not tied to one object: ambient light, the shadow colour, fog and sky.
// One per world (RenderSystem::settings); the SceneRenderSettings component sets it from scene data and the
// game's visual-settings code changes it at run time.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    Color ambientLight{0.42f, 0.45f, 0.52f, 1};        // light reaching every surface
    Color subtractiveShadowColor{107 / 255.0f, 122 / 255.0f, 160 / 255.0f, 1};  // what direct light becomes in shadow
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;                            // exponential modes, per world unit
    float fogStartDistance = 0;                          // linear mode, world units from the camera
    float fogEndDistance = 200;
    Ref<Material> skybox;                                // a SkyGradient material; none: cameras clear to colour
};

}  // namespace engine
