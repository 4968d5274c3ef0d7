#pragma once
// Pipeline-wide quality settings: the render scale (the world is drawn into a target of screen size times this
// and scaled up to the screen) and the shadow map. The first enabled asset is used; without one the defaults
// below apply.
//
//     {"type": "RenderPipelineAsset", "renderScale": 1, "shadowDistance": 60}

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class RenderPipelineAsset : public Component {
    ENGINE_COMPONENT(RenderPipelineAsset)
public:
    void Describe(Fields& f) override;

    float renderScale = 1;        // 0.1 .. 2; values outside are clamped when drawing
    float shadowDistance = 60;    // world units from the camera that shadows cover
    int shadowResolution = 2048;  // shadow map size in texels (256 .. 4096)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
};

}  // namespace engine
