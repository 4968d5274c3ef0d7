// The weapon kinds' icons, drawn in code at 128 x 128 pixels: each is one bold silhouette with a dark
// outline and a few colours, so it reads at a glance on a button or a small slot, on light or dark ground.
// Sprite names: icon_chain_ball, icon_rocket, icon_molotov, icon_saw, icon_drone, icon_machine_gun,
// icon_poison_gas.

#include <algorithm>
#include <cmath>

#include "engine/ui/SpritePainter.h"
#include "weapons/WeaponKinds.h"

namespace {

using engine::Color;
using engine::SpriteData;
using engine::SpritePainter;
using engine::Vector2;
namespace sdf = engine::sdf;

const Color kOutline{0.1f, 0.1f, 0.13f, 1};
// Canvas pixels, added on each side: a shape has to end at least this far inside the 128 pixel
// canvas to keep its whole rim.
constexpr float kOutlineWidth = 5;
constexpr float kPi = 3.14159265f;

// Paints the shape's outline, then the shape.
template <class Shape>
void Outlined(SpritePainter& p, Shape shape, Color fill) {
    // A shape is a function giving the signed distance to its edge, negative inside, so
    // subtracting the width grows it outwards: a point 3 pixels outside gives 3 - 5 = -2 and is
    // painted. The fill goes on second and leaves just the rim dark.
    p.Fill([&](Vector2 q) { return shape(q) - kOutlineWidth; }, kOutline);
    p.Fill(shape, fill);
}

// Turns anticlockwise with y pointing up: (1, 0) by 90 degrees gives (0, 1). The painters turn the
// sampled point, not the shape, so passing -45 makes the shape appear turned by +45.
Vector2 Rotate(Vector2 v, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

void DrawChainBall(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    const Vector2 ball(80, 46);
    // Three chain links from the top left corner down to the ball.
    const Vector2 links[] = {{22, 106}, {38, 90}, {54, 74}};
    for (const Vector2& c : links) {
        auto link = [c](Vector2 q) {
            const Vector2 d = Rotate(q - c, -45);
            // The absolute value makes the distance smallest on the rounded box's edge, so taking
            // off 3.2 leaves a hollow band 6.4 pixels wide along it.
            return std::abs(sdf::Box(d, {0, 0}, {11, 6.5f}, 6.5f)) - 3.2f;
        };
        Outlined(p, link, {0.72f, 0.74f, 0.78f, 1});
    }
    auto spikes = [ball](Vector2 q) {
        float d = 1e9f;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4.0f + kPi / 8.0f;
            const Vector2 dir(std::cos(a), std::sin(a));
            const Vector2 side(-dir.y, dir.x);
            // The base corners lie about 23.4 pixels from the centre, inside the ball's radius of
            // 27, so no gap shows. The tips reach 40, or 45 with the outline.
            d = std::min(d, sdf::Polygon(q, {ball + dir * 22.0f + side * 8.0f, ball + dir * 40.0f,
                                              ball + dir * 22.0f - side * 8.0f}));
        }
        return std::min(d, sdf::Circle(q, ball, 27));
    };
    // Spikes and ball are joined by the minimum before outlining, so no dark line runs between
    // them. Painted after the links, they cover the near edge of the last one.
    Outlined(p, spikes, {0.3f, 0.31f, 0.36f, 1});
    p.Fill([ball](Vector2 q) { return sdf::Circle(q, ball + Vector2(-8, 9), 8); }, {1, 1, 1, 0.45f});
}

void DrawRocket(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    // Pointing up and to the right; built along +x, then turned 45 degrees about the centre.
    const Vector2 c(64, 64);
    // Takes a canvas point back to the unturned rocket: (99.4, 99.4) becomes about (50, 0), the
    // tip of the nose.
    auto local = [c](Vector2 q) { return Rotate(q - c, -45); };
    auto flame = [&](Vector2 q) {
        const Vector2 d = local(q);
        return sdf::Polygon(d, {{-34, 9}, {-62, 0}, {-34, -9}});
    };
    p.Fill([&](Vector2 q) { return flame(q) - 6; }, {1.0f, 0.55f, 0.1f, 0.9f});
    p.Fill(flame, {1.0f, 0.9f, 0.35f, 1});
    // The fins' inner edges at 10 lie within the body's half height of 12, so the body painted
    // next hides the joins.
    auto fins = [&](Vector2 q) {
        const Vector2 d = local(q);
        return std::min(sdf::Polygon(d, {{-34, 10}, {-14, 10}, {-36, 28}}),
                        sdf::Polygon(d, {{-34, -10}, {-14, -10}, {-36, -28}}));
    };
    Outlined(p, fins, {0.85f, 0.18f, 0.16f, 1});
    auto body = [&](Vector2 q) {
        const Vector2 d = local(q);
        return std::min(sdf::Box(d, {-4, 0}, {30, 12}, 4), sdf::Polygon(d, {{24, 12}, {50, 0}, {24, -12}}));
    };
    Outlined(p, body, {0.92f, 0.93f, 0.95f, 1});
    // Recolours the nose alone, with no second outline. Its corners repeat those in body and have
    // to change with them.
    p.Fill([&](Vector2 q) { return sdf::Polygon(local(q), {{24, 12}, {50, 0}, {24, -12}}); },
           {0.88f, 0.2f, 0.18f, 1});
    p.Fill([&](Vector2 q) { return sdf::Circle(local(q), {6, 0}, 6); }, {0.25f, 0.55f, 0.9f, 1});
}

void DrawMolotov(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    auto flame = [](Vector2 q) {
        return std::min(sdf::Circle(q, {66, 100}, 13), sdf::Polygon(q, {{54, 102}, {70, 126}, {78, 100}}));
    };
    p.Fill([&](Vector2 q) { return flame(q) - 5; }, {0.95f, 0.35f, 0.08f, 1});
    p.Fill(flame, {1.0f, 0.82f, 0.25f, 1});
    auto bottle = [](Vector2 q) {
        return std::min({sdf::Box(q, {64, 36}, {24, 30}, 10), sdf::Box(q, {64, 72}, {9, 14}, 3),
                         sdf::Circle(q, {64, 60}, 18)});
    };
    Outlined(p, bottle, {0.35f, 0.62f, 0.3f, 1});
    // The liquid inside and the rag in the neck.
    p.Fill([](Vector2 q) { return sdf::Box(q, {64, 28}, {19, 17}, 8); }, {0.95f, 0.6f, 0.12f, 0.85f});
    // Spans y = 80 to 92 across the neck's top at 86, so the rag sits half in and half out.
    // Painted before the bottle, its lower half would be hidden.
    p.Fill([](Vector2 q) { return sdf::Box(q, {64, 86}, {7, 6}, 2); }, {0.92f, 0.88f, 0.78f, 1});
    p.Fill([](Vector2 q) { return sdf::Capsule(q, {50, 50}, {50, 24}, 3.5f); }, {1, 1, 1, 0.4f});
}

void DrawSaw(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    const Vector2 c(64, 64);
    auto blade = [c](Vector2 q) {
        const Vector2 d = q - c;
        const float r = glm::length(d);
        float a = std::atan2(d.y, d.x);
        // atan2 gives -pi to pi and fmod keeps the sign of its input, so without this shift the
        // lower half would get negative tooth values and a radius below 44.
        if (a < 0) a += 2 * kPi;
        // Twelve hooked teeth: the radius climbs across each tooth and drops at its edge.
        const float tooth = std::fmod(a / (2 * kPi) * 12.0f, 1.0f);
        // At 45 degrees the angle is 1.5 teeth, so tooth is 0.5 and the radius 51; just short of
        // 60 degrees it nears 58, then falls back to 44. The value is the gap along the radius,
        // not to the nearest edge.
        return r - (44.0f + 14.0f * tooth);
    };
    Outlined(p, blade, {0.78f, 0.8f, 0.84f, 1});
    p.Fill([c](Vector2 q) { return std::abs(sdf::Circle(q, c, 30)) - 2; }, {0.55f, 0.57f, 0.62f, 1});
    p.Fill([c](Vector2 q) { return sdf::Circle(q, c, 15); }, {0.95f, 0.7f, 0.15f, 1});
    p.Fill([c](Vector2 q) { return sdf::Circle(q, c, 6); }, kOutline);
}

void DrawDrone(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    const Vector2 c(64, 64);
    // The order matters: frame joins 0 to 3 and 1 to 2, which are the diagonals.
    const Vector2 rotors[] = {{28, 28}, {100, 28}, {28, 100}, {100, 100}};
    auto frame = [&](Vector2 q) {
        return std::min(sdf::Capsule(q, rotors[0], rotors[3], 6), sdf::Capsule(q, rotors[1], rotors[2], 6));
    };
    Outlined(p, frame, {0.3f, 0.32f, 0.38f, 1});
    for (const Vector2& r : rotors) {
        Outlined(p, [r](Vector2 q) { return sdf::Circle(q, r, 20); }, {0.55f, 0.8f, 0.95f, 0.9f});
        p.Fill([r](Vector2 q) { return sdf::Capsule(q, r + Vector2(-15, 4), r + Vector2(15, -4), 3); },
               {1, 1, 1, 0.85f});
        p.Fill([r](Vector2 q) { return sdf::Circle(q, r, 5); }, kOutline);
    }
    Outlined(p, [c](Vector2 q) { return sdf::Box(q, c, {17, 17}, 7); }, {0.95f, 0.62f, 0.12f, 1});
    p.Fill([c](Vector2 q) { return sdf::Circle(q, c, 6); }, {0.85f, 0.15f, 0.12f, 1});
}

void DrawMachineGun(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    auto flash = [](Vector2 q) {
        return sdf::Polygon(q, {{104, 78}, {126, 90}, {114, 78}, {126, 66}});
    };
    p.Fill([&](Vector2 q) { return flash(q) - 5; }, {1.0f, 0.55f, 0.1f, 0.95f});
    p.Fill(flash, {1.0f, 0.92f, 0.4f, 1});
    auto gun = [](Vector2 q) {
        return std::min({sdf::Box(q, {52, 78}, {34, 11}, 3),            // receiver
                         sdf::Box(q, {94, 78}, {12, 4}, 2),             // barrel
                         sdf::Polygon(q, {{34, 70}, {48, 70}, {40, 40}, {26, 42}}),  // grip
                         sdf::Box(q, {14, 80}, {10, 8}, 3)});           // stock
    };
    // Neighbouring parts overlap, as the barrel starting at x = 82 does the receiver ending at 86,
    // so one outline runs round the whole gun.
    Outlined(p, gun, {0.28f, 0.3f, 0.35f, 1});
    // Ammunition belt hanging below.
    for (int i = 0; i < 5; ++i) {
        // The drop grows with the square of i: 0, 1.6, 6.4, 14.4 and 25.6 pixels, which bends the
        // belt into a curve.
        const Vector2 b(62.0f + static_cast<float>(i) * 8.0f, 58.0f - static_cast<float>(i * i) * 1.6f);
        Outlined(p, [b](Vector2 q) { return sdf::Box(q, b, {2.5f, 7}, 2); }, {0.95f, 0.72f, 0.2f, 1});
    }
    p.Fill([](Vector2 q) { return sdf::Box(q, {52, 84}, {28, 2}, 1); }, {1, 1, 1, 0.3f});
}

void DrawPoisonGas(SpriteData& s) {
    SpritePainter p(s, 128, 128);
    auto cloud = [](Vector2 q) {
        return std::min({sdf::Circle(q, {40, 56}, 26), sdf::Circle(q, {68, 72}, 32), sdf::Circle(q, {94, 52}, 24),
                         sdf::Box(q, {66, 42}, {44, 14}, 14)});
    };
    Outlined(p, cloud, {0.45f, 0.82f, 0.25f, 1});
    p.Fill([](Vector2 q) { return sdf::Circle(q, {58, 84}, 10); }, {0.75f, 1, 0.5f, 0.6f});
    // A small skull on the cloud.
    const Color bone{0.95f, 0.96f, 0.9f, 1};
    p.Fill([](Vector2 q) { return std::min(sdf::Circle(q, {66, 58}, 15), sdf::Box(q, {66, 42}, {8, 6}, 2)); },
           bone);
    p.Fill([](Vector2 q) { return std::min(sdf::Circle(q, {60, 59}, 4.5f), sdf::Circle(q, {72, 59}, 4.5f)); },
           kOutline);
    p.Fill([](Vector2 q) { return sdf::Box(q, {66, 41}, {1.2f, 4}, 0.5f); }, kOutline);
    // Bubbles rising from it.
    p.Fill([](Vector2 q) { return std::abs(sdf::Circle(q, {104, 96}, 8)) - 2.5f; }, kOutline);
    // A ring like the one before, with nothing filled inside, so the ground shows through.
    p.Fill([](Vector2 q) { return std::abs(sdf::Circle(q, {114, 116}, 5)) - 2; }, kOutline);
}

}  // namespace

// One icon per row of the registry, under the name its interface record shows.
const engine::SpriteDrawingRegistrar kKindIcons[] = {
#define HORDEDRIVE_KIND_ICON(kind, cls, icon, painter, label) {#icon, painter},
    HORDEDRIVE_WEAPON_KINDS(HORDEDRIVE_KIND_ICON)
#undef HORDEDRIVE_KIND_ICON
};
