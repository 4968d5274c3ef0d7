#pragma once
// Scene data for the world's RenderSettings: applied when the component is enabled (a scene's look arrives with
// the scene). Later changes made through RenderSystem::settings win until the component is enabled again.
//
//     {"type": "SceneRenderSettings", "fog": true, "fogColor": [0.75, 0.82, 0.9, 1], "fogStartDistance": 20,
//      "fogEndDistance": 90, "skybox": {"shader": "SkyGradient"}}

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class SceneRenderSettings : public Component {
    ENGINE_COMPONENT(SceneRenderSettings)
public:
    void Describe(Fields& f) override;

    RenderSettings values;  // the settings this scene asks for
    // Copies `values` into the world's settings.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FogMode, {"Linear", engine::FogMode::Linear},
                  {"Exponential", engine::FogMode::Exponential},
                  {"ExponentialSquared", engine::FogMode::ExponentialSquared})
