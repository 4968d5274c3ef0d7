#pragma once
// A screen that fades in and out through the alpha of a canvas group on its own object.

#include "Korvane/UI/BaseUIBehaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Korvane::UI {

class BaseCanvasGroupUI : public BaseUIBehaviour {
    ENGINE_COMPONENT(BaseCanvasGroupUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.BaseCanvasGroupUI";
    engine::Ref<engine::CanvasGroup> canvasGroup;  // on this object
    float fadeTime = 0.5f;                         // seconds per fade
    bool setUpdate = false;                        // fades run on unscaled time (they play while paused)
    engine::Tween hideTween;                       // the fade-out started by the last Hide
    engine::Tween showTween;                       // the fade-in started by the last Show

    void Describe(engine::Fields& f) override;

    // Activates the content and fades it in from alpha 0; OnShow when the fade completes.
    void Show() override;
    // Fades out from alpha 1, then hides at once (content off, OnHide).
    void Hide() override;

protected:
    void OnValidate() override;
    void Init() override;

private:
    engine::Tween Fade(float from, float to);
};

}  // namespace Korvane::UI
