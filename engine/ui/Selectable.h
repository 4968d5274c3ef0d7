#pragma once
// Base of the controls (button, slider, text input): the interactable switch and the colour tints of the normal,
// pressed and disabled states, applied to a target graphic (by default the graphic on the control's own object).
// A control inside a canvas group that is not interactable does not respond, though it still blocks the pointer.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the graphic on this object
    Color normalColor = Colors::white;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Describe(Fields& f) override;

    // Own flag and every canvas group above (read now, so a group switched this frame counts at once).
    bool IsInteractable() const;
    // The canvas groups' part of that for an element on `object`: walking up from it, the first canvas group of
    // each object, when enabled, forbids (not interactable) or ends the walk (ignoreParentGroups).
    static bool GroupsAllow(const SceneObject* object);
    // A pointer pressed on the control and not yet released.
    bool isPressed() const { return pressed_; }

    // Layout pass (UiSystem): updates the tint and the visuals that follow the value; `groupsAllow` is
    // GroupsAllow(&gameObject()), which the pass keeps on its way down.
    void ApplyLayoutState(bool groupsAllow);

protected:
    void Awake() override;
    void OnDisable() override;
    // Moves child visuals that follow the control's value (slider fill and handle); nothing by default.
    virtual void UpdateVisuals() {}
    void SetPressed(bool pressed) { pressed_ = pressed; }

private:
    bool pressed_ = false;
};

}  // namespace engine
