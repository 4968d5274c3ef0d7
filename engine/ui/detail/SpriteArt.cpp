// Built-in sprites, drawn with signed distances so that every edge is anti-aliased at any size the sprite is
// drawn. Each drawing is a list of filled shapes painted over each other.

#include "engine/ui/detail/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::detail {

namespace {

using Sdf = std::function<float(Vector2)>;  // signed distance in pixels (negative inside); drawing time only

struct Canvas2D {
    SpriteData& out;
    Canvas2D(SpriteData& o, int w, int h) : out(o) {
        out.width = w;
        out.height = h;
        out.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    }
    // Paints `color` where `shape` covers, "over" what is there. y grows upwards in shape space.
    void Fill(const Sdf& shape, Color color) {
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(out.height - y) - 0.5f);
                const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f) * color.w;
                if (coverage <= 0) continue;
                unsigned char* px = &out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                                                 static_cast<size_t>(x)) * 4];
                const float dstA = static_cast<float>(px[3]) / 255.0f;
                const float outA = coverage + dstA * (1 - coverage);
                for (int c = 0; c < 3; ++c) {
                    const float dst = static_cast<float>(px[c]) / 255.0f;
                    const float v = (color[c] * coverage + dst * dstA * (1 - coverage)) / std::max(outA, 1e-6f);
                    px[c] = static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
                }
                px[3] = static_cast<unsigned char>(std::lround(outA * 255));
            }
        }
    }
};

float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }
float Box(Vector2 p, Vector2 c, Vector2 half, float radius) {
    const Vector2 q = glm::abs(p - c) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// Signed distance to a simple polygon (even-odd inside test).
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return pts;
}

const Color kOutline{0.13f, 0.13f, 0.16f, 1};

void DrawStar(Canvas2D& cv, Color fill, Color rim) {
    const Vector2 c(64, 60);
    const auto pts = StarPoints(c, 60, 25);
    cv.Fill([&](Vector2 p) { return Polygon(p, pts) - 3; }, rim);
    const auto inner = StarPoints(c, 50, 21);
    cv.Fill([&](Vector2 p) { return Polygon(p, inner); }, fill);
}

void DrawHand(Canvas2D& cv) {
    // A pointing hand: palm, raised index finger, three folded fingers, thumb; outlined so it reads on any ground.
    const Color skin{1.0f, 0.86f, 0.72f, 1};
    auto shape = [](Vector2 p, float grow) {
        float d = Box(p, {64, 44}, {30, 28}, 14);
        d = std::min(d, Capsule(p, {50, 60}, {50, 112}, 10));
        d = std::min(d, Capsule(p, {68, 62}, {70, 80}, 10));
        d = std::min(d, Capsule(p, {84, 58}, {88, 74}, 9.5f));
        d = std::min(d, Capsule(p, {96, 50}, {100, 64}, 8.5f));
        d = std::min(d, Capsule(p, {36, 44}, {18, 66}, 9));
        return d - grow;
    };
    cv.Fill([&](Vector2 p) { return shape(p, 4); }, kOutline);
    cv.Fill([&](Vector2 p) { return shape(p, 0); }, skin);
}

void DrawCoin(Canvas2D& cv) {
    const Vector2 c(32, 32);
    cv.Fill([&](Vector2 p) { return Circle(p, c, 31); }, {0.72f, 0.45f, 0.05f, 1});
    cv.Fill([&](Vector2 p) { return Circle(p, c, 27); }, {1.0f, 0.78f, 0.15f, 1});
    cv.Fill([&](Vector2 p) { return std::abs(Circle(p, c, 20)) - 1.5f; }, {0.85f, 0.58f, 0.08f, 1});
    cv.Fill([&](Vector2 p) { return Box(p, c + Vector2(0, 1), {4, 12}, 3); }, {0.85f, 0.58f, 0.08f, 1});
}

void DrawSwitch(Canvas2D& cv, bool on) {
    const Color track = on ? Color{0.30f, 0.78f, 0.36f, 1} : Color{0.55f, 0.57f, 0.62f, 1};
    cv.Fill([](Vector2 p) { return Box(p, {64, 32}, {62, 30}, 30); }, track);
    const Vector2 knob(on ? 96.0f : 32.0f, 32);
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
    cv.Fill([](Vector2 p) { return std::abs(Box(p, {64, 64}, {22, 38}, 8)) - 4; }, w);
    cv.Fill([](Vector2 p) { return Box(p, {64, 36}, {6, 3}, 2); }, w);
    if (on) {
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
        float teeth = 1e9f;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
            const Vector2 dir(std::cos(a), std::sin(a));
            const Vector2 q(glm::dot(d, dir), glm::dot(d, Vector2(-dir.y, dir.x)));
            teeth = std::min(teeth, Box(q, {46, 0}, {12, 10}, 3));
        }
        const float body = std::min(glm::length(d) - 40, teeth);
        return std::max(body, -(glm::length(d) - 16));
    }, Colors::white);
}

struct Builtin {
    const char* name;
    void (*draw)(SpriteData&);
};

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
         cv.Fill([](Vector2 p) { return std::abs(Circle(p, {128, 128}, 122)) - 4; }, {1, 1, 1, 0.7f});
     }},
    {"joystick_knob", [](SpriteData& s) {
         Canvas2D cv(s, 128, 128);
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

bool DrawBuiltinSprite(std::string_view name, SpriteData& out) {
    for (const Builtin& b : kBuiltins) {
        if (name == b.name) {
            b.draw(out);
            return true;
        }
    }
    return false;
}

const std::vector<std::string>& BuiltinSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Builtin& b : kBuiltins) n.emplace_back(b.name);
        return n;
    }();
    return names;
}

}  // namespace engine::detail
