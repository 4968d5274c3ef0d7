#pragma once
// The drag hint: a hand that traces a figure-eight, one full loop every `moveTime` seconds, round the place it
// stood when first played. Only the two loop markers' distance matters: half of it is each focus's distance from
// the centre.

#include <vector>

#include "Korvane/UI/TutorialItem.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::UI {

class Tutorial_DragToMove : public TutorialItem {
    ENGINE_COMPONENT(Tutorial_DragToMove)
public:
    static constexpr const char* kFullName = "Korvane.UI.Tutorial_DragToMove";
    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::RectTransform> leftInfinityCenter;
    engine::Ref<engine::RectTransform> rightInfinityCenter;
    float moveTime = 0;  // seconds per figure-eight

    void Describe(engine::Fields& f) override;
    void Play() override;
    void Stop() override;

private:
    engine::Routine Trace();
    bool centred = false;
    engine::Vector3 centre{0};  // the hand's local position at the first Play
};

}  // namespace Korvane::UI
