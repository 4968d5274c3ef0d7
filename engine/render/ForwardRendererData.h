#pragma once
// The renderer's list of switchable features, drawn after the world and before the post-processing volume.
// The first enabled component is used.
//
//     {"type": "ForwardRendererData", "features": [
//         {"name": "Outline", "kind": "Outline", "active": true, "color": [0.05, 0.05, 0.08, 1]},
//         {"name": "SSAO", "kind": "ScreenSpaceAmbientOcclusion", "active": true, "intensity": 1}]}

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class RendererFeatureKind { Outline, ScreenSpaceAmbientOcclusion };

struct RendererFeature {
    std::string name;
    RendererFeatureKind kind = RendererFeatureKind::Outline;
    bool active = true;
    float intensity = 1;          // outline opacity, or occlusion strength
    float radius = 1;             // outline width in pixels of the world target, or occlusion radius in world units
    Color color{0, 0, 0, 1};      // outline colour
    void Describe(Fields& f);
};

class ForwardRendererData : public Component {
    ENGINE_COMPONENT(ForwardRendererData)
public:
    void Describe(Fields& f) override;

    std::vector<RendererFeature> features;

    // The first active feature of `kind`, or nullptr.
    const RendererFeature* FindActive(RendererFeatureKind kind) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RendererFeatureKind, {"Outline", engine::RendererFeatureKind::Outline},
                  {"ScreenSpaceAmbientOcclusion", engine::RendererFeatureKind::ScreenSpaceAmbientOcclusion})
