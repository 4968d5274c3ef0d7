#pragma once
// Pulses the coin icons whenever the coin balance rises (never when it falls). The pulse plays on unscaled time,
// because coins arrive on the end screens, which pause the game.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Korvane::UI {

class CoinsPulseUI : public engine::Component {
    ENGINE_COMPONENT(CoinsPulseUI)
public:
    std::vector<engine::Ref<engine::SceneObject>> pulseObjects;  // what pulses, typically the coin icons
    engine::Vector2 pulseMinMax{1, 1.25f};  // x: the scale a pulse starts from, y: the scale it tweens to
    float pulseDuration = 0.5f;             // seconds
    int previousCoinsCount = 0;             // the last balance seen
    engine::Sequence sequence;              // the running pulse

    void Describe(engine::Fields& f) override;

    // Pulses when `coinsCount` is above the last balance seen; remembers it in every case.
    void Coins_OnValueChanged(int coinsCount);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace Korvane::UI
