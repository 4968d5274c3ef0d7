#pragma once
// Keeps its object at a fixed world offset from a target, eased so that sudden turns do not jerk the view: the
// rig of a follow camera. Runs in the late-update slot, after everything has moved for the frame.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class FollowTarget : public Component {
    ENGINE_COMPONENT(FollowTarget)
public:
    // "target" (object to follow), "offset" (world units from the target, zero), "moveSpeed" (per second; 0
    // snaps every frame), "lookAtTarget" (turn towards the target each frame, default false), "snapOnStart"
    // (jump to the offset on the first frame, default true).
    void Describe(Fields& f) override;

    Ref<SceneObject> target;   // what is followed; nothing happens while it is absent
    Vector3 offset{0};         // world offset from the target's position
    float moveSpeed = 0;       // easing rate per second (0: no easing)
    bool lookAtTarget = false; // face the target after moving
    bool snapOnStart = true;   // start at the offset rather than easing in from the scene placement

    // Added on top of the followed position every frame without easing, and left out of the easing itself: a
    // camera shake sets it (not a designer value). Zero once the shake is over puts the rig back exactly.
    Vector3 jolt{0};

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Follow(float t);
    Vector3 appliedJolt_{0};  // the jolt that is in the transform's position now
};

}  // namespace engine
