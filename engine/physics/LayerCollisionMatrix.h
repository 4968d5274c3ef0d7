#pragma once
// Which layers pair with which: the physics world only looks for contacts between colliders whose layers pair.
// Every pair is on by default; assets/physics.json switches pairs off ("ignoreLayerCollisions"), for example
// Enemy with Enemy so that a horde of thousands costs nothing among itself.

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Layers.h"

namespace engine {

class LayerCollisionMatrix {
public:
    // Every layer pairs with every layer.
    LayerCollisionMatrix();
    // Switches the pair (a, b) off (`ignore`) or on; symmetric. Layers outside 0..31 are ignored.
    void Ignore(int a, int b, bool ignore = true);
    // True when colliders on layers a and b never meet.
    bool Ignored(int a, int b) const;
    // The layers that layer `layer` pairs with (Nothing for a layer outside 0..31).
    LayerMask MaskOf(int layer) const;
    // Switches off each listed pair of layer names, [["Enemy", "Enemy"], ...], on top of the current state.
    // False with `error` (naming the entry) for a malformed entry or an unknown name; earlier entries stay applied.
    bool IgnorePairs(const nlohmann::json& pairs, const LayerTable& table, std::string& error);

private:
    std::array<uint32_t, 32> masks_;
};

}  // namespace engine
