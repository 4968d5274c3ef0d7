#pragma once
// The swipe hint: a hand that slides from the middle to one side while fading out, then from the middle to the
// other side, one swipe every `moveTime` seconds.

#include "Korvane/UI/TutorialItem.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace Korvane::UI {

class Tutorial_Swipe : public TutorialItem {
    ENGINE_COMPONENT(Tutorial_Swipe)
public:
    static constexpr const char* kFullName = "Korvane.UI.Tutorial_Swipe";
    engine::Ref<engine::Image> hand;
    float moveTime = 0;  // seconds per swipe, both halves

    void Describe(engine::Fields& f) override;
    void Play() override;

private:
    engine::Routine Cycle();
};

}  // namespace Korvane::UI
