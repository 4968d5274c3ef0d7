#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/WorldBase.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

ENGINE_ENUM_NAMES(engine::ImageType, {"Simple", engine::ImageType::Simple}, {"Sliced", engine::ImageType::Sliced},
                  {"Filled", engine::ImageType::Filled})
ENGINE_ENUM_NAMES(engine::FillMethod, {"Horizontal", engine::FillMethod::Horizontal},
                  {"Vertical", engine::FillMethod::Vertical}, {"Radial90", engine::FillMethod::Radial90},
                  {"Radial180", engine::FillMethod::Radial180}, {"Radial360", engine::FillMethod::Radial360})

namespace engine {

ENGINE_REGISTER_COMPONENT(Image)

void Image::Describe(Fields& f) {
    Graphic::Describe(f);
    f("sprite", sprite)("imageType", type)("fillMethod", fillMethod)("fillOrigin", fillOrigin)("fillAmount", fillAmount)(
        "fillClockwise", fillClockwise)("preserveAspect", preserveAspect);
}

int Image::SpriteId(UiSystem& ui) {
    if (sprite.name != resolvedName_) {
        resolvedName_ = sprite.name;
        spriteId_ = ui.sprites().Find(sprite.name);
    }
    return spriteId_;
}

void Image::SetNativeSize() {
    WorldBase* w = gameObject().world();
    if (!w) return;
    const int id = SpriteId(w->GetSystem<UiSystem>());
    if (id < 0) return;
    const SpriteData& s = w->GetSystem<UiSystem>().sprites().Get(id);
    rectTransform().SetSize(Vector2(static_cast<float>(s.width), static_cast<float>(s.height)));
}

namespace {

// Emits a convex polygon given in normalised rect coordinates (0..1) as a fan.
struct Emitter {
    UiDrawContext& ctx;
    Rect area;         // local rect the normalised coordinates span
    Vector2 uvMin{0};  // texture coordinates at normalised (0, 0) ...
    Vector2 uvMax{1};  // ... and (1, 1)
    uint32_t color;

