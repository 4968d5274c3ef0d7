#include "Korvane/SceneFaders/FaderWaveAnimation.h"

#include <cmath>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Korvane::SceneFaders {

ENGINE_REGISTER_COMPONENT(FaderWaveAnimation)

void FaderWaveAnimation::Describe(engine::Fields& f) {
    BaseSceneFaderAnimation::Describe(f);
    f("waveTemplates", waveTemplates)("waveParrent", waveParrent)("animationTime", animationTime);
    f("waveCount", waveCount).Range(-1000, 1000)("loadingText", loadingText);
}

void FaderWaveAnimation::Awake() { Generate(); }

void FaderWaveAnimation::Generate() {
    parts.clear();
    // The negated comparison also rejects a NaN count, which must not reach the cast to int below.
    if (!waveParrent || waveTemplates.empty() || !(waveCount > 0)) return;
    // A count of 2.2 makes 3 bands; an empty template or a copy without an image lowers the number
    // that reaches `parts`.
    const int count = static_cast<int>(std::ceil(waveCount));
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(i) % waveTemplates.size();
        const engine::Image* band = waveTemplates[k].Get();
        if (!band) continue;
        engine::SceneObject* copy = engine::WorldOf(*this).Instantiate(band->gameObject(), &waveParrent->transform());
        auto* image = copy->GetComponent<engine::Image>();
        if (!image) continue;
        image->type = engine::ImageType::Filled;
        image->fillMethod = engine::FillMethod::Horizontal;
        // The side goes by template, not by band. Three templates and five bands give k = 0, 1, 2,
        // 0, 1 and origins 1, 0, 1, 1, 0, so bands 2 and 3 share a side; an even number of
        // templates keeps the sides alternating.
        image->fillOrigin = k % 2 == 0 ? 1 : 0;  // even templates fill from the right, odd ones from the left
        parts.emplace_back(image);
    }
}

void FaderWaveAnimation::Show(std::function<void()> callback) {
    StopAllRoutines();
    StartRoutine(Fill(1, std::move(callback)));
}

void FaderWaveAnimation::Hide(std::function<void()> callback) {
    StopAllRoutines();
    StartRoutine(Fill(0, std::move(callback)));
}

engine::Routine FaderWaveAnimation::Fill(float amount, std::function<void()> callback) {
    for (const auto& band : parts) {
        if (!band) continue;
        engine::KillTweens(*band);
        Timed(engine::TweenFillAmount(*band, amount, animationTime).SetEase(engine::Ease::Linear));
    }
    if (loadingText) {
        engine::KillTweens(*loadingText);
        Timed(engine::TweenFade(*loadingText, amount, animationTime));
    }
    co_await WaitFor(animationTime);
    if (callback) callback();
}

void FaderWaveAnimation::SetAll(float amount) {
    StopAllRoutines();
    for (const auto& band : parts) {
        if (!band) continue;
        engine::KillTweens(*band);
        band->fillAmount = amount;
    }
    if (loadingText) {
        engine::KillTweens(*loadingText);
        loadingText->alpha = amount;
    }
}

void FaderWaveAnimation::ShowImmediately() {
    gameObject().SetActive(true);
    SetAll(1);
}

void FaderWaveAnimation::HideImmediately() { SetAll(0); }

}  // namespace Korvane::SceneFaders
