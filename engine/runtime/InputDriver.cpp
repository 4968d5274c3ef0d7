#include "engine/runtime/InputDriver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The object's own name, or the end of its path ("Screens/Start/Button") from a segment on, matched up the
// parents without building the path.
bool NameMatches(const SceneObject& object, std::string_view name) {
    if (object.name == name) return true;
    // For "Start/Button", an object named "Button" leaves "Start/", the slash is dropped, and its
    // parent must then be named "Start".
    std::string_view rest = name;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (!rest.ends_with(o->name)) return false;
        rest.remove_suffix(o->name.size());
        // The object matching the first segment needs a parent of its own, so a path written from
        // a root object down does not match.
        if (rest.empty()) return o->parent() != nullptr;
        // Only whole segments count: "Button" taken off "Start/MyButton" leaves "Start/My", which
        // has no slash at its end.
        if (rest.back() != '/') return false;
        rest.remove_suffix(1);
    }
    return false;
}

Vector2 Centre(const RectTransform& rt) { return rt.screenRect().center(); }

// Whether a press at `point` would reach `target` (the first handler of `kind` above the top-most hit).
bool Reaches(World& world, Vector2 point, const Component* target, uint32_t kind) {
    world.ui().Layout();
    Graphic* hit = world.ui().Raycast(point);
    // The hit may be a child such as a label on the button, so the handlers are compared, not the
    // hit object itself.
    return hit && UiSystem::FindHandler(&hit->gameObject(), kind) == target;
}

}  // namespace

Button* InputDriver::FindButton(std::string_view name) const {
    // The last answer is checked first: drivers ask for the same control frame after frame.
    if (Button* b = lastButton_.Get(); b && b->isActiveAndEnabled() && lastButtonName_ == name) return b;
    // Only buttons on a drawn canvas can be pressed, so only the canvases are searched, not the whole world
    // (those of the last layout; before the first one there is none yet).
    if (world_.ui().canvases().empty()) world_.ui().Layout();
    // Emptied once, before the loop hands the same vector to each canvas in turn.
    buttons_.clear();
    for (const Canvas* canvas : world_.ui().canvases()) canvas->gameObject().GetComponentsInChildren<Button>(buttons_);
    for (Button* b : buttons_) {
        // When several buttons match, the first in canvas order wins.
        if (b->isActiveAndEnabled() && NameMatches(b->gameObject(), name)) {
            lastButton_ = b;
            lastButtonName_ = name;
            return b;
        }
    }
    return nullptr;
}

bool InputDriver::TapButton(std::string_view name) {
    Button* button = FindButton(name);
    if (!button) {
        Log::Warning("Input: no active button named '" + std::string(name) + "' to tap");
        return false;
    }
    return TapButton(*button);
}

bool InputDriver::TapButton(Button& target) {
    Button* button = &target;
    auto* rt = button->GetComponent<RectTransform>();
    if (!rt || !button->IsInteractable()) return false;
    world_.ui().Layout();
    const Vector2 point = Centre(*rt);
    if (!Reaches(world_, point, button, kPointerClick)) return false;
    Tap(point);
    return true;
}

void InputDriver::Tap(Vector2 point, int pointerId) {
    Press(point, pointerId, 0);
    Release(point, pointerId, 1);
}

void InputDriver::Press(Vector2 point, int pointerId, int frameDelay) {
    world_.input().QueuePointer(PointerEvent::Kind::Down, pointerId, point, frameDelay);
}

void InputDriver::MoveTo(Vector2 point, int pointerId, int frameDelay) {
    world_.input().QueuePointer(PointerEvent::Kind::Move, pointerId, point, frameDelay);
}

void InputDriver::Release(Vector2 point, int pointerId, int frameDelay) {
    world_.input().QueuePointer(PointerEvent::Kind::Up, pointerId, point, frameDelay);
}

void InputDriver::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    // With no steps the loop would queue no move at all, and a negative count would let the
    // release fall no later than the press.
    if (steps < 1) steps = 1;
    Press(from, pointerId, 0);
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start, so rounding does not add up. From x 0 to 100 in 4
        // steps the moves are 25, 50, 75 and 100 with delays 1 to 4, and the release has delay 5.
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointerId, i);
    }
    Release(to, pointerId, steps + 1);
}

Joystick* InputDriver::FindJoystick(std::string_view name) const {
    if (Joystick* j = lastJoystick_.Get(); j && j->isActiveAndEnabled() && lastJoystickName_ == name) return j;
    std::vector<Joystick*> sticks;
    world_.FindObjectsOfType<Joystick>(sticks);
    for (Joystick* j : sticks) {
        // An empty name accepts the first active joystick, which is then remembered under the
        // empty name, so later unnamed calls keep getting the same one while it stays active.
        if (j->isActiveAndEnabled() && (name.empty() || NameMatches(j->gameObject(), name))) {
            lastJoystick_ = j;
            lastJoystickName_ = name;
            return j;
        }
    }
    return nullptr;
}

bool InputDriver::HoldJoystick(Vector2 direction, std::string_view name) {
    // Only too long a direction is scaled, (3, 4) to (0.6, 0.8). Shorter ones stay as partial
    // tilts, and zero, which cannot be normalized, never gets there.
    if (glm::length(direction) > 1) direction = glm::normalize(direction);
    Joystick* stick = FindJoystick(name);
    if (!stick) {
        Log::Warning("Input: no active joystick" + (name.empty() ? std::string() : " named '" + std::string(name) + "'") +
                     " to hold");
        return false;
    }
    auto* area = stick->GetComponent<RectTransform>();
    if (!area) return false;
    // The knob's travel in screen pixels: the background's size on the canvas (it may be hidden until pressed).
    float radius = 0;
    if (const RectTransform* bg = stick->background.Get()) {
        const Canvas* canvas = stick->GetComponentInParent<Canvas>();
        const float scale = canvas ? canvas->scaleFactor() : 1;
        // A 200 by 160 background with handleRange 1 and scale 1.5 gives 160 * 0.5 * 1 * 1.5 = 120
        // pixels. Without a background the radius stays 0 and the finger stays at the centre.
        radius = std::min(bg->sizeDelta.x, bg->sizeDelta.y) * 0.5f * stick->handleRange * scale;
    }
    if (!holding_) {
        world_.ui().Layout();
        const Vector2 centre = Centre(*area);
        // Checked before any hold state is set, so after a refusal the next call tries the press
        // again.
        if (!Reaches(world_, centre, stick, kPointerDown)) return false;
        holdCentre_ = centre;
        holding_ = true;
        Press(centre, kJoystickPointer, 0);
        holdPoint_ = centre + direction * radius;
        MoveTo(holdPoint_, kJoystickPointer, 1);
        return true;
    }
    // Measured from the centre saved at the press, not from the last point, so repeated tilts
    // replace each other and do not add up.
    holdPoint_ = holdCentre_ + direction * radius;
    MoveTo(holdPoint_, kJoystickPointer, 0);
    return true;
}

void InputDriver::ReleaseJoystick() {
    if (!holding_) return;
    holding_ = false;
    // The finger lifts where the last tilt put it, so the release adds no movement of its own.
    Release(holdPoint_, kJoystickPointer, 0);
}

void InputDriver::PressKey(Key key) { world_.input().QueueKey(key, true); }
void InputDriver::ReleaseKey(Key key) { world_.input().QueueKey(key, false); }
void InputDriver::TapKey(Key key) {
    world_.input().QueueKey(key, true, 0);
    world_.input().QueueKey(key, false, 1);
}
void InputDriver::TypeText(std::string_view utf8) { world_.input().QueueText(utf8); }

}  // namespace engine
