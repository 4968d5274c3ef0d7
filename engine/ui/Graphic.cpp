/*
 * Lists the fields shared by all graphics, leaving out `tint`, and adds a RectTransform on waking
 * or on access if the object has none.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Describe(Fields& f) { f("color", color)("raycastTarget", raycastTarget); }

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

}  // namespace engine
