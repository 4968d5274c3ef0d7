#pragma once
// One input event as it reaches a frame, and the pointer transitions the interface reads. No SDL here: replay
// files and their readers use these alone.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Key.h"

namespace engine {

// Pointer id of the mouse (left button); touch fingers use 0 and up.
inline constexpr int kMousePointerId = -1;

// One pointer transition of this frame, in the order it happened.
struct PointerEvent {
    enum class Kind : uint8_t { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = kMousePointerId;
    Vector2 position{0};  // screen pixels, bottom-left origin
};

// One input event as it reaches a frame: a key, a pointer, typed text, the left stick, a mouse move or button, a
// wheel turn or the window's focus. Replays record and play back exactly these, in their order.
struct InputEvent {
    enum class Type : uint8_t { Key, Pointer, Text, Stick, MouseMove, MouseButton, Wheel, Focus };
    Type type = Type::Key;
    int dueFrame = 0;
    Key key = Key::None;
    bool down = false;
    PointerEvent pointer;
    int button = 0;
    Vector2 vec{0};
    std::string text;
};

}  // namespace engine
