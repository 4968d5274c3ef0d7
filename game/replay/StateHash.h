#pragma once
// A hash of the world's state: the clock, the random source, every active body's place and speed, every
// character's health and place, and the pools' sizes. Two runs that hash alike at a frame have, as far as play is
// concerned, reached the same state; a replay that hashes otherwise than its recording has diverged there. A
// recording hashes once a second of steps (kHashEveryFrames); the hash walks the live objects, so it is a
// measurement's cost (about a millisecond on a busy horde), never taken every frame.

#include <cstdint>
#include <vector>

namespace engine {
class World;
class RigidBody;
}
class CharecterC;

// Steps between two hashes of a recording: one second at the fixed step.
inline constexpr int kHashEveryFrames = 60;

class StateHasher {
public:
    // The world's state now (between two frames).
    uint64_t Hash(const engine::World& world);

private:
    // Kept between calls, so that a warm hash allocates nothing.
    std::vector<engine::RigidBody*> bodies_;
    std::vector<CharecterC*> characters_;
};
