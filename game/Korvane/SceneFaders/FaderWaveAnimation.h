#pragma once
// A cover of horizontal bands that fill in from alternating sides, and empty again to uncover. The bands are made
// once, when the component is created, from templates cycled in order.

#include <functional>
#include <vector>

#include "Korvane/SceneFaders/BaseSceneFaderAnimation.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

namespace Korvane::SceneFaders {

class FaderWaveAnimation : public BaseSceneFaderAnimation {
    ENGINE_COMPONENT(FaderWaveAnimation)
public:
    static constexpr const char* kFullName = "Korvane.SceneFaders.FaderWaveAnimation";
    std::vector<engine::Ref<engine::Image>> waveTemplates;  // band templates, cycled
    engine::Ref<engine::VerticalLayoutGroup> waveParrent;   // receives the bands
    float animationTime = 0;                                // seconds per cover or uncover
    float waveCount = 0;                                    // bands: rounded up; none at 0 or below
    engine::Ref<engine::CanvasGroup> loadingText;
    std::vector<engine::Ref<engine::Image>> parts;          // the created bands

    void Describe(engine::Fields& f) override;

    // Makes the bands (see the class comment); clears `parts` first.
    void Generate();

    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    void ShowImmediately() override;
    void HideImmediately() override;

protected:
    void Awake() override;

private:
    engine::Routine Fill(float amount, std::function<void()> callback);
    void SetAll(float amount);
};

}  // namespace Korvane::SceneFaders
