/*
 * Tweens the scale to 1.15 and back without end, half a second each way, on unscaled time.
 */
#include "pickups/ScaleShake.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(ScaleShake)

void ScaleShake::Start() {
    engine::TweenScale(transform(), engine::Vector3(1.15f), 0.5f)
        .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo)
        .SetUpdate(true);
}
