#pragma once
// The simplest cover: a full-screen image that fades, with a "Loading" caption whose dots cycle while it covers.

#include <string>

#include "Korvane/SceneFaders/BaseSceneFaderAnimation.h"
#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::SceneFaders {

class FaderBlackScreenAnimation : public BaseSceneFaderAnimation {
    ENGINE_COMPONENT(FaderBlackScreenAnimation)
public:
    static constexpr const char* kFullName = "Korvane.SceneFaders.FaderBlackScreenAnimation";
    float fadeTime = 0.5f;                           // seconds, each way
    engine::Ease fadeEase = engine::kDefaultEase;    // curve of the cover image's fade
    engine::Ref<engine::Image> fadeImage;            // the full-screen cover
    engine::Ref<engine::CanvasGroup> loadingTextCanvas;
    engine::Ref<engine::TextLabel> loadingText;
    std::string loadingTextStr = "Loading";          // the caption without dots
    float dotsSpeed = 1;                             // dot steps per second

    void Describe(engine::Fields& f) override;

    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    void ShowImmediately() override;
    void HideImmediately() override;

    // The caption at scaled game time `t`: loadingTextStr and floor((t * dotsSpeed) mod 4) dots.
    std::string CaptionAt(float t) const;

private:
    void RefreshCaption();
    // Ends the running fades of the cover and the caption, without completing them, before new ones start.
    void KillFades();

    engine::Tween imageTween;    // the cover image's running fade
    engine::Tween captionTween;  // the caption group's running fade
};

}  // namespace Korvane::SceneFaders
