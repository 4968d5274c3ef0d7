#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager::TweenManager(World& world) : world_(world) { (void)world_; }
TweenManager::~TweenManager() = default;
void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) { (void)deltaTime, (void)unscaledDeltaTime; }

}  // namespace engine
