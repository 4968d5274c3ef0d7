#pragma once
// Running tweens of one world (placeholder until the tween module lands).

namespace engine {

class World;

class TweenManager {
public:
    explicit TweenManager(World& world);
    ~TweenManager();
    // Advances scaled tweens by `deltaTime` and unscaled ones by `unscaledDeltaTime`.
    void Advance(float deltaTime, float unscaledDeltaTime);

private:
    World& world_;
};

}  // namespace engine
