#include "Korvane/DeveloperUtilities/PerfomanceOptimizator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/TextFormat.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(PerfomanceOptimizator)

void PerfomanceOptimizator::QualitySettingsData::Describe(engine::Fields& f) {
    f("renderScale", renderScale)("showShadows", showShadows)("waterMaterial", waterMaterial);
    f("enablePostProcessing", enablePostProcessing);
}

void PerfomanceOptimizator::Describe(engine::Fields& f) {
    f("directionalLight", directionalLight)("renderPipelineAsset", renderPipelineAsset);
    f("postProcessingVolume", postProcessingVolume)("waterRenderer", waterRenderer);
    f("calculaionDelay", calculaionDelay)("calculaionTime", calculaionTime);
    f("requiredFPSHighQuality", requiredFPSHighQuality)("settleTolerance", settleTolerance)("settleTimeout", settleTimeout);
    f("lowQualitySettings", lowQualitySettings)("highQualitySettings", highQualitySettings);
}

void PerfomanceOptimizator::Start() {
    if (GameC* game = GameC::Instance()) {
        game->OnLevelLoaded.Add(this, &PerfomanceOptimizator::OnLevelLoaded);
        subscribed_ = true;
    }
}

void PerfomanceOptimizator::OnDestroy() {
    // The flag is false again once the first level event has been handled, so the handler is not
    // removed a second time.
    if (!subscribed_) return;
    if (GameC* game = GameC::Instance()) game->OnLevelLoaded.Remove(this, &PerfomanceOptimizator::OnLevelLoaded);
}

PerfomanceOptimizator::Chosen PerfomanceOptimizator::chosen_ = PerfomanceOptimizator::Chosen::None;
engine::Ref<GameC> PerfomanceOptimizator::chosenBy_;

void PerfomanceOptimizator::OnLevelLoaded(int levelNumber) {
    (void)levelNumber;
    GameC* game = GameC::Instance();
    // One event is enough: the handler takes itself off, so later loads do not start another
    // measurement from this component.
    if (game) game->OnLevelLoaded.Remove(this, &PerfomanceOptimizator::OnLevelLoaded);
    subscribed_ = false;
    // Measured already in this run of the game: this level gets the same set, without a new measurement.
    if (game && chosenBy_.Get() == game && chosen_ != Chosen::None) {
        SetQuality(chosen_ == Chosen::High ? highQualitySettings : lowQualitySettings);
        return;
    }
    StartRoutine(Check());
}

engine::Routine PerfomanceOptimizator::Check() {
    co_await engine::WaitRealSeconds(calculaionDelay);
    if (!(settleTolerance > 0)) {
        co_await Averaging([this](float average) { SetQuality(average); });
        co_return;
    }
    const double start = engine::Time::realtimeSinceStartup();
    float previous = -1;
    float average = 0;
    for (;;) {
        bool measured = false;
        co_await Averaging([&average, &measured](float a) {
            average = a;
            measured = true;
        });
        if (!measured) co_return;
        const bool settled = previous >= 0 && std::fabs(average - previous) <= settleTolerance * average;
        if (settled || engine::Time::realtimeSinceStartup() - start >= settleTimeout) break;
        previous = average;
    }
    SetQuality(average);
}

bool PerfomanceOptimizator::Sample(float smoothDeltaTime, float& fps) {
    // A zero duration (a paused first frame) has no rate.
    if (!(smoothDeltaTime > 0)) return false;
    // Cuts to whole frames: 0.0169 s gives 59.17, which becomes 59.
    fps = std::trunc(1.0f / smoothDeltaTime);
    return true;
}

engine::Routine PerfomanceOptimizator::Averaging(std::function<void(float)> onComplete) {
    std::vector<float> samples;
    samples.reserve(64);
    float remaining = calculaionTime;
    while (remaining > 0) {
        // The number of samples depends on the frame rate: with 0.25 s to fill and frames of 0.1
        // s, the time left goes 0.15, 0.05, -0.05, which makes three samples.
        remaining -= engine::Time::unscaledDeltaTime();
        float fps = 0;
        if (Sample(engine::Time::smoothDeltaTime(), fps)) samples.push_back(fps);
        co_await engine::NextFrame();
    }
    // Leaving here also keeps the division below from a count of zero.
    if (samples.empty()) co_return;
    double sum = 0;
    for (float s : samples) sum += s;
    const float average = static_cast<float>(sum / static_cast<double>(samples.size()));
    engine::Log::Info("PerfomanceOptimizator - AverageFPS: " + engine::FloatToText(average));
    if (onComplete) onComplete(average);
}

void PerfomanceOptimizator::SetQuality(float averageFramerate) {
    // With the default threshold of 50, an average of exactly 50 gives the low set and 50.5 the
    // high one.
    const bool high = averageFramerate > requiredFPSHighQuality;
    if (high) {
        SetHighQuality();
    } else {
        SetLowQuality();
    }
    // Recorded only for a measured average: a direct call of SetHighQuality or SetLowQuality
    // leaves the record as it was.
    chosen_ = high ? Chosen::High : Chosen::Low;
    chosenBy_ = GameC::Instance();
}

void PerfomanceOptimizator::SetHighQuality() {
    // The argument's type picks the overload that applies a set, not the one that takes an
    // average, so this does not call itself.
    SetQuality(highQualitySettings);
    engine::Log::Info("PerfomanceOptimizator - SetHighQuality");
}

void PerfomanceOptimizator::SetLowQuality() {
    SetQuality(lowQualitySettings);
    engine::Log::Info("PerfomanceOptimizator - SetLowQuality");
}

void PerfomanceOptimizator::SetQuality(const QualitySettingsData& qualitySettings) {
    SetShadows(qualitySettings.showShadows);
    SetWater(qualitySettings.waterMaterial.Get());
    SetRenderSacle(qualitySettings.renderScale);
    SetPostProcessing(qualitySettings.enablePostProcessing);
}

void PerfomanceOptimizator::SetShadows(bool showShadows) {
    if (directionalLight) directionalLight->shadows = showShadows ? engine::LightShadows::Soft : engine::LightShadows::None;
}

void PerfomanceOptimizator::SetWater(engine::Material* waterMaterial) {
    if (waterRenderer) waterRenderer->SetSharedMaterial(waterMaterial);
}

void PerfomanceOptimizator::SetRenderSacle(float value) {
    if (renderPipelineAsset) StartRoutine(RenderScale(renderPipelineAsset->renderScale, value, 1.0f));
}

engine::Routine PerfomanceOptimizator::RenderScale(float from, float to, float scaleTime) {
    float percent = 0;
    const float speed = 1.0f / scaleTime;
    for (;;) {
        // The share of the ramp done so far: going from 1.0 to 0.5 in one second, a first frame of
        // 0.25 s gives 0.25 and a scale of 0.875.
        percent += speed * engine::Time::unscaledDeltaTime();
        // Tested again after each wait, since the asset may have gone between two frames.
        if (!renderPipelineAsset) co_return;
        // The last step lands exactly on `to`.
        renderPipelineAsset->renderScale = percent >= 1 ? to : from + std::clamp(percent, 0.0f, 1.0f) * (to - from);
        if (percent >= 1) co_return;
        co_await engine::NextFrame();
    }
}

void PerfomanceOptimizator::SetPostProcessing(bool enable) {
    if (postProcessingVolume) postProcessingVolume->SetEnabled(enable);
}

}  // namespace Korvane::DeveloperUtilities
