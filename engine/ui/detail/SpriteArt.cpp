// Built-in sprites, drawn with signed distances so that every edge is anti-aliased at any size the sprite is
// drawn. Each drawing is a list of filled shapes painted over each other.

#include "engine/ui/detail/SpriteArt.h"

#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::detail {

namespace {

using Sdf = SpriteShape;
using Canvas2D = SpritePainter;
using sdf::Box;
using sdf::Capsule;
using sdf::Circle;
using sdf::Polygon;
using sdf::StarPoints;

const Color kOutline{0.13f, 0.13f, 0.16f, 1};

void DrawStar(Canvas2D& cv, Color fill, Color rim) {
    const Vector2 c(64, 60);
    const auto pts = StarPoints(c, 60, 25);
    // Distances are negative inside a shape, so subtracting 3 moves the edge outwards by 3: a
    // point 2 outside becomes -1 and is filled. The smaller star painted afterwards leaves the rim
    // visible around it.
    cv.Fill([&](Vector2 p) { return Polygon(p, pts) - 3; }, rim);
    const auto inner = StarPoints(c, 50, 21);
    cv.Fill([&](Vector2 p) { return Polygon(p, inner); }, fill);
}

void DrawHand(Canvas2D& cv) {
    // A pointing hand: palm, raised index finger, three folded fingers, thumb; outlined so it reads on any ground.
    const Color skin{1.0f, 0.86f, 0.72f, 1};
    // The minimum of several distances is the union of their shapes. `grow` widens that union as a
    // whole, so the outline follows the hand's silhouette without lines between palm and fingers.
    auto shape = [](Vector2 p, float grow) {
        float d = Box(p, {64, 44}, {30, 28}, 14);
        d = std::min(d, Capsule(p, {50, 60}, {50, 112}, 10));
        d = std::min(d, Capsule(p, {68, 62}, {70, 80}, 10));
        d = std::min(d, Capsule(p, {84, 58}, {88, 74}, 9.5f));
        d = std::min(d, Capsule(p, {96, 50}, {100, 64}, 8.5f));
        d = std::min(d, Capsule(p, {36, 44}, {18, 66}, 9));
        return d - grow;
    };
    // The grown shape must come first; the skin painted over it leaves a border 4 wide.
    cv.Fill([&](Vector2 p) { return shape(p, 4); }, kOutline);
    cv.Fill([&](Vector2 p) { return shape(p, 0); }, skin);
}

void DrawCoin(Canvas2D& cv) {
    const Vector2 c(32, 32);
    cv.Fill([&](Vector2 p) { return Circle(p, c, 31); }, {0.72f, 0.45f, 0.05f, 1});
    cv.Fill([&](Vector2 p) { return Circle(p, c, 27); }, {1.0f, 0.78f, 0.15f, 1});
    // The absolute distance to a circle's edge, less 1.5, makes a ring 3 wide, here from radius
    // 18.5 to 21.5.
    cv.Fill([&](Vector2 p) { return std::abs(Circle(p, c, 20)) - 1.5f; }, {0.85f, 0.58f, 0.08f, 1});
    cv.Fill([&](Vector2 p) { return Box(p, c + Vector2(0, 1), {4, 12}, 3); }, {0.85f, 0.58f, 0.08f, 1});
}

void DrawSwitch(Canvas2D& cv, bool on) {
    const Color track = on ? Color{0.30f, 0.78f, 0.36f, 1} : Color{0.55f, 0.57f, 0.62f, 1};
    // The corner radius equals half the height, 30, so the ends of the track are half circles.
    cv.Fill([](Vector2 p) { return Box(p, {64, 32}, {62, 30}, 30); }, track);
    const Vector2 knob(on ? 96.0f : 32.0f, 32);
    // The shadow is slightly larger and 2 lower than the knob, and is painted first so that only
    // its edge shows.
    cv.Fill([&](Vector2 p) { return Circle(p, knob + Vector2(0, -2), 25); }, {0, 0, 0, 0.25f});
    cv.Fill([&](Vector2 p) { return Circle(p, knob, 24); }, Colors::white);
}

void DrawSpeaker(Canvas2D& cv, bool on) {
    const Color w = Colors::white;
    cv.Fill([](Vector2 p) { return Box(p, {30, 64}, {12, 16}, 3); }, w);
    const std::vector<Vector2> cone{{34, 52}, {62, 26}, {62, 102}, {34, 76}};
    cv.Fill([&](Vector2 p) { return Polygon(p, cone); }, w);
    if (on) {
        for (float r : {22.0f, 38.0f}) {
            cv.Fill([&](Vector2 p) {
                const float ring = std::abs(Circle(p, {62, 64}, r)) - 4;
                // The maximum of two distances is their intersection. At x = 60 the second term is
                // 10, which is outside, so only the part of the ring with x of 70 or more remains.
                return std::max(ring, -(p.x - 70));  // right half only
            }, w);
        }
    } else {
        cv.Fill([](Vector2 p) { return Capsule(p, {76, 44}, {112, 84}, 5); }, w);
        cv.Fill([](Vector2 p) { return Capsule(p, {76, 84}, {112, 44}, 5); }, w);
    }
}

void DrawVibration(Canvas2D& cv, bool on) {
    const Color w = Colors::white;
    // Only the edge of the box is filled, as a frame 8 wide.
    cv.Fill([](Vector2 p) { return std::abs(Box(p, {64, 64}, {22, 38}, 8)) - 4; }, w);
    cv.Fill([](Vector2 p) { return Box(p, {64, 36}, {6, 3}, 2); }, w);
    if (on) {
        // The side mirrors the zigzag: x is 28 on the left and 100 on the right, and each bend
        // goes 8 further out. Every capsule starts where the previous one ends, so the three read
        // as one line.
        for (float side : {-1.0f, 1.0f}) {
            const float x = 64 + side * 36;
            cv.Fill([&](Vector2 p) {
                return std::min({Capsule(p, {x, 44}, {x + side * 8, 56}, 3.5f),
                                 Capsule(p, {x + side * 8, 56}, {x, 72}, 3.5f),
                                 Capsule(p, {x, 72}, {x + side * 8, 84}, 3.5f)});
            }, w);
        }
    } else {
        cv.Fill([](Vector2 p) { return Capsule(p, {24, 20}, {104, 108}, 5); }, w);
    }
}

void DrawGear(Canvas2D& cv) {
    cv.Fill([](Vector2 p) {
        const Vector2 c(64, 64);
        const Vector2 d = p - c;
        // Larger than any distance in the sprite, so the first tooth replaces it.
        float teeth = 1e9f;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
            const Vector2 dir(std::cos(a), std::sin(a));
            // Turns the point into the tooth's own axes, along and across its direction, so one
            // box serves all eight angles, 45 degrees apart. The box reaches from 34 to 58 along
            // the tooth and so overlaps the body of radius 40 without a gap.
            const Vector2 q(glm::dot(d, dir), glm::dot(d, Vector2(-dir.y, dir.x)));
            teeth = std::min(teeth, Box(q, {46, 0}, {12, 10}, 3));
        }
        const float body = std::min(glm::length(d) - 40, teeth);
        // The negated circle cuts out the hole: 10 from the centre the body gives -30 or less but
        // the hole gives 6, so the point stays empty.
        return std::max(body, -(glm::length(d) - 16));
    }, Colors::white);
}

