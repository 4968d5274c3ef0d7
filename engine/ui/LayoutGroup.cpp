/*
 * Lays out a group's active children in a row or column by rewriting their anchors, sizes and
 * anchored positions. Both directions share one routine: the subclass only picks the main axis,
 * and index 0 (x) or 1 (y) then selects sizes and flags. One pass over the children measures them,
 * a second places them. Only rect fields are written, so a child's Transform follows when
 * ApplyLayout next runs on it, and the group's own rect must be laid out beforehand.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup)
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup)

void LayoutGroup::Describe(Fields& f) {
    f("paddingLeft", paddingLeft)("paddingRight", paddingRight)("paddingTop", paddingTop)(
        "paddingBottom", paddingBottom)("spacing", spacing)("childAlignment", childAlignment)(
        "childControlWidth", childControlWidth)("childControlHeight", childControlHeight)(
        "childForceExpandWidth", childForceExpandWidth)("childForceExpandHeight", childForceExpandHeight)(
        "reverseArrangement", reverseArrangement);
}

void LayoutGroup::Arrange(RectTransform& self) {
    const Rect r = self.rect();
    const bool h = horizontal();
    const int axis = h ? 0 : 1;
    const int cross = 1 - axis;
    const float inner[2] = {r.width - paddingLeft - paddingRight, r.height - paddingTop - paddingBottom};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    int n = 0;
    float used = 0;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.GetChild(i)->gameObject();
        auto* crt = child.activeSelf() ? child.GetComponent<RectTransform>() : nullptr;
        if (!crt) continue;
        ++n;
        used += crt->sizeDelta[axis];
    }
    if (n == 0) return;
    const float gaps = spacing * static_cast<float>(n - 1);
    const bool share = control[axis] && expand[axis];
    // Equal shares of what the gaps leave: inner width 320, three children and spacing 10 give
    // (320 - 20) / 3 = 100 each.
    const float shareSize = (inner[axis] - gaps) / static_cast<float>(n);
    if (share) used = shareSize * static_cast<float>(n);
    const float extra = std::max(0.0f, inner[axis] - gaps - used);
    // Each child sits in the middle of its slot: two 100-wide children in 300 without spacing get
    // 50 extra each and start at 25 and 175.
    const float perChildExtra = expand[axis] && !share ? extra / static_cast<float>(n) : 0;
    const int a = static_cast<int>(childAlignment);
    // The enum value is split into column and row: 5 gives 1 across and 0.5 down.
    const float alignAlong[2] = {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
    float pos = expand[axis] ? 0 : extra * alignAlong[axis];

    for (int k = 0; k < t.childCount(); ++k) {
        const int i = reverseArrangement ? t.childCount() - 1 - k : k;
        SceneObject& child = t.GetChild(i)->gameObject();
        auto* crt = child.activeSelf() ? child.GetComponent<RectTransform>() : nullptr;
        if (!crt) continue;
        Vector2 size = crt->sizeDelta;
        if (share) size[axis] = shareSize;
        if (control[cross] && expand[cross]) size[cross] = inner[cross];
        // Offsets from the upper left inner corner, x to the right, y downwards.
        float offset[2];
        offset[axis] = pos + perChildExtra * 0.5f;
        offset[cross] = (inner[cross] - size[cross]) * alignAlong[cross];
        pos += size[axis] + perChildExtra + spacing;
        crt->anchorMin = crt->anchorMax = Vector2(0, 1);
        crt->sizeDelta = size;
        // Anchored y points up while the offsets run down, hence the minus and 1 - pivot.y: top
        // padding 10, offset 0 and height 40 with pivot 0.5 give y = -30.
        crt->anchoredPosition = Vector2(paddingLeft + offset[0] + size.x * crt->pivot.x,
                                        -(paddingTop + offset[1] + size.y * (1 - crt->pivot.y)));
    }
}

}  // namespace engine
