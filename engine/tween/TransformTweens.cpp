/*
 * Builds the tweens that move, turn, scale, punch or shake a transform. The public functions pick
 * a channel (which property is written) and a motion (how it gets there) and go through Make,
 * which allocates a node in the world's TweenManager and fills in the common fields. Jump, Punch,
 * Shake and the quaternion overloads then add their own settings to that node before the handle
 * goes back to the caller. The transform's current value is not read here; the node just records
 * where to go. The kill and query functions at the end look tweens up by the SceneObject that Make
 * stores as target.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldBase.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine {

using detail::Channel;
using detail::Motion;

namespace {

// Axis mask bits, numbered so that 1u << axis gives kX, kY or kZ for axis 0, 1 or 2; Axis() relies
// on that. kXYZ is all three together (1 + 2 + 4 = 7).
constexpr unsigned char kX = 1, kY = 2, kZ = 4, kXYZ = 7;

// Returns nullptr, after logging, when the object is in no world, so callers must test the result
// before allocating.
TweenManager* ManagerOf(Transform& transform) {
    WorldBase* world = transform.gameObject().world();
    if (!world) {
        Log::Warning("Tween: '" + transform.gameObject().name + "' is in no world; its tween does not run",
                     &transform.gameObject());
        return nullptr;
    }
    return &world->GetSystem<TweenManager>();
}

// A transform tween with the transform's object as target; nullptr node when the object is in no world.
std::pair<Tween, detail::TweenNode*> Make(Transform& transform, float duration, Channel channel, Motion motion,
                                          Vector3 end, unsigned char axes = kXYZ) {
    TweenManager* manager = ManagerOf(transform);
    // The empty handle makes later chained calls do nothing, so callers can return it as it is.
    // Those that go on to write settings must test the node first.
    if (!manager) return {Tween{}, nullptr};
    auto made = manager->Allocate(duration);
    detail::TweenNode& node = *made.second;
    SceneObject& object = transform.gameObject();
    node.channel = channel;
    node.motion = motion;
    node.components = 3;
    node.axes = axes;
    // The three components go in x, y and z; w is padding. For punches and shakes this holds the
    // swing or strength, not a destination.
    node.cold->end = Vector4(end, 0);
    // The handle and the raw key both name the target and have to agree; Tween::SetTarget likewise
    // replaces the two together.
    node.target = object.handle();
    node.cold->targetKey = &object;
    return made;
}

// Tweens one component and masks out the others. TweenPositionY(t, 5, 1) gives v = (0, 5, 0) and
// axes = 1 << 1 = 2 (kY), so the zeros in x and z are not targets.
Tween Axis(Transform& transform, Channel channel, int axis, float end, float duration) {
    Vector3 v(0);
    v[axis] = end;
    return Make(transform, duration, channel, Motion::Lerp, v, static_cast<unsigned char>(1u << axis)).first;
}

// The Euler angles reach the node unconverted whatever the mode, so a FullWay end of (0, 0, 720)
// keeps both turns; the motion chosen here decides how they are read.
Motion RotationMotion(RotateMode mode) {
    switch (mode) {
        case RotateMode::Shortest: return Motion::RotateShortest;
        case RotateMode::FullWay: return Motion::RotateFullWay;
        case RotateMode::AddLocal: return Motion::RotateAddLocal;
        case RotateMode::AddWorld: return Motion::RotateAddWorld;
    }
    // Reached only when mode holds a value outside the four enumerators, for example after a cast
    // from an integer.
    return Motion::RotateShortest;
}

// Jump, Punch and Shake share two fields of the node with different meanings: height and count are
// the rise and number of hops here, elasticity and vibrato for a punch, randomness and vibrato for
// a shake. The motion tells which meaning applies.
Tween Jump(Transform& transform, Channel channel, Vector3 end, float height, int jumps, float duration) {
    auto [handle, node] = Make(transform, duration, channel, Motion::Jump, end);
    if (node) {
        // Checked inside the node test, so an object in no world logs just the missing world. A
        // count of 0 or -2 becomes 1, and the stored count is at least 1.
        if (jumps < 1) {
            Log::Warning("Tween: a jump needs at least one hop; using 1", &transform.gameObject());
            jumps = 1;
        }
        node->cold->height = height;
        node->cold->count = jumps;
    }
    return handle;
}

Tween Punch(Transform& transform, Channel channel, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto [handle, node] = Make(transform, duration, channel, Motion::Punch, punch);
    if (node) {
        node->cold->count = std::max(0, vibrato);
        node->cold->height = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return handle;
}

Tween Shake(Transform& transform, Channel channel, float duration, Vector3 strength, int vibrato, float randomness,
            bool fadeOut) {
    auto [handle, node] = Make(transform, duration, channel, Motion::Shake, strength);
    if (node) {
        // The lower limit is 1 here, while a punch accepts 0.
        node->cold->count = std::max(1, vibrato);
        node->cold->height = std::clamp(randomness, 0.0f, 180.0f);
        node->fadeOut = fadeOut;
        // Drawn from the world's seeded source, so a seeded run shakes the same way every time.
        node->cold->seed = transform.gameObject().world()->random.NextU32();
    }
    return handle;
}

}  // namespace

// Takes just the handle from Make, since a plain move has no further settings. For an object in no
// world that is the dead handle, so chaining options on the result still works.
Tween TweenPosition(Transform& transform, Vector3 end, float duration) {
    return Make(transform, duration, Channel::Position, Motion::Lerp, end).first;
}
Tween TweenPositionX(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::Position, 0, end, duration);
}
Tween TweenPositionY(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::Position, 1, end, duration);
}
Tween TweenPositionZ(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::Position, 2, end, duration);
}
Tween TweenLocalPosition(Transform& transform, Vector3 end, float duration) {
    return Make(transform, duration, Channel::LocalPosition, Motion::Lerp, end).first;
}
Tween TweenLocalPositionX(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::LocalPosition, 0, end, duration);
}
Tween TweenLocalPositionY(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::LocalPosition, 1, end, duration);
}
Tween TweenLocalPositionZ(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::LocalPosition, 2, end, duration);
}

// World and local jumps differ only in the channel, which settles the space that both the end and
// the hop height are measured in.
Tween TweenJump(Transform& transform, Vector3 end, float height, int jumps, float duration) {
    return Jump(transform, Channel::Position, end, height, jumps, duration);
}
Tween TweenLocalJump(Transform& transform, Vector3 end, float height, int jumps, float duration) {
    return Jump(transform, Channel::LocalPosition, end, height, jumps, duration);
}

Tween TweenRotation(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    return Make(transform, duration, Channel::Rotation, RotationMotion(mode), end).first;
}
// The Euler end passed to Make is a zero placeholder. Setting endIsRotation marks endRotation as
// the real goal, so the two assignments belong together.
Tween TweenRotation(Transform& transform, Quaternion end, float duration) {
    auto [handle, node] = Make(transform, duration, Channel::Rotation, Motion::RotateShortest, Vector3(0));
    if (node) {
        // Normalized because interpolation between rotations expects unit quaternions; a caller
        // may pass one that has drifted from length 1.
        node->cold->endRotation = glm::normalize(end);
        node->endIsRotation = true;
    }
    return handle;
}
Tween TweenLocalRotation(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    return Make(transform, duration, Channel::LocalRotation, RotationMotion(mode), end).first;
}
Tween TweenLocalRotation(Transform& transform, Quaternion end, float duration) {
    auto [handle, node] = Make(transform, duration, Channel::LocalRotation, Motion::RotateShortest, Vector3(0));
    if (node) {
        node->cold->endRotation = glm::normalize(end);
        node->endIsRotation = true;
    }
    return handle;
}

Tween TweenScale(Transform& transform, Vector3 end, float duration) {
    return Make(transform, duration, Channel::LocalScale, Motion::Lerp, end).first;
}
// Fills all three axes, so 0.5 becomes (0.5, 0.5, 0.5), and hands over to the vector overload.
Tween TweenScale(Transform& transform, float end, float duration) {
    return TweenScale(transform, Vector3(end), duration);
}

// Punches and shakes use the local channels, so their offsets are in the parent's space.
Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, Channel::LocalPosition, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, Channel::LocalScale, punch, duration, vibrato, elasticity);
}
Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(transform, Channel::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
// One strength serves for all axes: 2 becomes (2, 2, 2). To keep an axis still, use the vector
// overload with 0 there.
Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(transform, Channel::LocalPosition, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    return Shake(transform, Channel::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness,
                 bool fadeOut) {
    return Shake(transform, Channel::LocalScale, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

// Searches by the SceneObject, not the Transform, because that is the key Make stored. An object
// in no world gives 0.
int KillTweens(Transform& transform, bool complete) {
    WorldBase* world = transform.gameObject().world();
    return world ? world->GetSystem<TweenManager>().KillTweens(&transform.gameObject(), complete) : 0;
}

// The target's type decides which world to search. Transform tweens have the SceneObject as
// target, so passing one of its components does not reach them; it reaches tweens given that
// component through SetTarget.
int KillTweens(Object& target, bool complete) {
    WorldBase* world = nullptr;
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        world = object->world();
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        world = component->gameObject().world();
    } else {
        // Other objects carry no world of their own, so the current one is used; with none, the
        // result is 0.
        world = WorldBase::CurrentOrNull();
    }
    return world ? world->GetSystem<TweenManager>().KillTweens(&target, complete) : 0;
}

// Stays quiet for an object in no world and returns false, where creating a tween would log a
// warning.
bool IsTweening(Transform& transform) {
    WorldBase* world = transform.gameObject().world();
    return world && world->GetSystem<TweenManager>().IsTweening(&transform.gameObject());
}

}  // namespace engine
