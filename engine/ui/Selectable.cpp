/*
 * Decides whether a control responds and tints its graphic to match, with the layout pass
 * supplying the canvas groups' verdict to ApplyLayoutState while IsInteractable walks the groups
 * itself.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/ui/CanvasGroup.h"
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

bool Selectable::GroupsAllow(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled()) {
            // Tested before ignoreParentGroups, so a group that shuts out its parents can still
            // forbid its own contents.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) break;
        }
    }
    return true;
}

bool Selectable::IsInteractable() const { return interactable && GroupsAllow(&gameObject()); }

void Selectable::ApplyLayoutState(bool groupsAllow) {
    if (Graphic* g = targetGraphic.Get()) {
        // Disabled outranks pressed, so a control disabled during a press shows the disabled
        // colour.
        g->tint = !(interactable && groupsAllow) ? disabledColor : pressed_ ? pressedColor : normalColor;
    }
    UpdateVisuals();
}

}  // namespace engine
