#include "engine/platform/Input.h"

namespace engine {

Input::Input(World& world) : world_(world) { (void)world_; }
Input::~Input() = default;
void Input::BeginFrame() {}
void Input::HandleSdlEvent(const void* sdlEvent) { (void)sdlEvent; }

}  // namespace engine
