#pragma once
// Procedural drawings of the built-in sprites (internal to the interface module).

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/SpriteLibrary.h"

namespace engine::detail {

// Draws built-in sprite `name` into `out` (size, border and pixels); false when there is no such drawing.
bool DrawBuiltinSprite(std::string_view name, SpriteData& out);
// The names DrawBuiltinSprite knows.
const std::vector<std::string>& BuiltinSpriteNames();

}  // namespace engine::detail
