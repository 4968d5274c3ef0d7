#pragma once
// Animator state names the game asks for.

class Animations {
public:
    static constexpr const char* Idle = "Idle";
};
