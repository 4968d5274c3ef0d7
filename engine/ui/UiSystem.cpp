#include "engine/ui/UiSystem.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) { (void)world_; }
UiSystem::~UiSystem() = default;
void UiSystem::ProcessInput() {}
void UiSystem::Render() {}

}  // namespace engine
