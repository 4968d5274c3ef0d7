/*
 * Paints shapes into RGBA pixel buffers and keeps the program-wide table of named drawings. A
 * painter sizes and clears its picture once, then each Fill blends a shape over what is there, so
 * the order of the calls decides what ends up on top. The sdf functions supply the distances that
 * Fill turns into edge coverage.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

SpritePainter::SpritePainter(SpriteData& out, int width, int height) : out_(out) {
    out_.width = width;
    out_.height = height;
    out_.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

void SpritePainter::Fill(const SpriteShape& shape, Color color) {
    for (int y = 0; y < out_.height; ++y) {
        for (int x = 0; x < out_.width; ++x) {
            // Rows are stored from the top while shape space has y up, and the halves aim at pixel
            // centres: in a picture 128 high, row 0 samples y = 127.5 and row 127 samples y = 0.5.
            const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(out_.height - y) - 0.5f);
            // The edge is a ramp one pixel wide: a distance of -0.5 gives full coverage, 0 gives
            // half and 0.5 none.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f) * color.w;
            if (coverage <= 0) continue;
            unsigned char* px = &out_.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out_.width) +
                                              static_cast<size_t>(x)) * 4];
            const float dstA = static_cast<float>(px[3]) / 255.0f;
            const float outA = coverage + dstA * (1 - coverage);
            for (int c = 0; c < 3; ++c) {
                const float dst = static_cast<float>(px[c]) / 255.0f;
                // Pixels are not premultiplied, so the blended colour is divided by the new alpha.
                // Half-covered white over an empty pixel stays white with alpha 0.5 instead of
                // turning grey.
                const float v = (color[c] * coverage + dst * dstA * (1 - coverage)) / std::max(outA, 1e-6f);
                px[c] = static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            }
            px[3] = static_cast<unsigned char>(std::lround(outA * 255));
        }
    }
}

namespace sdf {

float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }

float Box(Vector2 p, Vector2 c, Vector2 half, float radius) {
    // The rounding lies within the half extents. With half (10, 10) and radius 2, a point 12 to
    // the right of the centre gives q = (4, -8) and a distance of 4 + 0 - 2 = 2.
    const Vector2 q = glm::abs(p - c) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // An edge crossed by a horizontal ray from p flips the sign. The >= and < tests make a
        // vertex level with p belong to one of its two edges when the outline passes through that
        // height, so it is not counted twice.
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

}  // namespace sdf

namespace {
struct NamedDrawing {
    std::string name;
    SpriteDrawing drawing;
};
std::vector<NamedDrawing>& Drawings() {
    // A local static is built on first call, so registrars running during static initialisation in
    // other sources find the list ready.
    static std::vector<NamedDrawing> drawings;
    return drawings;
}
}  // namespace

void RegisterSpriteDrawing(std::string_view name, SpriteDrawing drawing) {
    for (NamedDrawing& d : Drawings()) {
        if (d.name == name) {
            d.drawing = drawing;
            return;
        }
    }
    Drawings().push_back({std::string(name), drawing});
}

SpriteDrawing FindSpriteDrawing(std::string_view name) {
    for (const NamedDrawing& d : Drawings()) {
        if (d.name == name) return d.drawing;
    }
    return nullptr;
}

std::vector<std::string> RegisteredSpriteDrawingNames() {
    std::vector<std::string> names;
    for (const NamedDrawing& d : Drawings()) names.push_back(d.name);
    return names;
}

}  // namespace engine
