#pragma once
// Checks the data folder's physics.json (gravity, ignoreLayerCollisions) the way the physics world reads it.
// The physics world itself falls back to its defaults on a broken file; the game refuses such a file at start.

#include <string>

#include "engine/core/Layers.h"

namespace engine {

// True when `assetsDir`/physics.json is absent or well formed; otherwise false with `error` as one line:
// file, place, reason.
bool CheckPhysicsSettings(const std::string& assetsDir, const LayerTable& layers, std::string& error);

}  // namespace engine
