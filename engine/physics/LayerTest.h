#pragma once
// The layer test the game's helpers use on masks: is bit `layer` set or clear.

#include "engine/core/Layers.h"

namespace engine {

// True when bit `layer` (0..31) of `mask` is set; false for a layer outside 0..31.
inline bool Includes(LayerMask mask, int layer) { return mask.Includes(layer); }
// True when bit `layer` (0..31) of `mask` is clear; true for a layer outside 0..31.
inline bool Excludes(LayerMask mask, int layer) { return !mask.Includes(layer); }

}  // namespace engine