// `draw` is a plain function pointer, so the lambdas in the table below cannot capture anything.
struct Builtin {
    const char* name;
    void (*draw)(SpriteData&);
};

// Names must be unique, as the look-up stops at the first match. Each drawing creates a painter of
// its own size, and its coordinates are in that size. "white" returns -10 everywhere, which puts
// every pixel well inside.
const Builtin kBuiltins[] = {
    {"white", [](SpriteData& s) { Canvas2D cv(s, 4, 4); cv.Fill([](Vector2) { return -10.0f; }, Colors::white); }},
    {"circle", [](SpriteData& s) {
         Canvas2D cv(s, 128, 128);
         cv.Fill([](Vector2 p) { return Circle(p, {64, 64}, 63); }, Colors::white);
     }},
    {"ring", [](SpriteData& s) {
         Canvas2D cv(s, 128, 128);
         cv.Fill([](Vector2 p) { return std::abs(Circle(p, {64, 64}, 58)) - 5; }, Colors::white);
     }},
    {"rounded", [](SpriteData& s) {
         Canvas2D cv(s, 64, 64);
         cv.Fill([](Vector2 p) { return Box(p, {32, 32}, {32, 32}, 20); }, Colors::white);
         // The border of 24 is wider than the corner radius of 20, so each corner lies wholly
         // within it and the middle 16 pixels hold only straight edges.
         s.border = Vector4(24, 24, 24, 24);
     }},
    {"star", [](SpriteData& s) {
         Canvas2D cv(s, 128, 128);
         DrawStar(cv, {1.0f, 0.82f, 0.18f, 1}, {0.62f, 0.38f, 0.02f, 1});
     }},
    {"star_empty", [](SpriteData& s) {
         Canvas2D cv(s, 128, 128);
         DrawStar(cv, {0.22f, 0.22f, 0.26f, 1}, {0.08f, 0.08f, 0.10f, 1});
     }},
    {"coin", [](SpriteData& s) { Canvas2D cv(s, 64, 64); DrawCoin(cv); }},
    {"hand", [](SpriteData& s) { Canvas2D cv(s, 128, 128); DrawHand(cv); }},
    {"switch_on", [](SpriteData& s) { Canvas2D cv(s, 128, 64); DrawSwitch(cv, true); }},
    {"switch_off", [](SpriteData& s) { Canvas2D cv(s, 128, 64); DrawSwitch(cv, false); }},
    {"joystick_area", [](SpriteData& s) {
         Canvas2D cv(s, 256, 256);
         cv.Fill([](Vector2 p) { return Circle(p, {128, 128}, 126); }, {1, 1, 1, 0.18f});
         // The ring runs from radius 118 to 126, ending exactly at the edge of the disc beneath
         // it.
         cv.Fill([](Vector2 p) { return std::abs(Circle(p, {128, 128}, 122)) - 4; }, {1, 1, 1, 0.7f});
     }},
    {"joystick_knob", [](SpriteData& s) {
         Canvas2D cv(s, 128, 128);
         // Shadow and knob both reach up to 124, but the shadow goes down to 0 and the knob only
         // to 8, so it shows mostly below.
         cv.Fill([](Vector2 p) { return Circle(p, {64, 62}, 62); }, {0, 0, 0, 0.3f});
         cv.Fill([](Vector2 p) { return Circle(p, {64, 66}, 58); }, Colors::white);
     }},
    {"icon_sound_on", [](SpriteData& s) { Canvas2D cv(s, 128, 128); DrawSpeaker(cv, true); }},
    {"icon_sound_off", [](SpriteData& s) { Canvas2D cv(s, 128, 128); DrawSpeaker(cv, false); }},
    {"icon_vibration_on", [](SpriteData& s) { Canvas2D cv(s, 128, 128); DrawVibration(cv, true); }},
    {"icon_vibration_off", [](SpriteData& s) { Canvas2D cv(s, 128, 128); DrawVibration(cv, false); }},
    {"icon_settings", [](SpriteData& s) { Canvas2D cv(s, 128, 128); DrawGear(cv); }},
};

}  // namespace

// Built-in names are tried first, so a registered drawing with the same name is not reached. When
// neither is found the result is false and `out` is left as it was.
bool DrawBuiltinSprite(std::string_view name, SpriteData& out) {
    for (const Builtin& b : kBuiltins) {
        if (name == b.name) {
            b.draw(out);
            return true;
        }
    }
    if (SpriteDrawing drawing = FindSpriteDrawing(name)) {
        drawing(out);
        return true;
    }
    return false;
}

const std::vector<std::string>& BuiltinSpriteNames() {
    // Built on the first call, in table order, and kept for the rest of the program, so the
    // returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Builtin& b : kBuiltins) n.emplace_back(b.name);
        return n;
    }();
    return names;  // registered drawings are listed by RegisteredSpriteDrawingNames
}

}  // namespace engine::detail
