#pragma once
// A colour as four plain floats (RGBA in [0, 1]), for records written to storage.

#include "engine/core/Math.h"

class ColorSerializable {
public:
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    ColorSerializable() = default;
    // Copies the colour's channels.
    explicit ColorSerializable(engine::Color c) : r(c.x), g(c.y), b(c.z), a(c.w) {}
    // The colour again.
    engine::Color ToColor() const { return {r, g, b, a}; }
};
