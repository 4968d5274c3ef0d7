#pragma once
// Cameras, visibility and drawing of one world (placeholder until the render module lands).

#include <string>

namespace engine {

class World;

class RenderSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem();
    // Renderers that started or stopped being seen by a camera hear of it (headless runs too).
    void UpdateVisibility();
    // Draws the world (the interface draws after it); nothing without a window.
    void Render();
    // Shows the finished frame (swap, pending screenshot); nothing without a window.
    void Present();
    // Writes the next presented frame to `pngPath`. False in headless runs (nothing is drawn there).
    bool RequestScreenshot(const std::string& pngPath);

private:
    World& world_;
};

}  // namespace engine
