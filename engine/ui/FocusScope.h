#pragma once
// A screen's keyboard and gamepad focus. While the scope is shown (its object active, its canvas groups visible
// and interactable, `open`), the top-most such scope owns the navigation keys (FocusNavigator): arrows, WASD, the
// D-pad and the left stick move a visible focus between its controls; Return, Space and the pad's south button
// take the focused one; Escape and the pad's east button press `backButton`. With no scope shown the keys are
// left to the game (steering, pausing).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class RectTransform;
class Selectable;

class FocusScope : public Component {
    ENGINE_COMPONENT(FocusScope)
public:
    Ref<Selectable> firstSelected;            // focused when the scope opens (none: its first control)
    Ref<Button> backButton;                   // what Escape and the pad's east button press (none: nothing)
    std::vector<Ref<Selectable>> alsoFocus;   // controls outside the scope's object that belong to the screen
    Ref<RectTransform> focusFrame;            // placed around the focused control (none: an outline is drawn)
    Vector2 focusPadding{24, 24};             // how much larger than the control the frame or outline is
    Color frameColor{1, 0.84f, 0.3f, 1};      // the outline's colour
    float frameWidth = 8;                     // the outline's width, canvas units
    // A screen that is leaving (fading out) closes its scope, so the focus moves on at once.
    bool open = true;

    void Describe(Fields& f) override;

    // The scope on `object` itself, or nullptr.
    static FocusScope* On(SceneObject& object);
};

}  // namespace engine

namespace engine {

// On a control whose own rectangle says little about it (a screen-wide "tap to start" button): the focus is shown
// around `target`, and the keys' directions measure from there.
class FocusOutline : public Component {
    ENGINE_COMPONENT(FocusOutline)
public:
    Ref<RectTransform> target;

    void Describe(Fields& f) override;

    // The rectangle that stands for `control`: its outline's target, else its own (nullptr without either).
    static RectTransform* For(const Component& control);
};

}  // namespace engine
