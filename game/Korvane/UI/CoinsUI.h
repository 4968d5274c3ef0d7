#pragma once
// The coin counter: shows the saved coin balance and follows every change of it.

#include "Korvane/UI/BaseUIBehaviour.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::UI {

class CoinsUI : public BaseUIBehaviour {
    ENGINE_COMPONENT(CoinsUI)
public:
    engine::Ref<engine::TextLabel> coinsText;

    void Describe(engine::Fields& f) override;

    // Shows `coinsCount` in its default text form.
    void SetCoinsText(int coinsCount);

protected:
    void Init() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace Korvane::UI
