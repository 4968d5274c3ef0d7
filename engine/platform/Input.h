#pragma once
// Keyboard, pointer and gamepad state of one world for the current frame (placeholder until the input module
// lands).

namespace engine {

class World;

class Input {
public:
    explicit Input(World& world);
    ~Input();
    // Starts a frame: what went down or up this frame is forgotten, queued events are applied.
    void BeginFrame();
    // One SDL_Event from the window's pump (passed untyped so SDL stays out of this header).
    void HandleSdlEvent(const void* sdlEvent);

private:
    World& world_;
};

}  // namespace engine
