#pragma once
// The one rule by which keys and pads work every screen (owned by UiSystem, run in the input slot after the
// pointer events). Of the focus scopes shown this frame, the one drawn on top owns the keys:
// - arrows, WASD, the D-pad and the left stick (pushed past kStickPush, then back inside kStickRelease before it
//   counts again) move the focus to the nearest control in that direction; left and right change a focused
//   horizontal slider by `sliderStep` of its range instead;
// - Return, Space and the pad's south button press the focused button (or start typing in a text input);
// - Escape and the pad's east button press the scope's back button.
// Every press it acts on is consumed (Input::ConsumeKeyDown), so nothing later in the frame acts on it too. A
// text input being typed in keeps every key but Escape, which ends the typing. With no scope shown nothing is
// read and the keys belong to the game.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class FocusScope;
class Input;
class Selectable;
class RectTransform;
class UiMesh;
class UiSystem;

class FocusNavigator {
public:
    static constexpr float kStickPush = 0.6f;
    static constexpr float kStickRelease = 0.3f;
    float sliderStep = 0.1f;

    // A scope met by the layout walk this frame, in draw order.
    struct ShownScope {
        FocusScope* scope;
        float alpha;        // its canvas groups' alpha
        bool interactable;  // its canvas groups allow interaction
        float scale;        // screen pixels per canvas unit
    };

    explicit FocusNavigator(UiSystem& ui) : ui_(ui) {}

    // True when it pressed something (the interface may have changed).
    bool Update(Input& input, const std::vector<ShownScope>& shown);
    // Adds the outline around the focused control (scopes without a focus frame of their own).
    void Populate(UiMesh& mesh) const;

    FocusScope* scope() const;
    Selectable* focused() const;
    // Moves the focus to `control` (a pointer tap on a control of the scope does the same).
    void SetFocused(Selectable* control);

    // The controls of `scope` a focus may rest on, in hierarchy order (then its alsoFocus list).
    static void Candidates(FocusScope& scope, std::vector<Selectable*>& out);

private:
    enum class Dir : uint8_t { None, Left, Right, Up, Down };
    Dir ReadDirection(Input& input);
    void Move(Dir dir);
    void PlaceFrame();
    void HideFrame();

    UiSystem& ui_;
    Ref<FocusScope> scope_;
    Ref<Selectable> focused_;
    Ref<RectTransform> frameShown_;  // the focus frame the navigator switched on
    float scopeAlpha_ = 1;
    float scopeScale_ = 1;
    bool stickCentred_ = true;
    std::vector<Selectable*> candidates_;  // reused every frame
};

}  // namespace engine
