#include "engine/render/RenderSystem.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : world_(world) { (void)world_; }
RenderSystem::~RenderSystem() = default;
void RenderSystem::UpdateVisibility() {}
void RenderSystem::Render() {}
void RenderSystem::Present() {}
bool RenderSystem::RequestScreenshot(const std::string& pngPath) {
    (void)pngPath;
    return false;
}

}  // namespace engine
