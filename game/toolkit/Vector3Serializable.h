#pragma once
// A 3D vector as three plain floats, for records written to storage.

#include "engine/core/Math.h"

class Vector3Serializable {
public:
    float x = 0;
    float y = 0;
    float z = 0;

    Vector3Serializable() = default;
    // Copies the vector's components.
    explicit Vector3Serializable(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    // The vector again.
    engine::Vector3 ToVector3() const { return {x, y, z}; }
};
