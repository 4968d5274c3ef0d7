#pragma once
// Vector types and the rotation conventions of the engine.
//
// The world is left-handed like the game's original engine: +X right, +Y up, +Z forward. Euler angles are in
// degrees and apply Z, then X, then Y (roll, pitch, yaw), so a yaw of 90 turns forward (+Z) into right (+X).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Color = glm::vec4;  // RGBA in [0, 1]
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;

namespace Colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color yellow{1, 0.92f, 0.016f, 1};
}  // namespace Colors

inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quaternion EulerToQuaternion(Vector3 degrees);
// Euler angles in degrees, each in [0, 360).
Vector3 QuaternionToEuler(Quaternion q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible; identity for a zero forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
// LookRotation({forward.x, 0, forward.z}) with up = Y, for a facing turned in the ground plane only, as a turn
// about Y (w >= 0; x and z exactly 0; forward.y is not read). The same rotation to within a few roundings, at a
// quarter of the square roots and divisions.
Quaternion LookRotationPlanar(Vector3 forward);
// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);
// Rotates `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
// Unclamped spherical interpolation (t outside [0, 1] extrapolates).
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
// Signed angle in degrees from `from` to `to` around `axis`.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
// Angle in (-180, 180] equivalent to `degrees`.
float WrapAngle(float degrees);
// Shortest signed difference b - a of two angles in degrees.
float DeltaAngle(float a, float b);
// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
// Linear interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float Clamp01(float v);
// Rounds halves to the nearest even integer.
int RoundToInt(float v);
// Normalised vector, or zero for a (near) zero vector.
Vector3 SafeNormalize(Vector3 v);
Vector3 ClampMagnitude(Vector3 v, float maxLength);

}  // namespace engine
