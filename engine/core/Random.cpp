/*
 * Produces repeatable pseudo-random draws from two 64-bit words of state, which the seed fills
 * through a separate mixing step. Each draw goes through NextU32, so results depend on the seed
 * and on the exact order and number of calls. The circle and sphere draws retry until a point fits
 * and so use up a varying number of values. The static functions at the end forward to the source
 * of the current world.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/WorldBase.h"

namespace engine {

namespace {
// Advances x through the reference, so two calls in a row mix different inputs. Each step is
// invertible, so the two words differ and cannot both be zero, a state the generator would never
// leave.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void RandomSource::Seed(uint64_t seed) {
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

// xorshift128+: fast, and good enough for gameplay.
uint32_t RandomSource::NextU32() {
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<uint32_t>((state_[1] + s0) >> 32);
}

float RandomSource::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits first, because max - min can exceed an int: from -2147483648 to
    // 2147483647 the span is 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw by taking the high half of the product: with span 6, a draw of 0x80000000
    // gives offset 3, and the largest draw gives 5, so max is not reached.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

Vector2 RandomSource::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 RandomSource::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        const float len = glm::length(p);
        // Points very close to the centre are redrawn, since dividing by a tiny length would lose
        // the direction or divide by zero.
        if (len > 1e-4f) return p / len;
    }
}

RandomSource& Random::Source() { return WorldBase::Current().random; }
void Random::InitState(uint64_t seed) { Source().Seed(seed); }
float Random::value() { return Source().Value(); }
float Random::Range(float min, float max) { return Source().Range(min, max); }
int Random::Range(int min, int max) { return Source().Range(min, max); }
Vector2 Random::insideUnitCircle() { return Source().InsideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return Source().InsideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Source().OnUnitSphere(); }

}  // namespace engine
