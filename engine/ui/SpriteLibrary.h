#pragma once
// The pictures the interface draws: built-in sprites drawn by code (stars, coins, hands, switches, icons, plain
// shapes) and PNG files under assets/ui/ (a file named like a built-in replaces it). Pixels stay in memory; the
// window's renderer uploads them when first drawn. One library per world.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SpriteData {
    std::string name;
    int width = 0;
    int height = 0;
    // Nine-slice borders in pixels: left, bottom, right, top (0 for sprites that do not slice).
    Vector4 border{0};
    std::vector<unsigned char> pixels;  // RGBA8, top row first, not premultiplied
};

class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // The id of sprite `name`, loading or drawing it on first use; -1 (with one warning per name) when unknown.
    int Find(std::string_view name);
    const SpriteData& Get(int id) const { return sprites_[static_cast<size_t>(id)]; }
    int count() const { return static_cast<int>(sprites_.size()); }

    // Names of the sprites drawn by code.
    static const std::vector<std::string>& BuiltinNames();

private:
    std::string assetsDir_;
    std::vector<SpriteData> sprites_;
    std::vector<std::string> missing_;
};

}  // namespace engine
