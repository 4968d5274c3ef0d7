#pragma once
// One classified swipe: where the pointer went down and up (screen pixels) and the direction.

#include <cstdint>

#include "engine/core/Math.h"

// Eight directions; None only for a touch that did not move.
enum class SwipeDirection : int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    UpRight = 5,
    UpLeft = 6,
    DownRight = 7,
    DownLeft = 8,
};

struct SwipeData {
    engine::Vector2 StartPosition{0};
    engine::Vector2 EndPosition{0};
    SwipeDirection Direction = SwipeDirection::None;
};
