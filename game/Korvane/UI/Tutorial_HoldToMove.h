#pragma once
// The hold hint: a hand that presses (shrinks), sways to both sides while pressed, and lets go, again and again:
// one cycle every 2 x moveTime + 2 x pressTime + interval seconds.

#include "Korvane/UI/TutorialItem.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::UI {

class Tutorial_HoldToMove : public TutorialItem {
    ENGINE_COMPONENT(Tutorial_HoldToMove)
public:
    static constexpr const char* kFullName = "Korvane.UI.Tutorial_HoldToMove";
    engine::Ref<engine::RectTransform> hand;
    float moveTime = 0;   // seconds of one full sway
    float pressTime = 0;  // seconds of the press and of the release
    float interval = 0;   // seconds of rest in each cycle

    void Describe(engine::Fields& f) override;
    void Play() override;

private:
    engine::Routine Cycle();
};

}  // namespace Korvane::UI
