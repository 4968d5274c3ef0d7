#pragma once
// Room for the tweens of play, made when the root scene is created: a warm frame never grows the tween manager's
// stores, whichever weapons, drops and screens a run happens to bring. Designer figures, sized like the pools:
// the peak of tweens alive at once in full runs, with room to spare.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class TweenReserve : public engine::Component {
    ENGINE_COMPONENT(TweenReserve)
public:
    int tweens = 0;         // tweens and sequences alive at once
    int sequences = 0;      // of them sequences
    int sequenceItems = 0;  // items of the longest sequence

    void Describe(engine::Fields& f) override;

protected:
    void Awake() override;
};
