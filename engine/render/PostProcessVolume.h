#pragma once
// The post-processing volume: full-screen effects applied to the world picture, each switchable on its own,
// the whole volume switchable by enabling or disabling the component. The first enabled volume is used.
//
//     {"type": "PostProcessVolume", "bloom": {"active": true, "intensity": 0.8, "threshold": 0.75},
//      "vignette": {"active": true, "intensity": 0.35}, "colorAdjustments": {"active": true, "saturation": 15}}
//
// The effects in profile order: Bloom, Vignette, ColorAdjustments.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

// What every effect has: a name (buttons show it) and an active flag.
struct VolumeEffect {
    std::string name;
    bool active = true;
};

struct BloomEffect : VolumeEffect {
    BloomEffect() { name = "Bloom"; }
    float intensity = 0.8f;   // strength of the glow added
    float threshold = 0.8f;   // brightness (0..1 of the brightest channel) where glow starts
    float scatter = 0.7f;     // 0 tight .. 1 wide glow
    Color tint{1, 1, 1, 1};
    void Describe(Fields& f);
};

struct VignetteEffect : VolumeEffect {
    VignetteEffect() { name = "Vignette"; }
    float intensity = 0.3f;   // 0 none .. 1 corners black
    float smoothness = 0.4f;  // width of the fall-off
    Color color{0, 0, 0, 1};
    void Describe(Fields& f);
};

struct ColorAdjustmentsEffect : VolumeEffect {
    ColorAdjustmentsEffect() { name = "ColorAdjustments"; }
    float postExposure = 0;   // stops
    float contrast = 0;       // -100 .. 100
    float saturation = 0;     // -100 .. 100
    Color colorFilter{1, 1, 1, 1};
    void Describe(Fields& f);
};

class PostProcessVolume : public Component {
    ENGINE_COMPONENT(PostProcessVolume)
public:
    void Describe(Fields& f) override;

    float weight = 1;  // 0 no effect .. 1 full effect
    BloomEffect bloom;
    VignetteEffect vignette;
    ColorAdjustmentsEffect colorAdjustments;

    // The effects in profile order, for tools that list them.
    int effectCount() const { return 3; }
    VolumeEffect& effect(int index);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
};

}  // namespace engine
