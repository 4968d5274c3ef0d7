#include "replay/StateHash.h"

#include <cstring>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/World.h"
#include "session/CharecterC.h"
#include "toolkit/PoolManager.h"

namespace {

// FNV-1a over the values' bytes: the hash depends on every bit, and the same bits give the same hash on every
// machine of one byte order.
class Fnv {
public:
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) {
            hash_ ^= b;
            hash_ *= 0x100000001b3ull;
        }
    }
    void Add(const engine::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t StateHasher::Hash(const engine::World& world) {
    Fnv h;
    h.Add(world.time.frameCount);
    h.Add(world.time.time);
    h.Add(world.time.unscaledTime);
    h.Add(world.time.timeScale);
    h.Add(world.random.stateWord(0));
    h.Add(world.random.stateWord(1));
    bodies_.clear();
    world.FindObjectsOfType(bodies_);
    h.Add(static_cast<uint64_t>(bodies_.size()));
    for (const engine::RigidBody* body : bodies_) {
        h.Add(body->position());
        h.Add(body->velocity());
    }
    characters_.clear();
    world.FindObjectsOfType(characters_);
    h.Add(static_cast<uint64_t>(characters_.size()));
    for (const CharecterC* c : characters_) {
        h.Add(c->helth);
        h.Add(c->transform().position());
    }
    if (const PoolManager* pools = world.FindObjectOfType<PoolManager>(true)) {
        for (const PoolManager::PoolStats& p : pools->Stats()) {
            h.Add(p.size);
            h.Add(p.peakInUse);
        }
    }
    return h.value();
}
