/*
 * Listens to the saved coin balance and compares each new value with previousCoinsCount to tell a
 * gain from a loss. A gain replaces the running sequence with a new one that scales all the set
 * objects together.
 */
#include "Korvane/UI/CoinsPulseUI.h"

#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(CoinsPulseUI)

void CoinsPulseUI::Describe(engine::Fields& f) {
    f("pulseObjects", pulseObjects)("pulseMinMax", pulseMinMax)("pulseDuration", pulseDuration);
}

void CoinsPulseUI::Start() {
    SaveLoadData* data = SLS::Data();
    if (!data) return;
    data->Game.Coins.OnValueChanged.Add(this, &CoinsPulseUI::Coins_OnValueChanged);
    subscribed_ = true;
    // Starting from the current balance keeps the first change from being compared with 0.
    previousCoinsCount = data->Game.Coins.Value();
}

void CoinsPulseUI::OnDestroy() {
    if (!subscribed_) return;
    if (SaveLoadData* data = SLS::Data()) data->Game.Coins.OnValueChanged.Remove(this, &CoinsPulseUI::Coins_OnValueChanged);
}

void CoinsPulseUI::Coins_OnValueChanged(int coinsCount) {
    if (coinsCount > previousCoinsCount) {
        // Ends the previous pulse first, so two sequences never scale the same objects; From then
        // restarts each object at pulseMinMax.x.
        sequence.Kill(false);
        sequence = engine::WorldOf(*this).tweens().CreateSequence();
        for (const auto& object : pulseObjects) {
            if (!object) continue;
            sequence.Join(engine::TweenScale(object->transform, pulseMinMax.y, pulseDuration)
                              .From(pulseMinMax.x)
                              .SetEase(engine::Ease::OutElastic));
        }
        sequence.SetUpdate(true).SetLink(this);
    }
    // Updated on losses too: after 50, 30, 40 the last step pulses, because 40 is compared with
    // 30.
    previousCoinsCount = coinsCount;
}

}  // namespace Korvane::UI
