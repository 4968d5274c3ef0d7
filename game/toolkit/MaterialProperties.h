#pragma once
// Material property names the game writes.

class MaterialProperties {
public:
    static constexpr const char* Emission = "_EmissionColor";  // the glow colour
};
