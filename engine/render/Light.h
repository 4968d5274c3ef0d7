#pragma once
// The directional light: sunlight along its object's +Z, with colour, intensity and shadows. The first enabled
// directional light lights the world; without one the world is lit by the ambient colour alone.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    void Describe(Fields& f) override;

    LightType type = LightType::Directional;  // not in scene data: "type" there names the component
    Color color{1, 0.96f, 0.89f, 1};
    float intensity = 1;
    LightShadows shadows = LightShadows::Soft;  // None switches shadow casting off
    float shadowStrength = 1;                   // 0 no darkening .. 1 full shadow colour
    float shadowBias = 0.05f;                   // world units along the normal, against self-shadowing

    // The light's direction of travel (its forward axis).
    Vector3 direction() const { return transform().forward(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LightType, {"Directional", engine::LightType::Directional})
ENGINE_ENUM_NAMES(engine::LightShadows, {"None", engine::LightShadows::None}, {"Hard", engine::LightShadows::Hard},
                  {"Soft", engine::LightShadows::Soft})
