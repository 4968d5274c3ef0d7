#pragma once
// The on-screen joystick: a touch area (this object's rect, which needs a raycast-target graphic, usually an
// invisible image) in which the joystick appears where the finger goes down; its knob follows the finger within
// the background's radius and the direction is the knob's offset over that radius (length 0 to 1, x right, y up).
// Keyboard (WASD and arrows) and a gamepad's left stick drive the same joystick while no finger holds it, with
// the same pointer-down and pointer-up events, so the car can be steered without a touch screen; the joystick's
// image then stays hidden (it shows only where a finger or the mouse presses) unless showForKeysAndStick is set.

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Joystick : public Component, public PointerHandler {
    ENGINE_COMPONENT(Joystick)
public:
    Ref<RectTransform> background;  // moves to the press and shows while held
    Ref<RectTransform> handle;      // the knob, a child of the background
    float handleRange = 1;          // knob travel as a fraction of the background's radius
    float deadZone = 0;             // directions shorter than this read as zero
    bool hideWhenReleased = true;   // the background is inactive while nobody holds the joystick
    bool keyboardControl = true;    // WASD and arrow keys
    bool gamepadControl = true;     // left stick
    float gamepadDeadZone = 0.2f;
    bool showForKeysAndStick = false;  // show the background (at rest) while keys or the stick steer

    // Raised when a finger, a key or the stick starts holding the joystick, and when it lets go.
    Event<> onPointerDown;
    Event<> onPointerUp;

    void Describe(Fields& f) override;

    // Current direction, each axis in [-1, 1], length at most 1.
    Vector2 direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    // Held by a finger, a key or the stick.
    bool isHeld() const { return pointerId_ != kNone || virtualHeld_; }

    uint32_t pointerEventMask() const override { return kPointerDown | kPointerUp | kPointerDrag; }
    bool usesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static constexpr int kNone = -1000;
    void Show(bool visible);
    void SetDirection(Vector2 d);
    Vector2 KeyAndStickDirection() const;
    Vector2 direction_{0};
    int pointerId_ = kNone;
    bool virtualHeld_ = false;
    Vector2 restPosition_{0};  // the background's anchored position when nobody holds it
};

}  // namespace engine
