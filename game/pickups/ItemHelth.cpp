/*
 * Moves the pack through three tweens held in one handle, each started by the completion of the
 * one before, and ends in Use, which tells the hub if there is one.
 */
#include "pickups/ItemHelth.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(ItemHelth)

void ItemHelth::Describe(engine::Fields& f) {
    Item::Describe(f);
    f("power", power)("Curve", Curve);
}

void ItemHelth::MoveToUse(engine::Vector3 value) {
    DisableTriggers();
    LocalMoveTo(engine::Vector3(value.x, 2, value.z));
    // Each step starts when the previous one has completed, so there is nothing left of it to kill.
    moveTween.OnComplete([this, value] {
        moveTween = engine::TweenLocalRotation(transform(), engine::Vector3(0, 1, 0), 1);
        if (!Curve.empty()) moveTween.SetEase(Curve);
        // The callback copies value because it runs after MoveToUse has returned.
        moveTween.SetLink(this).OnComplete([this, value] {
            engine::Transform& t = transform();
            // Measured after the hop, so just the height is left to cover: from y 2 to y 0 it is
            // FlightTime(2).
            const float duration = FlightTime(glm::length(value - t.localPosition()));
            moveTween = engine::TweenLocalPosition(t, value, duration).SetEase(engine::Ease::Linear);
            moveTween.SetLink(this).OnComplete([this] { Use(); });
        });
    });
}

void ItemHelth::Use() {
    if (EventsC* hub = Hub()) hub->ItemHealth(power);
    Item::Use();
}
