#pragma once
// The engine-wide random source (one per world, seeded by --seed). Uniform draws: float ranges include both
// ends, integer ranges are [min, max).

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform in [0, 1].
    float Value();
    float Range(float min, float max);
    // Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    // The generator's two words of state, for state hashes (replays compare them).
    uint64_t stateWord(int i) const { return state_[i & 1]; }

private:
    uint64_t state_[2];
};

// Static access to the current world's random source.
class Random {
public:
    static void InitState(uint64_t seed);
    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static RandomSource& Source();
};

}  // namespace engine
