#pragma once
// Tweens of a transform: position, local position, jumps, rotation, scale, punches and shakes.
//
// Each function makes a tween in the world of the transform's object, with that object as its target (a
// Transform lives inside its SceneObject), so KillTweens(transform) reaches them and they die with the object.
// An object in no world (a template) gets a dead handle and a logged warning. Durations are in seconds,
// distances in world units (local ones in the parent's space), angles in degrees.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

// How a rotation tween turns.
enum class RotateMode : unsigned char {
    Shortest,  // the shortest way to the end rotation (through a quaternion)
    FullWay,   // Euler angles interpolated as numbers: (0, 0, 720) turns twice; ends past 360 allowed
    AddLocal,  // the end angles are added to the start rotation about its own (local) axes
    AddWorld,  // the end angles are added about the world (or parent, for local rotation) axes
};

// ---- position ----
// World position to `end`.
Tween TweenPosition(Transform& transform, Vector3 end, float duration);
// One axis of the world position; the other axes stay free for other tweens.
Tween TweenPositionX(Transform& transform, float end, float duration);
Tween TweenPositionY(Transform& transform, float end, float duration);
Tween TweenPositionZ(Transform& transform, float end, float duration);
// Local position to `end`.
Tween TweenLocalPosition(Transform& transform, Vector3 end, float duration);
Tween TweenLocalPositionX(Transform& transform, float end, float duration);
Tween TweenLocalPositionY(Transform& transform, float end, float duration);
Tween TweenLocalPositionZ(Transform& transform, float end, float duration);

// ---- jumps ----
// World position to `end` along `jumps` hops (at least 1) that each rise `height` above the straight line
// from start to end; the easing applies to the whole path.
Tween TweenJump(Transform& transform, Vector3 end, float height, int jumps, float duration);
// The same in local position.
Tween TweenLocalJump(Transform& transform, Vector3 end, float height, int jumps, float duration);

// ---- rotation ----
// World rotation to the Euler angles `end` (degrees; Z, X, then Y).
Tween TweenRotation(Transform& transform, Vector3 end, float duration, RotateMode mode = RotateMode::Shortest);
// World rotation to `end`, the shortest way.
Tween TweenRotation(Transform& transform, Quaternion end, float duration);
// Local rotation to the Euler angles `end`.
Tween TweenLocalRotation(Transform& transform, Vector3 end, float duration,
                         RotateMode mode = RotateMode::Shortest);
// Local rotation to `end`, the shortest way.
Tween TweenLocalRotation(Transform& transform, Quaternion end, float duration);

// ---- scale ----
// Local scale to `end`.
Tween TweenScale(Transform& transform, Vector3 end, float duration);
// Local scale to (end, end, end).
Tween TweenScale(Transform& transform, float end, float duration);

// ---- punch and shake (both end exactly where they started) ----
// Swings the local position out by `punch` and back, `vibrato` oscillations over the duration, dying away;
// `elasticity` (0..1) is how far each swing goes past the start in the other direction.
Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// The same for the local scale.
Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Shakes the local position by up to `strength` per axis, `vibrato` moves per second; `randomness` (0..180
// degrees) turns each move's direction away from the straight back-and-forth; `fadeOut` shrinks the moves to
// nothing by the end. Random draws come from the world's seeded random source.
Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
// The same for the local scale.
Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

// ---- by target ----
// Kills the tweens of the transform's object (top-level tweens only); returns how many.
int KillTweens(Transform& transform, bool complete = false);
// Kills the tweens whose target is `target`: in the world of a scene object or component, otherwise in the
// current world; returns how many.
int KillTweens(Object& target, bool complete = false);
// True when the transform's object has a live tween.
bool IsTweening(Transform& transform);

}  // namespace engine
