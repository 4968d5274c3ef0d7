#pragma once
// The program's own life: a request to end it, which the executable's frame loop reads after each frame. Headless
// worlds (tests, --autoplay) have no program of their own to end, so a request there does nothing.

namespace engine {

struct ApplicationState {
    bool quitRequested = false;
};

class Application {
public:
    // Asks the program to end after this frame; nothing in a headless world.
    static void Quit();
    // Whether the current world's program was asked to end.
    static bool quitRequested();
};

}  // namespace engine
