#pragma once
// --autoplay: a driver that plays through the real interface, as a player would: it taps the buttons that are
// shown (the start screen's), so runs start by themselves. It acts before each frame.

#include "engine/platform/InputDriver.h"

namespace engine {
class World;
}

class Autoplay {
public:
    explicit Autoplay(engine::World& world) : world_(world), driver_(world) {}
    // Looks at the screen and queues this frame's touches.
    void BeforeFrame();

private:
    engine::World& world_;
    engine::InputDriver driver_;
    int waitFrames_ = 0;
};
