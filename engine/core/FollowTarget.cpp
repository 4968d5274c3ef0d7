/*
 * Moves its object towards a point at a fixed offset from the target in each late update, or
 * straight there at start, both through Follow.
 */
#include "engine/core/FollowTarget.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FollowTarget)

void FollowTarget::Describe(Fields& f) {
    f("target", target)("offset", offset)("moveSpeed", moveSpeed)("lookAtTarget", lookAtTarget);
    f("snapOnStart", snapOnStart);
}

void FollowTarget::Start() {
    if (snapOnStart) Follow(1);
}

void FollowTarget::LateUpdate() {
    // Exponential easing is independent of the frame rate: the same share of the gap closes per second.
    Follow(moveSpeed > 0 ? 1 - std::exp(-moveSpeed * Time::deltaTime()) : 1);
}

void FollowTarget::Follow(float t) {
    const SceneObject* followed = target.Get();
    if (!followed) return;
    const Vector3 goal = followed->transform.position() + offset;
    // Taking off the last applied jolt first keeps shake from feeding into the easing. At t = 1
    // the old position drops out and the result is the goal.
    const Vector3 eased = glm::mix(transform().position() - appliedJolt_, goal, t);
    transform().SetPosition(eased + jolt);
    appliedJolt_ = jolt;
    if (lookAtTarget) transform().LookAt(followed->transform.position());
}

}  // namespace engine
