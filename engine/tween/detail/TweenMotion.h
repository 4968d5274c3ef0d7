#pragma once
// Internal: reading, capturing and writing a tween's value. No sequence logic here.

#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

// True while the target and the link (when set) are alive.
bool TargetsAlive(const TweenNode& node);
// The current value of the node's channel (positions and scales as x, y, z; custom values as given).
Vector4 ReadValue(const TweenNode& node);
// Writes `value` to the node's channel, only the axes the node owns.
void WriteValue(TweenNode& node, const Vector4& value);
// Reads the start values (unless From() gave them) and resolves relative ends. Targets must be alive.
void CaptureStart(TweenNode& node);
// Eased progress for linear progress `t` in [0, 1].
float EasedProgress(const TweenNode& node, float t);
// Writes the value at linear pass progress `t` (already turned for yo-yo passes) after `increments`
// incremental passes.
void ApplyProgress(TweenNode& node, float t, int increments);

// Offset of a punch at eased progress `e`: swings of `vibrato` oscillations, dying away to 0 at e = 1;
// swings against the punch are scaled by `elasticity`.
float PunchWave(float e, int vibrato, float elasticity);
// Offset of a shake at eased progress `e` (0 at both ends).
Vector3 ShakeOffset(const TweenNode& node, float e);

}  // namespace engine::detail
