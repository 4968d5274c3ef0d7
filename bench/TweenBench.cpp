// Tweens: 10,000 concurrent float tweens advanced by one frame, ours beside the tweeny library on the same work.

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kTweens = 10000;
// Long enough that no tween ends while the benchmark runs, so every iteration does the same work.
constexpr float kDurationSeconds = 10000;

// Float fields tweened in place (TweenManager::To(float*, ...)): the same work as tweeny's below, whose loop
// stores each value it returns.
void BM_Tweens10k(benchmark::State& state) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) world.tweens().To(&values[i], 1.0f, kDurationSeconds).SetEase(Ease::OutQuad);
    world.tweens().Advance(1.0f / 60, 1.0f / 60);  // start them: read the start values
    bench::AllocationCount allocations;
    for (auto _ : state) {
        world.tweens().Advance(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    allocations.Report(state);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweens10k);

// The same through a getter and a setter (TweenManager::To(getter, setter, ...)): one setter call per tween.
void BM_Tweens10kSetter(benchmark::State& state) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    std::vector<float> values(kTweens, 0.0f);
    float* v = values.data();
    for (int i = 0; i < kTweens; ++i) {
        world.tweens()
            .To([v, i] { return v[i]; }, [v, i](float x) { v[i] = x; }, 1.0f, kDurationSeconds)
            .SetEase(Ease::OutQuad);
    }
    world.tweens().Advance(1.0f / 60, 1.0f / 60);
    bench::AllocationCount allocations;
    for (auto _ : state) {
        world.tweens().Advance(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    allocations.Report(state);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweens10kSetter);

void BM_Tweeny10k(benchmark::State& state) {
    // tweeny counts integer time units: milliseconds here, one frame is 16 of them.
    std::vector<float> values(kTweens, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(static_cast<int>(kDurationSeconds * 1000)).via(
            tweeny::easing::quadraticOut));
    }
    bench::AllocationCount allocations;
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) values[i] = tweens[i].step(16);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    allocations.Report(state);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweeny10k);

}  // namespace
