#pragma once
// A cover of growing images (circles by default): each scales up and fades in together to cover, then scales on
// and fades out to uncover. The whole step is one tween sequence, killed before the next one starts.

#include <vector>

#include "Korvane/SceneFaders/BaseSceneFaderAnimation.h"
#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Korvane::SceneFaders {

class FaderCircleAnimation : public BaseSceneFaderAnimation {
    ENGINE_COMPONENT(FaderCircleAnimation)
public:
    static constexpr const char* kFullName = "Korvane.SceneFaders.FaderCircleAnimation";

    // One animated image and its timings.
    struct AnimationData {
        engine::Ref<engine::Image> image;
        float showScaleSize = 0;      // uniform scale when covering
        float hideScaleSize = 0;      // uniform scale reached while uncovering
        float showScaleDuration = 0;  // seconds
        float hideScaleDuration = 0;
        float showFadeDuration = 0;
        float hideFadeDuration = 0;
        bool showFadeOut = false;     // covering fades in and back out, so the image ends transparent
        engine::Ease scaleEase = engine::kDefaultEase;
        engine::Ease fadeEase = engine::kDefaultEase;
        void Describe(engine::Fields& f);
    };

    std::vector<AnimationData> animationItems;
    engine::Ref<engine::Image> logo;      // put at scale 0 when covering at once
    engine::Sequence animationSequence;   // the running step

    void Describe(engine::Fields& f) override;

    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    void ShowImmediately() override;
    void HideImmediately() override;
};

}  // namespace Korvane::SceneFaders
