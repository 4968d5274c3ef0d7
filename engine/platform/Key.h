#pragma once
// Keyboard keys the engine reports, independent of SDL's key codes. The gamepad's buttons are reported as keys too
// (GamepadSouth is the bottom face button: A on an Xbox pad, the cross on a PlayStation one), so menus read both
// through one interface.

#include <cstdint>

namespace engine {

enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Home, End,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    GamepadSouth, GamepadEast, GamepadWest, GamepadNorth,
    GamepadDPadUp, GamepadDPadDown, GamepadDPadLeft, GamepadDPadRight, GamepadStart, GamepadBack,
    Count
};

// "A", "Space", "LeftArrow", ...; "None" for out-of-range values.
const char* KeyName(Key key);

}  // namespace engine
