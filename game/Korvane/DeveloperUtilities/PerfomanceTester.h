#pragma once
// The performance tester: a column of switches for the expensive parts of the rendering that exist (the
// directional light's shadows, the sky box, the post-processing volume and each of its effects active at the
// time, the renderer features one by one), each green while on and red while off, and a slider that scales
// the screen resolution in tenths of the resolution at start (slider value 10: the start resolution).
//
// The light, the volume and the sky come with each level scene while the tester lives in the root scene, so
// the column is built on the tool's first frame from what exists then and built again whenever a level has
// loaded; a reference the scene data leaves empty (or whose level has gone) is filled with the world's live
// one.

#include <string>

#include "Korvane/DeveloperUtilities/BaseDeveloperTool.h"
#include "Korvane/DeveloperUtilities/PerfomanceTesterButton.h"
#include "engine/core/Math.h"
#include "engine/render/ForwardRendererData.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::DeveloperUtilities {

class PerfomanceTester : public BaseDeveloperTool {
    ENGINE_COMPONENT(PerfomanceTester)
public:
    engine::Ref<engine::SceneObject> buttonsHolder;  // parent of the created buttons
    engine::Ref<engine::TextLabel> resolutionText;
    engine::Ref<engine::Slider> resolutionSlider;
    engine::Ref<engine::Light> directionalLight;
    engine::Ref<engine::PostProcessVolume> postProcessingVolume;
    engine::Ref<PerfomanceTesterButton> perfomanceTesterButtonTemplate;
    engine::Ref<engine::ForwardRendererData> forwardRendererData;
    engine::Vector2 initialScreenResolution{0};    // the screen at start, pixels (set at start)
    engine::Ref<engine::Material> skyboxMaterial;  // the sky box when built (set at start)

    void Describe(engine::Fields& f) override;

    // Sets the resolution to trunc(value) tenths of the start resolution and shows the scale.
    void OnResolutionValueChanged(float value);
    // Builds the column of switches again from what exists now.
    void BuildButtons();

protected:
    void InitInternal() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded(int levelNumber);
    PerfomanceTesterButton* AddButton(const std::string& name, std::function<bool()> predicate,
                                      std::function<void(bool)> execute);
    void FindMissingReferences();
    bool subscribed_ = false;
    std::string text_;
};

}  // namespace Korvane::DeveloperUtilities
