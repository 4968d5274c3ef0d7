/*
 * Registers the post-processing volume, names the fields its data may set, and enters it in the
 * render system's volume list while it is enabled. The list keeps enable order and its front entry
 * is the one used, so a volume disabled and enabled again goes behind the others. An effect's name
 * is not among the described fields.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PostProcessVolume)

void BloomEffect::Describe(Fields& f) {
    f("active", active)("intensity", intensity)("threshold", threshold)("scatter", scatter)("tint", tint);
}

void VignetteEffect::Describe(Fields& f) {
    f("active", active)("intensity", intensity)("smoothness", smoothness)("color", color);
}

void ColorAdjustmentsEffect::Describe(Fields& f) {
    f("active", active)("postExposure", postExposure)("contrast", contrast)("saturation", saturation);
    f("colorFilter", colorFilter);
}

void PostProcessVolume::Describe(Fields& f) {
    f("weight", weight)("bloom", bloom)("vignette", vignette)("colorAdjustments", colorAdjustments);
}

// Index 0 is bloom and 1 vignette; every other value, 7 or -1 included, gives the colour
// adjustments.
VolumeEffect& PostProcessVolume::effect(int index) {
    switch (index) {
        case 0: return bloom;
        case 1: return vignette;
        default: return colorAdjustments;
    }
}

void PostProcessVolume::OnEnable() {
    RenderSystem::AddOrdered(world().GetSystem<RenderSystem>().volumes_, *this);
}
void PostProcessVolume::OnDisable() {
    RenderSystem::RemoveOrdered(world().GetSystem<RenderSystem>().volumes_, *this);
}

}  // namespace engine
