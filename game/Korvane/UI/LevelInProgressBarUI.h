#pragma once
// One icon of the level row: completed, active (pulsing in alpha and scale) or inactive. Only the active icon
// has running tweens.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Korvane::UI {

class LevelInProgressBarUI : public engine::Component {
    ENGINE_COMPONENT(LevelInProgressBarUI)
public:
    engine::Ref<engine::Image> icon;
    engine::Sprite activeSprite, inactiveSprite, completedSprite;
    float pulseDuration = 0;  // seconds of one pulse pass
    float minPulseAlpha = 0, maxPulseAlpha = 0;
    float minPulseScale = 0.9f, maxPulseScale = 1.1f;
    engine::Ease pulseEase = engine::Ease::InOutCirc;
    engine::Tween pulseTween;  // the running alpha pulse
    engine::Tween scaleTween;  // the running scale pulse
    engine::Vector3 startScale{1};  // the icon's local scale when this component was created

    void Describe(engine::Fields& f) override;

    void SetCompleted();
    void SetActive();
    void SetInactive();
    void SetIconAlpha(float alpha);
    float GetIconAlpha() const;

protected:
    void Awake() override;

private:
    void SetSprite(const engine::Sprite& sprite);
    void PulseStart();
    void PulseStop();
};

}  // namespace Korvane::UI
