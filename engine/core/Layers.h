#pragma once
// The 32 named layers (assets/layers.json) and layer masks written by layer names in scene data.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class LayerTable {
public:
    LayerTable();
    // Reads {"layers": ["Default", "TransparentFX", ...]} (up to 32 names; index = layer). False with `error`.
    bool Load(const std::string& file, std::string& error);
    // Layer number of a name, or -1.
    int NameToLayer(const std::string& name) const;
    // Name of a layer, or "" when unnamed.
    const std::string& LayerToName(int layer) const;
    uint32_t GetMask(const std::vector<std::string>& names) const;

private:
    std::array<std::string, 32> names_;
};

// A set of layers: bit n set means layer n is included.
struct LayerMask {
    uint32_t value = 0;
    bool Includes(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    static LayerMask Nothing() { return {0}; }
    bool operator==(const LayerMask&) const = default;
};

// Static access to the current world's layer table.
class Layers {
public:
    static int NameToLayer(const std::string& name);
    static const std::string& LayerToName(int layer);
    static uint32_t GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
