#pragma once
// Drawing sprites in code: a painter that fills shapes given by signed distances (so every edge is anti-aliased),
// the common shapes, and the registration of named drawings that the sprite library draws on first use. The
// engine's own pictures (stars, coins, switches) are drawn this way, and so may a game's (its icons), from its own
// sources:
//
//     void DrawBolt(engine::SpriteData& s) {
//         engine::SpritePainter p(s, 128, 128);
//         p.Fill([](engine::Vector2 q) { return engine::sdf::Circle(q, {64, 64}, 60); }, {1, 0.8f, 0.2f, 1});
//     }
//     ENGINE_REGISTER_SPRITE("icon_bolt", DrawBolt)
//
// Shape space is pixels with the origin at the bottom left and y up. Drawing happens once per sprite per world.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {

// Signed distance in pixels, negative inside.
using SpriteShape = std::function<float(Vector2)>;

class SpritePainter {
public:
    // Clears `out` to a transparent width x height picture.
    SpritePainter(SpriteData& out, int width, int height);
    // Paints `color` where `shape` covers, over what is there.
    void Fill(const SpriteShape& shape, Color color);

private:
    SpriteData& out_;
};

namespace sdf {
float Circle(Vector2 p, Vector2 centre, float radius);
// A box of half extents `half` with corners rounded by `radius`.
float Box(Vector2 p, Vector2 centre, Vector2 half, float radius);
// A segment from a to b thickened by r.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r);
// A simple polygon (even-odd inside test).
float Polygon(Vector2 p, const std::vector<Vector2>& points);
// The ten points of a five-pointed star, the first one up.
std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner);
}  // namespace sdf

using SpriteDrawing = void (*)(SpriteData&);
// Adds a named drawing (a later one of the same name replaces it); the sprite library asks these after its own.
void RegisterSpriteDrawing(std::string_view name, SpriteDrawing drawing);
// The registered drawing of that name, or nullptr.
SpriteDrawing FindSpriteDrawing(std::string_view name);
// Names of the registered drawings.
std::vector<std::string> RegisteredSpriteDrawingNames();

struct SpriteDrawingRegistrar {
    SpriteDrawingRegistrar(std::string_view name, SpriteDrawing drawing) { RegisterSpriteDrawing(name, drawing); }
};

}  // namespace engine

#define ENGINE_SPRITE_CAT2(a, b) a##b
#define ENGINE_SPRITE_CAT(a, b) ENGINE_SPRITE_CAT2(a, b)
// Registers a drawing under a sprite name. Use in one .cpp file.
#define ENGINE_REGISTER_SPRITE(name, drawing) \
    static const ::engine::SpriteDrawingRegistrar ENGINE_SPRITE_CAT(spriteDrawing_, __LINE__){name, drawing};
