/*
 * Hands SetCoinsText to the balance's change event during Init, and takes it back in OnDestroy if
 * subscribed_ says it was added.
 */
#include "Korvane/UI/CoinsUI.h"

#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "toolkit/Format.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(CoinsUI)

void CoinsUI::Describe(engine::Fields& f) {
    BaseUIBehaviour::Describe(f);
    f("coinsText", coinsText);
}

void CoinsUI::Init() {
    BaseUIBehaviour::Init();
    SaveLoadData* data = SLS::Data();
    // Without a record the label keeps its text and subscribed_ stays false, so OnDestroy has
    // nothing to remove.
    if (!data) return;
    data->Game.Coins.OnValueChanged.Add(this, &CoinsUI::SetCoinsText);
    subscribed_ = true;
    // Shows the current balance without waiting for its first change.
    SetCoinsText(data->Game.Coins.Value());
}

void CoinsUI::OnDestroy() {
    // The record outlives any counter placed in a level scene.
    if (!subscribed_) return;
    if (SaveLoadData* data = SLS::Data()) data->Game.Coins.OnValueChanged.Remove(this, &CoinsUI::SetCoinsText);
}

void CoinsUI::SetCoinsText(int coinsCount) { Format::SetText(coinsText.Get(), "{0}", {coinsCount}); }

}  // namespace Korvane::UI
