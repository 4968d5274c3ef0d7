/*
 * Turns game events into the look of the experience bar. Progress events tween the fill, level
 * events write the label, and session start, death and level load slide the panel between two
 * stored places. Start works out those places before it subscribes, and OnDestroy takes the same
 * subscriptions back. The fill and the slide each keep one tween handle that is killed before a
 * new tween is stored, so the latest event wins.
 */
#include "session/ExpirienceUI.h"

#include <cmath>
#include <string>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiTweens.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(ExpirienceUI)

void ExpirienceUI::Describe(engine::Fields& f) {
    BaseUIBehaviour::Describe(f);
    f("levelText", levelText)("expImageBG", expImageBG)("expImage", expImage)("ExpBur", ExpBur);
    f("duration", duration)("positionDown", positionDown)("positionUp", positionUp)("fillSpeed", fillSpeed);
}

void ExpirienceUI::Start() {
    if (engine::RectTransform* panel = ExpBur.Get()) {
        const engine::Vector3 shown(panel->anchoredPosition, 0);
        // The hidden place must be computed while positionDown still holds the offset, which is
        // subtracted: a panel shown at y -40 with an offset of 100 hides at y -140.
        positionUp = shown - positionDown;
        positionDown = shown;
    }
    BaseUIBehaviour::Start();
    OnExpirienceProgress(0);
    GameC* game = GameC::Instance();
    if (game) hub = game->events;
    if (EventsC* events = hub.Get()) {
        events->OnExpirienceProgress.Add(this, &ExpirienceUI::OnExpirienceProgress);
        events->OnLevelUped.Add(this, &ExpirienceUI::OnLevelUped);
        events->OnStartSession.Add(this, &ExpirienceUI::OnStartSession);
        events->OnPlayerDeath.Add(this, &ExpirienceUI::OnPlayerDeath);
    }
    if (game) game->OnLevelLoaded.Add(this, &ExpirienceUI::OnLevelLoaded);
}

void ExpirienceUI::OnDestroy() {
    if (EventsC* events = hub.Get()) {
        events->OnExpirienceProgress.Remove(this, &ExpirienceUI::OnExpirienceProgress);
        events->OnLevelUped.Remove(this, &ExpirienceUI::OnLevelUped);
        events->OnStartSession.Remove(this, &ExpirienceUI::OnStartSession);
        events->OnPlayerDeath.Remove(this, &ExpirienceUI::OnPlayerDeath);
    }
    if (GameC* game = GameC::Instance()) game->OnLevelLoaded.Remove(this, &ExpirienceUI::OnLevelLoaded);
}

void ExpirienceUI::OnExpirienceProgress(float value) {
    fillTween.Kill();
    engine::Image* bar = expImage.Get();
    if (!bar) return;
    float seconds = 0.2f;
    // The time follows the distance, so the fill speed stays even: from 0.2 to 0.7 at fillSpeed 2
    // takes 0.25 seconds. A fillSpeed of zero or less gives 0 seconds instead of a division by
    // zero.
    if (value != 0) seconds = fillSpeed > 0 ? std::fabs(bar->fillAmount - value) / fillSpeed : 0;
    fillTween = engine::TweenFillAmount(*bar, value, seconds).SetEase(engine::Ease::Linear).SetUpdate(true);
}

void ExpirienceUI::OnLevelUped(int value) {
    if (engine::TextLabel* label = levelText.Get()) label->SetText(std::to_string(value));
}

void ExpirienceUI::Slide(engine::Vector3 to) {
    engine::RectTransform* panel = ExpBur.Get();
    if (!panel) return;
    // A new slide replaces one still running, so the bar never ends between its two places.
    slideTween_.Kill();
    slideTween_ = engine::TweenAnchoredPosition(*panel, engine::Vector2(to), duration);
}

void ExpirienceUI::OnStartSession() { Slide(positionDown); }

void ExpirienceUI::OnPlayerDeath(engine::Vector3 value) {
    (void)value;
    Slide(positionUp);
}

void ExpirienceUI::OnLevelLoaded(int value) {
    (void)value;
    Slide(positionUp);
    OnExpirienceProgress(0);
    OnLevelUped(0);
}
