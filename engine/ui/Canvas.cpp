#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

ENGINE_ENUM_NAMES(engine::CanvasScaleMode, {"ConstantPixelSize", engine::CanvasScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenSize", engine::CanvasScaleMode::ScaleWithScreenSize})

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas)

void Canvas::Describe(Fields& f) {
    f("scaleMode", scaleMode)("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight)(
        "constantScaleFactor", constantScaleFactor)("sortingOrder", sortingOrder)("hiddenWhilePaused", hiddenWhilePaused);
}

Canvas::Canvas() { ++version_; }
Canvas::~Canvas() { ++version_; }

void Canvas::Awake() {
    world().GetSystem<UiSystem>().ReserveCanvas();
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { world().GetSystem<UiSystem>().RegisterCanvas(*this); }
void Canvas::OnDisable() { world().GetSystem<UiSystem>().UnregisterCanvas(*this); }

RectTransform& Canvas::rectTransform() {
    // Kept while it lives: the first RectTransform stays the first until it is destroyed.
    if (RectTransform* kept = rect_.Get()) return *kept;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    rect_ = rt;
    return *rt;
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* p = gameObject().parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) return false;
    }
    return true;
}

float Canvas::ComputeScaleFactor(int width, int height) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending in log space makes 0.5 the geometric mean: a screen twice as wide and half as tall keeps scale 1.
    const float logW = std::log2(static_cast<float>(width) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(height) / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * match);
}

void Canvas::FitToScreen(int width, int height) {
    const FitInputs inputs{width, height, scaleMode, referenceResolution, matchWidthOrHeight, constantScaleFactor};
    if (!(inputs == fitted_)) {
        scaleFactor_ = ComputeScaleFactor(width, height);
        fitted_ = inputs;
    }
    RectTransform& rt = rectTransform();
    const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
    rt.anchorMin = rt.anchorMax = Vector2(0);
    rt.pivot = Vector2(0.5f);
    rt.sizeDelta = screen / scaleFactor_;
    rt.anchoredPosition = screen * 0.5f;
    // The canvas sits at the centre of the screen, scaled so that its children's world units are screen pixels.
    rt.ApplyLayout({0, 0, screen.x, screen.y});
    // Objects that merely group root canvases are expected to keep identity placement. Written only when they
    // differ: a write marks the whole interface below as moved, and this runs twice a frame.
    Transform& t = transform();
    const Quaternion identity(1, 0, 0, 0);
    if (t.localRotation() != identity) t.SetLocalRotation(identity);
    const Vector3 scale(scaleFactor_, scaleFactor_, 1);
    if (t.localScale() != scale) t.SetLocalScale(scale);
}

}  // namespace engine
