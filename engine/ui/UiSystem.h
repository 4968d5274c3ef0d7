#pragma once
// Canvases, layout and pointer events of one world (placeholder until the interface module lands).

namespace engine {

class World;

class UiSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem();
    // Lays out the canvases and delivers this frame's pointer events to the top-most targets.
    void ProcessInput();
    // Draws the canvases over the world (after the 3D pass).
    void Render();

private:
    World& world_;
};

}  // namespace engine
