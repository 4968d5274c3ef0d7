#pragma once
// Chooses the graphics quality once: shortly after the first level-loaded event it hears, it measures the frame
// rate for a fraction of a second (real time, so a pause does not stop it) and applies the high-quality set when
// the average is above `requiredFPSHighQuality`, the low-quality set otherwise. A set decides the render scale
// (ramped over one second), the directional light's shadows, the water surface's material and the
// post-processing volume. Nothing is stored: every start measures again. Each target is optional.
//
// The frames right after a level load are slow (new meshes and shaders reach the GPU, the start screen slides in)
// and say little of the rate a player then sees. With `settleTolerance` above 0 the optimizer waits for the level
// to settle: it measures again and again, `calculaionTime` each, until two measurements in a row agree within that
// fraction of the later one, and decides on the later one; after `settleTimeout` real seconds of measuring the last
// measurement decides. With 0 it decides on the first measurement.
//
// Log lines: "PerfomanceOptimizator - AverageFPS: <average>" (one per measurement), then
// "PerfomanceOptimizator - SetHighQuality" or "PerfomanceOptimizator - SetLowQuality".

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Renderer.h"

class GameC;

namespace Korvane::DeveloperUtilities {

class PerfomanceOptimizator : public engine::Component {
    ENGINE_COMPONENT(PerfomanceOptimizator)
public:
    // One set of graphics settings.
    struct QualitySettingsData {
        float renderScale = 0;                    // the target render scale
        bool showShadows = false;                 // soft shadows of the directional light, or none
        engine::Ref<engine::Material> waterMaterial;  // the water renderer's material
        bool enablePostProcessing = false;        // the post-processing volume's enabled state
        void Describe(engine::Fields& f);
    };

    engine::Ref<engine::Light> directionalLight;
    engine::Ref<engine::RenderPipelineAsset> renderPipelineAsset;
    engine::Ref<engine::PostProcessVolume> postProcessingVolume;
    engine::Ref<engine::Renderer> waterRenderer;
    float calculaionDelay = 0.5f;         // real seconds from the level load to the measurement
    float calculaionTime = 0.25f;         // real seconds of measurement (above 0)
    float requiredFPSHighQuality = 50;    // the high set needs an average strictly above this
    float settleTolerance = 0;            // two measurements this close (a fraction) mean the level has settled
    float settleTimeout = 5;              // real seconds of measuring after which the last measurement decides
    QualitySettingsData lowQualitySettings;
    QualitySettingsData highQualitySettings;

    void Describe(engine::Fields& f) override;

    // Applies the high set above the threshold, the low set otherwise.
    void SetQuality(float averageFramerate);
    void SetHighQuality();
    void SetLowQuality();
    void SetQuality(const QualitySettingsData& qualitySettings);
    void SetShadows(bool showShadows);
    void SetWater(engine::Material* waterMaterial);
    // Ramps the pipeline's render scale from its current value to `value` over one second of real time.
    void SetRenderSacle(float value);
    void SetPostProcessing(bool enable);

    // Samples frames for `calculaionTime` real seconds, logs the average and hands it to `onComplete`; with no
    // sample nothing is chosen.
    engine::Routine Averaging(std::function<void(float)> onComplete);
    // One sample of the smoothed frame duration: trunc(1 / dt); false when the duration is not above 0.
    static bool Sample(float smoothDeltaTime, float& fps);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded(int levelNumber);
    engine::Routine Check();
    engine::Routine RenderScale(float from, float to, float scaleTime);
    bool subscribed_ = false;

    // The choice of this run of the game. Every level scene has its own optimizer (its targets are level
    // objects), so the first one measures and records the set, and the later ones put the same set on their
    // own level at once. Kept per game root, so a new world (a test) measures again.
    enum class Chosen { None, High, Low };
    static Chosen chosen_;
    static engine::Ref<::GameC> chosenBy_;
};

}  // namespace Korvane::DeveloperUtilities
