// The off-screen marker's arrow, drawn in code at 96 x 96 pixels: a white chevron pointing right with a dark
// rim, tinted by the marker's colour. Sprite name: marker_arrow.

#include "engine/ui/SpritePainter.h"

namespace {

void DrawMarkerArrow(engine::SpriteData& s) {
    engine::SpritePainter p(s, 96, 96);
    const std::vector<engine::Vector2> arrow = {{90, 48}, {14, 88}, {32, 48}, {14, 8}};
    p.Fill([&](engine::Vector2 q) { return engine::sdf::Polygon(q, arrow) - 5; }, {0.08f, 0.08f, 0.1f, 0.85f});
    p.Fill([&](engine::Vector2 q) { return engine::sdf::Polygon(q, arrow); }, {1, 1, 1, 1});
}

}  // namespace

ENGINE_REGISTER_SPRITE("marker_arrow", DrawMarkerArrow)
