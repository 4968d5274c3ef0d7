#pragma once
// physics.json's "broadphaseGrids": the layers whose colliders the broadphase keeps in a uniform grid instead of a
// tree, with the width of a cell in world units: {"Enemy": 4, "Trigger": 16}.

#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Layers.h"

namespace engine {

// Fills `cells` (by layer; 0 for a layer not listed). False with `error` (naming the entry) for something other
// than an object, an unknown layer name, or a cell width that is not a positive number; `cells` is then untouched.
bool ReadBroadphaseGrids(const nlohmann::json& grids, const LayerTable& table, std::array<float, 32>& cells,
                         std::string& error);

}  // namespace engine
