#pragma once
// A 2D vector as two plain floats, for records written to storage.

#include "engine/core/Math.h"

class Vector2Serializable {
public:
    float x = 0;
    float y = 0;

    Vector2Serializable() = default;
    // Copies the vector's components.
    explicit Vector2Serializable(engine::Vector2 v) : x(v.x), y(v.y) {}
    // The 2D vector again (the converter keeps its historical name).
    engine::Vector2 ToVector3() const { return {x, y}; }
};
