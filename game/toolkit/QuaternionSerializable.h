#pragma once
// A rotation as four plain floats, for records written to storage.

#include "engine/core/Math.h"

class QuaternionSerializable {
public:
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    QuaternionSerializable() = default;
    // Copies the rotation's components.
    explicit QuaternionSerializable(engine::Quaternion q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    // The rotation again.
    engine::Quaternion ToQuaternion() const { return engine::Quaternion(w, x, y, z); }
};
