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

// physics.json's "pairRoom": room made at start for this many pairs at once in the broadphase's pair array and
// its hash tables, which otherwise double in the step that first goes past them, copying every pair. Sized from
// the report's physics figures of full runs (the pair array's room at the end of the busiest level).
inline constexpr int kMaxPairRoom = 1 << 20;
// Sets `pairs`. False with `error` for something other than a whole number from 0 to kMaxPairRoom.
bool ReadPairRoom(const nlohmann::json& room, int& pairs, std::string& error);

}  // namespace engine
