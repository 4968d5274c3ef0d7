#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Joystick)

void Joystick::Describe(Fields& f) {
    f("background", background)("handle", handle)("handleRange", handleRange)("deadZone", deadZone)(
        "hideWhenReleased", hideWhenReleased)("keyboardControl", keyboardControl)("gamepadControl", gamepadControl)(
        "gamepadDeadZone", gamepadDeadZone)("showForKeysAndStick", showForKeysAndStick);
}

void Joystick::Start() {
    if (RectTransform* bg = background.Get()) restPosition_ = bg->anchoredPosition;
    if (!isHeld()) Show(!hideWhenReleased);
}

void Joystick::Show(bool visible) {
    if (RectTransform* bg = background.Get(); bg && bg != GetComponent<RectTransform>()) {
        bg->gameObject().SetActive(visible);
    }
}

void Joystick::SetDirection(Vector2 d) {
    const float len = glm::length(d);
    if (len > 1) d /= len;
    if (glm::length(d) < deadZone) d = Vector2(0);
    direction_ = d;
    if (RectTransform* knob = handle.Get()) {
        const RectTransform* bg = background.Get();
        const float radius = bg ? std::min(bg->size().x, bg->size().y) * 0.5f * handleRange : 0;
        knob->SetAnchoredPosition(d * radius);
    }
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (pointerId_ != kNone) return;  // a second finger does not take over
    const bool wasHeld = isHeld();
    virtualHeld_ = false;
    pointerId_ = e.pointerId;
    Show(true);
    if (RectTransform* bg = background.Get()) {
        // The joystick appears under the finger: lay the (just shown) background out, move its pivot to the
        // press, and let the next layout read the move back into its anchored position.
        world().GetSystem<UiSystem>().Layout();
        Transform& t = bg->transform();
        t.SetPosition(Vector3(e.position, t.position().z));
        world().GetSystem<UiSystem>().Layout();
    }
    SetDirection(Vector2(0));
    if (!wasHeld) onPointerDown.Raise();
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    const RectTransform* bg = background.Get();
    if (!bg) return;
    // Radius in screen pixels: the background's world size (canvas scale included).
    const Rect screen = bg->screenRect();
    const float radius = std::min(screen.width, screen.height) * 0.5f * handleRange;
    if (radius <= 0) return;
    const Vector2 centre(bg->transform().position());
    SetDirection((e.position - centre) / radius);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    pointerId_ = kNone;
    SetDirection(Vector2(0));
    if (RectTransform* bg = background.Get()) bg->SetAnchoredPosition(restPosition_);
    Show(!hideWhenReleased);
    onPointerUp.Raise();
}

Vector2 Joystick::KeyAndStickDirection() const {
    const Input& in = world().GetSystem<Input>();
    Vector2 d(0);
    if (keyboardControl) {
        if (in.key(Key::A) || in.key(Key::LeftArrow)) d.x -= 1;
        if (in.key(Key::D) || in.key(Key::RightArrow)) d.x += 1;
        if (in.key(Key::W) || in.key(Key::UpArrow)) d.y += 1;
        if (in.key(Key::S) || in.key(Key::DownArrow)) d.y -= 1;
        if (d != Vector2(0)) return glm::normalize(d);
    }
    if (gamepadControl) {
        const Vector2 stick = in.gamepadLeftStick();
        if (glm::length(stick) > gamepadDeadZone) return stick;
    }
    return d;
}

void Joystick::Update() {
    if (pointerId_ != kNone) return;  // a finger has it
    const Vector2 d = KeyAndStickDirection();
    if (d != Vector2(0)) {
        if (!virtualHeld_) {
            virtualHeld_ = true;
            // Keys and a stick have no place on the screen: the joystick image stays where it is, hidden.
            Show(showForKeysAndStick || !hideWhenReleased);
            onPointerDown.Raise();
        }
        SetDirection(d);
    } else if (virtualHeld_) {
        virtualHeld_ = false;
        SetDirection(Vector2(0));
        Show(!hideWhenReleased);
        onPointerUp.Raise();
    }
}

void Joystick::OnDisable() {
    // Nobody can hold a disabled joystick; listeners hear the release.
    const bool held = isHeld();
    pointerId_ = kNone;
    virtualHeld_ = false;
    direction_ = Vector2(0);
    if (held) onPointerUp.Raise();
}

}  // namespace engine
