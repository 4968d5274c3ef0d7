#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Describe(Fields& f) {
    f("interactable", interactable)("targetGraphic", targetGraphic)("normalColor", normalColor)(
        "pressedColor", pressedColor)("disabledColor", disabledColor);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() { pressed_ = false; }

void Selectable::ApplyLayoutState(bool groupsAllowInteraction) {
    groupsAllow_ = groupsAllowInteraction;
    if (Graphic* g = targetGraphic.Get()) {
        g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
    }
    UpdateVisuals();
}

}  // namespace engine
