/*
 * Maps a pointer position to a value in a range and shows that value by moving the anchors of a
 * fill and a handle. Presses and drags go through SetFromPointer to a 0 to 1 fraction, then
 * through SetValue, which cleans the number and notifies listeners only on a change. The visuals
 * are not touched there: UpdateVisuals derives them from the value when ApplyLayoutState runs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

ENGINE_ENUM_NAMES(engine::SliderDirection, {"LeftToRight", engine::SliderDirection::LeftToRight},
                  {"RightToLeft", engine::SliderDirection::RightToLeft},
                  {"BottomToTop", engine::SliderDirection::BottomToTop},
                  {"TopToBottom", engine::SliderDirection::TopToBottom})

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider)

void Slider::Describe(Fields& f) {
    Selectable::Describe(f);
    f("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers)("direction", direction)(
        "fillRect", fillRect)("handleRect", handleRect)("value", value_);
}

float Slider::Clean(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN and both infinities become the lower bound; the bounds may be given in either order.
    v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clean(v); }

void Slider::SetValue(float v) {
    const float cleaned = Clean(v);
    // Dragging within the same whole number raises no event.
    if (cleaned == value_) return;
    value_ = cleaned;
    onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for a reversed range too: from 10 to 0, a value of 8 gives 0.2. The clamp covers
    // bounds changed after the value was set.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetFromPointer(Vector2 screenPoint) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Vector4 local = glm::inverse(transform().localToWorldMatrix()) * Vector4(screenPoint, 0, 1);
    const Rect r = rt->rect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    // The rect starts at minus the pivot offset: width 200 with pivot 0.5 starts at -100, so local
    // x 50 gives 0.75, or 0.25 for RightToLeft.
    float t = vertical ? (local.y - r.y) / std::max(r.height, 1e-6f) : (local.x - r.x) / std::max(r.width, 1e-6f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    SetPressed(true);
    SetFromPointer(e.position);
}

// Not gated by IsInteractable, so a control disabled while held still loses its pressed state.
void Slider::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin, hi = fill->anchorMax;
        // Reversed directions grow from the far edge: t = 0.25 spans 0.75 to 1. The other axis
        // keeps its anchors.
        lo[axis] = reverse ? 1 - t : 0;
        hi[axis] = reverse ? 1 : t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->anchorMin, hi = handle->anchorMax;
        // Both anchors meet at one point, so the handle's length along this axis is its sizeDelta
        // alone.
        lo[axis] = hi[axis] = reverse ? 1 - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

}  // namespace engine
