/*
 * Links five hub events to the banner: each handler passes its fixed phrase to PlayText, which
 * recolours the label and starts a fade. The hub found in Start is kept so that OnDestroy can
 * remove the same five handlers.
 */
#include "pickups/BusterUI.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiTweens.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(BusterUI)

void BusterUI::Describe(engine::Fields& f) {
    BaseUIBehaviour::Describe(f);
    f("textUI", textUI)("startColor", startColor)("clearColor", clearColor)("duration", duration)("curve", curve);
}

void BusterUI::Start() {
    BaseUIBehaviour::Start();
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (!hub) return;
    hub->OnItemIce.Add(this, &BusterUI::OnItemIce);
    hub->OnNukeUse.Add(this, &BusterUI::OnNukeUse);
    hub->OnItemTire.Add(this, &BusterUI::OnItemTire);
    hub->OnItemFire.Add(this, &BusterUI::OnItemFire);
    hub->OnItemMagnet.Add(this, &BusterUI::OnItemMagnet);
}

void BusterUI::OnDestroy() {
    if (!hub) return;
    hub->OnItemIce.Remove(this, &BusterUI::OnItemIce);
    hub->OnNukeUse.Remove(this, &BusterUI::OnNukeUse);
    hub->OnItemTire.Remove(this, &BusterUI::OnItemTire);
    hub->OnItemFire.Remove(this, &BusterUI::OnItemFire);
    hub->OnItemMagnet.Remove(this, &BusterUI::OnItemMagnet);
}

void BusterUI::PlayText(const std::string& text) {
    engine::TextLabel* label = textUI.Get();
    if (!label) return;
    label->SetText(text);
    // An older fade still running would go on writing the label's colour over the new phrase, so
    // it ends before startColor is set.
    if (fadeTween.IsActive()) fadeTween.Kill();
    label->color = startColor;
    fadeTween = engine::TweenColor(*label, clearColor, duration);
    // With an empty curve the tween keeps its default easing.
    if (!curve.empty()) fadeTween.SetEase(curve);
}
