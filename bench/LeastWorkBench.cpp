// The least work of a horde's frame, as a yardstick for BM_Horde: the same chase from the same disk, on plain
// arrays walked in order. Each enemy moves towards the car, turns to face it (the game's own facing), keeps its
// cell in a uniform grid of 4-unit cells over x and z (the Enemy layer's broadphase) and is tested against the
// car's box. No components, handles, transforms, Bullet objects, contacts or routines: what a frame must do at
// the least, not what the game could do.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace {

void BM_HordeLeastWork(benchmark::State& state) {
    using engine::Vector3;
    const int count = static_cast<int>(state.range(0));
    std::vector<float> x(static_cast<size_t>(count)), z(static_cast<size_t>(count)), speed(static_cast<size_t>(count), 0.5f);
    std::vector<engine::Quaternion> facing(static_cast<size_t>(count));
    std::vector<int32_t> cell(static_cast<size_t>(count)), next(static_cast<size_t>(count), -1);
    constexpr int kSide = 64;  // cells per side, wrapping: 256 units, beyond the disk and the car's circle
    constexpr float kCell = 4;
    std::vector<int32_t> heads(kSide * kSide, -1);
    const auto cellOf = [](float px, float pz) {
        const int cx = static_cast<int>(std::floor(px / kCell)) & (kSide - 1);
        const int cz = static_cast<int>(std::floor(pz / kCell)) & (kSide - 1);
        return cz * kSide + cx;
    };
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 2.399963f;  // the golden-angle disk of BM_Horde
        const float r = 5 + 35 * std::sqrt(static_cast<float>(i) / static_cast<float>(count));
        x[static_cast<size_t>(i)] = r * std::sin(a);
        z[static_cast<size_t>(i)] = r * std::cos(a);
        cell[static_cast<size_t>(i)] = cellOf(x[static_cast<size_t>(i)], z[static_cast<size_t>(i)]);
    }
    // Singly linked cells, rebuilt in one pass over the horde in a frame where an enemy changed cells.
    const auto relink = [&] {
        std::fill(heads.begin(), heads.end(), -1);
        for (int i = 0; i < count; ++i) {
            const size_t k = static_cast<size_t>(i);
            next[k] = heads[static_cast<size_t>(cell[k])];
            heads[static_cast<size_t>(cell[k])] = i;
        }
    };
    relink();
    float t = 0;
    int touching = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        const Vector3 car(8 * std::sin(t * 0.3f), 0, 8 * std::cos(t * 0.3f));
        const float dt = 1.0f / 60;
        bool moved = false;
        touching = 0;
        for (int i = 0; i < count; ++i) {
            const size_t k = static_cast<size_t>(i);
            const Vector3 p(x[k], 0, z[k]);
            const Vector3 toCar = car - p;
            const Vector3 n = engine::MoveTowards(p, car, speed[k] * dt);
            facing[k] = engine::LookRotationPlanar(toCar);
            x[k] = n.x;
            z[k] = n.z;
            const int32_t c = cellOf(n.x, n.z);
            moved |= c != cell[k];
            cell[k] = c;
            // The car's box (about 1 by 2 units) against the enemy's sphere of 0.5.
            touching += std::abs(n.x - car.x) < 1.5f && std::abs(n.z - car.z) < 2.5f ? 1 : 0;
        }
        if (moved) relink();
        benchmark::DoNotOptimize(facing.data());
        benchmark::DoNotOptimize(touching);
    }
    state.counters["touching"] = touching;
    state.counters["per_enemy"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// The sizes of BM_Horde, over the same 600 frames of the chase.
BENCHMARK(BM_HordeLeastWork)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(600);
