#pragma once
// A row of stage markers: each stage is inactive, in progress or done.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Korvane::UI {

class StageProgress : public engine::Component {
    ENGINE_COMPONENT(StageProgress)
public:
    // One marker and its three looks.
    struct Stage {
        engine::Ref<engine::Image> image;
        engine::Sprite inactiveSprite, inProgressSprite, doneSprite;
        void Describe(engine::Fields& f);
        void Inactive();
        void InProgress();
        void Done();
    };

    std::vector<Stage> stages;

    void Describe(engine::Fields& f) override;

    // Every stage inactive, then the first in progress.
    void ResetStages();
    // Stage `stage` (1 to the number of stages minus 1) done, the next one in progress; other numbers do nothing.
    void EndStage(int stage);
};

}  // namespace Korvane::UI
