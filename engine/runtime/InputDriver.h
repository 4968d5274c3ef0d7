#pragma once
// Drives a world's interface as a player would, through the real event path: taps and drags become pointer
// events queued into Input and delivered by the interface's event system in later frames, so covered or
// non-interactable controls do not react, exactly as for a finger. Used by tests and by the --autoplay driver.
//
// Each call queues events relative to the next frame: a tap presses in the next frame and releases in the one
// after; a drag spreads its moves over the given number of frames. Step the world to let them happen.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Key.h"

namespace engine {

class Button;
class Joystick;
class World;

class InputDriver {
public:
    explicit InputDriver(World& world) : world_(world) {}

    // Pointer id the driver uses for the joystick, so that taps (pointer 0) can happen while it is held.
    static constexpr int kJoystickPointer = 9;

    // The active button whose object is named `name` (or whose object path ends with "/<name>"), or nullptr.
    Button* FindButton(std::string_view name) const;
    // Taps the centre of that button. False when there is none (logged), or when it is not interactable or
    // another element covers its centre (not logged: the tap would not reach it; try again later).
    bool TapButton(std::string_view name);
    // The same for one button (several may share a name, as the rows of a list do).
    bool TapButton(Button& button);

    // Press and release at a screen point (pixels, bottom-left origin).
    void Tap(Vector2 point, int pointerId = 0);
    void Press(Vector2 point, int pointerId = 0, int frameDelay = 0);
    void MoveTo(Vector2 point, int pointerId = 0, int frameDelay = 0);
    void Release(Vector2 point, int pointerId = 0, int frameDelay = 0);
    // Presses at `from`, moves to `to` in `steps` equal moves over as many frames, releases a frame later.
    void Drag(Vector2 from, Vector2 to, int steps = 5, int pointerId = 0);

    // Holds the joystick (the one named `name`, or the first active one) tilted by `direction` (length up to 1):
    // presses at the centre of its area, then moves the finger; calling it again while holding only tilts.
    // False when there is no such joystick or its area's centre is covered.
    bool HoldJoystick(Vector2 direction, std::string_view name = {});
    void ReleaseJoystick();
    bool holdingJoystick() const { return holding_; }

    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Down in the next frame, up in the one after.
    void TapKey(Key key);
    void TypeText(std::string_view utf8);

private:
    Joystick* FindJoystick(std::string_view name) const;
    World& world_;
    mutable Ref<Button> lastButton_;
    mutable std::string lastButtonName_;
    mutable Ref<Joystick> lastJoystick_;
    mutable std::string lastJoystickName_;
    mutable std::vector<Button*> buttons_;  // reused by FindButton, so a warm search allocates nothing
    bool holding_ = false;
    Vector2 holdCentre_{0};
    Vector2 holdPoint_{0};
};

}  // namespace engine
