/*
 * Builds a one-step tween sequence when the object awakes; the sequence comes from the object's
 * own world, and looping is added only on request.
 */
#include "toolkit/ObjectRotateControl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(ObjectRotateControl)

void ObjectRotateControl::Describe(engine::Fields& f) {
    f("_isLoop", _isLoop)("_rotateEaseType", _rotateEaseType)("_rotateValue", _rotateValue)("_rotateSpeed", _rotateSpeed);
}

void ObjectRotateControl::Awake() {
    _rotateSequence = engine::WorldOf(*this).tweens().CreateSequence();
    // Relative and full-way together let (0, 360, 0) over 2 seconds make a whole turn from the
    // current rotation instead of no movement.
    _rotateSequence.Append(engine::TweenLocalRotation(transform(), _rotateValue, _rotateSpeed, engine::RotateMode::FullWay)
                               .SetRelative()
                               .SetEase(_rotateEaseType));
    _rotateSequence.SetTarget(&transform().gameObject());
    if (_isLoop) _rotateSequence.SetLoops(engine::kInfiniteLoops, engine::LoopType::Restart);
}
