#pragma once
// Physics of one world (placeholder until the Bullet module lands).

namespace engine {

class World;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    // One step of `deltaTime` scaled seconds, then trigger notifications. Does nothing for a zero step.
    void Step(float deltaTime);

private:
    World& world_;
};

}  // namespace engine
