#include "toolkit/UIRoation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(UIRoation)

void UIRoation::Describe(engine::Fields& f) { f("rotationSpeed", rotationSpeed); }

void UIRoation::OnEnable() {
    // Each one-second pass adds rotationSpeed degrees and the next continues from there.
    engine::TweenLocalRotation(transform(), {0, 0, rotationSpeed}, 1, engine::RotateMode::FullWay)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(engine::kInfiniteLoops, engine::LoopType::Incremental);
}

void UIRoation::OnDisable() { engine::KillTweens(transform()); }
