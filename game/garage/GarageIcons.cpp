// The garage's upgrade icons, drawn in code at 128 x 128 pixels (y up) in the weapons' style: one bold silhouette
// with a dark outline. Sprite names: garage_health, garage_armour, garage_speed, garage_collector,
// garage_experience, garage_luck, garage_revive, garage_charges.

#include <algorithm>
#include <cmath>

#include "engine/ui/SpritePainter.h"

namespace {

using engine::Color;
using engine::SpriteData;
using engine::SpritePainter;
using engine::Vector2;
namespace sdf = engine::sdf;

const Color kOutline{0.1f, 0.1f, 0.13f, 1};
constexpr float kOutlineWidth = 5;

template <class Shape>
void Outlined(SpritePainter& p, Shape shape, Color fill) {
    p.Fill([&](Vector2 q) { return shape(q) - kOutlineWidth; }, kOutline);
    p.Fill(shape, fill);
}

void DrawHealth(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    auto heart = [](Vector2 q) {
        const float lobes = std::min(sdf::Circle(q, {44, 76}, 24), sdf::Circle(q, {84, 76}, 24));
        return std::min(lobes, sdf::Polygon(q, {{22, 66}, {106, 66}, {64, 18}}));
    };
    Outlined(p, heart, {0.9f, 0.2f, 0.25f, 1});
}

void DrawArmour(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    auto shield = [](Vector2 q) {
        return std::min(sdf::Box(q, {64, 82}, {38, 28}, 6), sdf::Polygon(q, {{26, 60}, {102, 60}, {64, 14}}));
    };
    Outlined(p, shield, {0.5f, 0.62f, 0.78f, 1});
    p.Fill([](Vector2 q) { return sdf::Box(q, {64, 70}, {5, 34}, 2); }, {0.85f, 0.9f, 1, 1});
}

void DrawSpeed(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    for (float x : {30.0f, 64.0f}) {
        auto chevron = [x](Vector2 q) {
            return sdf::Polygon(q, {{x, 108}, {x + 22, 108}, {x + 52, 64}, {x + 22, 20}, {x, 20}, {x + 30, 64}});
        };
        Outlined(p, chevron, {1, 0.72f, 0.15f, 1});
    }
}

void DrawCollector(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    auto ring = [](Vector2 q) { return std::abs(sdf::Circle(q, {64, 64}, 36)) - 9; };
    Outlined(p, ring, {0.35f, 0.8f, 0.95f, 1});
    Outlined(p, [](Vector2 q) { return sdf::Circle(q, {64, 64}, 12); }, {0.35f, 0.95f, 0.55f, 1});
}

void DrawExperience(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    auto gem = [](Vector2 q) { return sdf::Polygon(q, {{64, 112}, {100, 72}, {64, 16}, {28, 72}}); };
    Outlined(p, gem, {0.3f, 0.9f, 0.5f, 1});
    p.Fill([](Vector2 q) { return sdf::Polygon(q, {{64, 104}, {84, 76}, {64, 70}, {44, 76}}); }, {1, 1, 1, 0.45f});
}

void DrawLuck(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    Outlined(p, [](Vector2 q) { return sdf::Box(q, {64, 58}, {40, 30}, 6); }, {0.78f, 0.52f, 0.25f, 1});
    Outlined(p, [](Vector2 q) { return sdf::Box(q, {64, 92}, {44, 10}, 4); }, {0.9f, 0.64f, 0.3f, 1});
    p.Fill([](Vector2 q) { return sdf::Box(q, {64, 66}, {8, 36}, 2); }, {1, 0.85f, 0.25f, 1});
}

void DrawRevive(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    auto cross = [](Vector2 q) {
        return std::min(sdf::Box(q, {64, 64}, {14, 42}, 4), sdf::Box(q, {64, 64}, {42, 14}, 4));
    };
    Outlined(p, cross, {0.3f, 0.9f, 0.45f, 1});
}

void DrawCharges(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    // A circular arrow: most of a ring and an arrowhead at its open end.
    auto arc = [](Vector2 q) {
        const Vector2 d = q - Vector2(64, 64);
        const float ring = std::abs(std::sqrt(d.x * d.x + d.y * d.y) - 34) - 8;
        const float angle = std::atan2(d.y, d.x);
        const float gap = (angle > 0.2f && angle < 1.2f) ? 1e3f : 0;  // the open part, top right
        return std::max(ring, gap - 1);
    };
    Outlined(p, arc, {0.95f, 0.8f, 0.25f, 1});
    const float a = 0.2f;
    const Vector2 tip(64 + 34 * std::cos(a), 64 + 34 * std::sin(a));
    Outlined(p, [tip](Vector2 q) { return sdf::Polygon(q, {tip + Vector2(-22, 6), tip + Vector2(22, 6), tip + Vector2(0, 26)}); },
             {0.95f, 0.8f, 0.25f, 1});
}

}  // namespace

ENGINE_REGISTER_SPRITE("garage_health", DrawHealth)
ENGINE_REGISTER_SPRITE("garage_armour", DrawArmour)
ENGINE_REGISTER_SPRITE("garage_speed", DrawSpeed)
ENGINE_REGISTER_SPRITE("garage_collector", DrawCollector)
ENGINE_REGISTER_SPRITE("garage_experience", DrawExperience)
ENGINE_REGISTER_SPRITE("garage_luck", DrawLuck)
ENGINE_REGISTER_SPRITE("garage_revive", DrawRevive)
ENGINE_REGISTER_SPRITE("garage_charges", DrawCharges)