    UiVertex Vertex(Vector2 n) const {
        const Vector2 local = area.min() + n * area.size();
        const Vector4 screen = ctx.toScreen * Vector4(local, 0, 1);
        // Texture rows run top down, so v flips against the rect's upward y.
        const Vector2 uv(uvMin.x + (uvMax.x - uvMin.x) * n.x, uvMax.y - (uvMax.y - uvMin.y) * n.y);
        return {Vector2(screen), uv, color};
    }
    void Fan(const Vector2* pts, int count) const {
        if (count < 3) return;
        const UiVertex first = Vertex(pts[0]);
        for (int i = 1; i + 1 < count; ++i) ctx.mesh.AddTriangle(first, Vertex(pts[i]), Vertex(pts[i + 1]));
    }
    void Quad(Vector2 lo, Vector2 hi) const {
        const Vector2 pts[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
        Fan(pts, 4);
    }
};

// Where a ray from `c` at angle `a` (radians) leaves the unit square.
Vector2 RayExit(Vector2 c, float a) {
    const Vector2 d(std::cos(a), std::sin(a));
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}

// The part of the unit square inside the wedge from angle `a0` sweeping `sweep` radians (negative: clockwise)
// around `c`, as a fan polygon: centre, first exit, corners in between, last exit.
void RadialFill(const Emitter& e, Vector2 c, float a0, float sweep) {
    constexpr float kTwoPi = 6.28318531f;
    if (std::abs(sweep) < 1e-5f) return;
    Vector2 pts[8];
    int n = 0;
    pts[n++] = c;
    pts[n++] = RayExit(c, a0);
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Corners ordered by how far along the sweep they lie.
    struct Along {
        float t;
        Vector2 p;
    } along[4];
    int m = 0;
    for (const Vector2& k : corners) {
        const Vector2 d = k - c;
        if (glm::length(d) < 1e-6f) continue;  // the centre itself is a corner (radial 90)
        float rel = std::atan2(d.y, d.x) - a0;
        if (sweep < 0) rel = -rel;
        rel = std::fmod(rel + 2 * kTwoPi, kTwoPi);
        if (rel > 1e-6f && rel < std::abs(sweep) - 1e-6f) along[m++] = {rel, k};
    }
    std::sort(along, along + m, [](const Along& x, const Along& y) { return x.t < y.t; });
    for (int i = 0; i < m; ++i) pts[n++] = along[i].p;
    pts[n++] = RayExit(c, a0 + sweep);
    e.Fan(pts, n);
}

}  // namespace

void Image::Populate(UiDrawContext& ctx) {
    RectTransform& rt = rectTransform();
    Rect area = rt.rect();
    if (area.width <= 0 || area.height <= 0 || ctx.color.w <= 0) return;
    const int id = SpriteId(ctx.ui);
    const SpriteData* data = id >= 0 ? &ctx.ui.sprites().Get(id) : nullptr;
    ctx.mesh.SetTexture(data ? UiTexture{UiTexture::Kind::Sprite, id} : UiTexture{UiTexture::Kind::White, 0});

    if (data && preserveAspect && type != ImageType::Sliced && data->height > 0 && data->width > 0) {
        const float aspect = static_cast<float>(data->width) / static_cast<float>(data->height);
        if (area.width / area.height > aspect) {
            const float w = area.height * aspect;
            area.x += (area.width - w) * rt.pivot.x;
            area.width = w;
        } else {
            const float h = area.width / aspect;
            area.y += (area.height - h) * rt.pivot.y;
            area.height = h;
        }
    }
    Emitter e{ctx, area, Vector2(0), Vector2(1), PackColor(ctx.color)};

    if (type == ImageType::Sliced && data && data->border != Vector4(0)) {
        // Nine slices: borders keep their pixel size (one pixel per canvas unit), shrunk if the rect is smaller.
        const Vector2 texSize(static_cast<float>(data->width), static_cast<float>(data->height));
        Vector2 lo(data->border.x, data->border.y), hi(data->border.z, data->border.w);
        const float fitX = std::min(1.0f, area.width / std::max(lo.x + hi.x, 1e-6f));
        const float fitY = std::min(1.0f, area.height / std::max(lo.y + hi.y, 1e-6f));
        lo *= Vector2(fitX, fitY);
        hi *= Vector2(fitX, fitY);
        const float xs[4] = {0, lo.x / area.width, 1 - hi.x / area.width, 1};
        const float ys[4] = {0, lo.y / area.height, 1 - hi.y / area.height, 1};
        const float us[4] = {0, data->border.x / texSize.x, 1 - data->border.z / texSize.x, 1};
        const float vs[4] = {0, data->border.y / texSize.y, 1 - data->border.w / texSize.y, 1};
        for (int iy = 0; iy < 3; ++iy) {
            for (int ix = 0; ix < 3; ++ix) {
                Emitter cell = e;
                cell.area = {area.x + xs[ix] * area.width, area.y + ys[iy] * area.height,
                             (xs[ix + 1] - xs[ix]) * area.width, (ys[iy + 1] - ys[iy]) * area.height};
                if (cell.area.width <= 0 || cell.area.height <= 0) continue;
                // vs run bottom up; texture rows run top down.
                cell.uvMin = {us[ix], 1 - vs[iy + 1]};
                cell.uvMax = {us[ix + 1], 1 - vs[iy]};
                cell.Quad(Vector2(0), Vector2(1));
            }
        }
        return;
    }
    if (type != ImageType::Filled) {
        e.Quad(Vector2(0), Vector2(1));
        return;
    }

    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    constexpr float kPi = 3.14159265f;
    const int origin = fillOrigin;
    const float dir = fillClockwise ? -1.0f : 1.0f;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (origin == 1) e.Quad({1 - amount, 0}, {1, 1});
            else e.Quad({0, 0}, {amount, 1});
            break;
        case FillMethod::Vertical:
            if (origin == 1) e.Quad({0, 1 - amount}, {1, 1});
            else e.Quad({0, 0}, {1, amount});
            break;
        case FillMethod::Radial90: {
            // Around a corner; clockwise starts from the edge on the counter-clockwise side of the corner.
            const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const Vector2 c = corners[std::clamp(origin, 0, 3)];
            // The two edges leaving the corner, as angles; clockwise starts at the later one.
            const float base[4] = {0, -kPi * 0.5f, -kPi, kPi * 0.5f};  // counter-clockwise start per corner
            const float start = base[std::clamp(origin, 0, 3)];
            if (fillClockwise) RadialFill(e, c, start + kPi * 0.5f, -amount * kPi * 0.5f);
            else RadialFill(e, c, start, amount * kPi * 0.5f);
            break;
        }
        case FillMethod::Radial180: {
            const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float ccwStart[4] = {0, -kPi * 0.5f, kPi, kPi * 0.5f};
            const int o = std::clamp(origin, 0, 3);
            if (fillClockwise) RadialFill(e, centres[o], ccwStart[o] + kPi, -amount * kPi);
            else RadialFill(e, centres[o], ccwStart[o], amount * kPi);
            break;
        }
        case FillMethod::Radial360: {
            const float starts[4] = {-kPi * 0.5f, 0, kPi * 0.5f, kPi};  // bottom, right, top, left
            RadialFill(e, {0.5f, 0.5f}, starts[std::clamp(origin, 0, 3)], dir * amount * 2 * kPi);
            break;
        }
    }
}

}  // namespace engine
