#pragma once
// The look of one level: sky, shadow colour, sunlight, fog, and the water and object materials. The visual
// settings changer applies one entry per loaded level scene.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderSettings.h"

class LevelVisualSettings {
public:
    engine::Ref<engine::Material> skyboxMaterial;                                 // the sky, when set
    engine::Color shadowColor{107 / 255.0f, 122 / 255.0f, 160 / 255.0f, 1};       // subtractive shadow colour
    engine::Color lightColor{1, 1, 1, 1};                                         // the directional light's colour
    float lightIntensity = 1;
    bool enableFog = false;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};                                  // these four only with fog on
    engine::FogMode fogMode = engine::FogMode::Linear;                            // kept with the settings only
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 200;
    engine::Ref<engine::Material> waterMaterial;    // for the water renderer, when both are set
    engine::Ref<engine::Material> objectsMaterial;  // for every registered object renderer, when set

    void Describe(engine::Fields& f);
};
