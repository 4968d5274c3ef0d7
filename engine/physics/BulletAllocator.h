#pragma once
// Bullet's memory, recycled: Bullet allocates as it works (tree nodes for every collider turned on, collision
// objects, contact manifold arrays, the child algorithms of a compound pair) and frees again, so a pool that turns
// a collider on and off allocated every time. Every Bullet allocation goes through size-class free lists instead,
// and once they hold enough blocks a warm frame allocates nothing. Bullet-side only: engine/physics .cpp files.

namespace engine::physics_detail {

// Routes Bullet's allocations through the free lists. Called before Bullet allocates anything (the first physics
// world does it); later calls do nothing.
void InstallBulletAllocator();

}  // namespace engine::physics_detail
