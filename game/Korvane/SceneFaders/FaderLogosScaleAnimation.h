#pragma once
// A cover of pictures that pop up one after another (and shrink away one after another to uncover), in an order
// that is shuffled anew each time the cover jumps in or out at once.

#include <functional>
#include <vector>

#include "Korvane/SceneFaders/BaseSceneFaderAnimation.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::SceneFaders {

class FaderLogosScaleAnimation : public BaseSceneFaderAnimation {
    ENGINE_COMPONENT(FaderLogosScaleAnimation)
public:
    static constexpr const char* kFullName = "Korvane.SceneFaders.FaderLogosScaleAnimation";
    std::vector<engine::Ref<engine::RectTransform>> items;  // the pictures, in animation order
    float itemAppearTime = 1;                               // seconds each picture takes to reach scale 1
    float itemHideTime = 1;                                 // seconds each picture takes to reach scale 0
    float itemAnimationDelay = 0.1f;                        // seconds between two pictures' starts
    engine::Ease itemAnimationEase = engine::Ease::InOutCubic;

    void Describe(engine::Fields& f) override;

    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    void ShowImmediately() override;
    void HideImmediately() override;

private:
    engine::Routine ScaleItems(float scale, float time, std::function<void()> callback);
    void SetAll(float scale);
};

}  // namespace Korvane::SceneFaders
