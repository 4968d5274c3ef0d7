#include "session/HelthC.h"

#include <algorithm>
#include <cmath>

#include "app/GameC.h"
#include "app/PlayerSettings.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "session/EventsC.h"
#include "session/LevelC.h"

ENGINE_REGISTER_COMPONENT(HelthC)

void HelthC::Start() {
    if (engine::Image* bar = image.Get()) {
        restColor_ = bar->color;
        shown_ = bar->fillAmount;
    }
    GameC* game = GameC::Instance();
    hub = game ? game->events.Get() : nullptr;
    if (EventsC* events = hub.Get()) events->OnPlayerHelthChange.Add(this, &HelthC::OnPlayerHelthChange);
}

void HelthC::OnDestroy() {
    if (EventsC* events = hub.Get()) events->OnPlayerHelthChange.Remove(this, &HelthC::OnPlayerHelthChange);
}

void HelthC::OnPlayerHelthChange(float value) {
    // Compared with the last reported value, not the bar's fill, which may still be on its way
    // there.
    if (value < shown_) Flash();
    shown_ = value;
    fillTween.Kill();
    engine::Image* bar = image.Get();
    if (!bar || fillSpeed <= 0) return;
    const float duration = std::fabs(bar->fillAmount - value) / fillSpeed;
    fillTween = engine::TweenFillAmount(*bar, value, duration).SetEase(engine::Ease::Linear);
}

void HelthC::Flash() {
    engine::Image* bar = image.Get();
    if (!bar || flashDuration <= 0 || flashTween.IsActive()) return;
    const float half = flashDuration * 0.5f;
    // With reduced motion the bar goes only part of the way to its flash colour.
    const LevelC* level = LevelC::Instance();
    const engine::Color peak = PlayerSettings::ReducedMotion() && level
                                   ? glm::mix(restColor_, flashColor, std::clamp(level->reducedMotionFlash, 0.0f, 1.0f))
                                   : flashColor;
    flashTween = engine::TweenColor(*bar, peak, half).OnComplete([this, half] {
        if (engine::Image* b = image.Get()) {
            flashTween = engine::TweenColor(*b, restColor_, half).SetLink(this).OnKill([this] { flashTween = {}; });
        }
    }).SetLink(this);
}
