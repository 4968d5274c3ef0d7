// The engine core's hot paths: event raises, component updates, waiting routines, template copies.

#include <benchmark/benchmark.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

// Each benchmark builds its fixture outside the timed loop, then times only raises, world steps or
// copy-and-destroy pairs. Spinner is the shared load: it is the updated component, the host of the
// waiting routines and the part carried by the template's children. Items processed are iterations
// times handlers, components, routines or objects, so the rates read per unit of work.
struct Sink {
    float total = 0;
    void On(float v) { total += v; }
};

void BM_EventRaise(benchmark::State& state) {
    const int handlers = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<size_t>(handlers));
    Event<float> e;
    // Add receives the address of an element, so the vector is sized beforehand and must not grow
    // while the event is in use.
    for (Sink& s : sinks) e.Add(&s, &Sink::On);
    for (auto _ : state) {
        e.Raise(1.0f);
        benchmark::DoNotOptimize(sinks.front().total);
    }
    state.SetItemsProcessed(state.iterations() * handlers);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10)->Arg(100);

class Spinner : public Component {
    ENGINE_COMPONENT(BenchSpinner)
public:
    float angle = 0;
    float speed = 90;
    void Describe(Fields& f) override { f("angle", angle)("speed", speed); }

protected:
    // The step is fixed instead of read from a clock: 90 * 1/60 adds 1.5 per update.
    void Update() override { angle += speed * (1.0f / 60.0f); }
};
ENGINE_REGISTER_COMPONENT(Spinner)

void BM_Update10kComponents(benchmark::State& state) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("bench");
    for (int i = 0; i < 10000; ++i) world.CreateObject("o")->AddComponent<Spinner>();
    world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Update10kComponents)->Unit(benchmark::kMicrosecond);

Routine WaitLong() {
    // The wait is far longer than a run, so the steps measure suspended routines; the loop would
    // wait again if one ended.
    for (;;) co_await WaitSeconds(1e6f);
}

void BM_Waiting10kRoutines(benchmark::State& state) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("bench");
    Component* host = world.CreateObject("host")->AddComponent<Spinner>();
    for (int i = 0; i < 10000; ++i) host->StartRoutine(WaitLong());
    world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Waiting10kRoutines)->Unit(benchmark::kMicrosecond);

void BM_CopyTemplate50(benchmark::State& state) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    Scene* scene = world.scenes.CreateScene("bench");
    auto root = std::make_unique<SceneObject>("root");
    SceneObject* r = root.get();
    // 49 children plus the root make the 50 objects counted per copy.
    for (int i = 0; i < 49; ++i) {
        SceneObject* c = r->CreateChild("part" + std::to_string(i));
        c->AddComponent<Spinner>()->speed = static_cast<float>(i);
    }
    SceneObject* tpl = world.templates.Add("bench/fifty", std::move(root));
    for (auto _ : state) {
        SceneObject* copy = world.Instantiate(*tpl);
        benchmark::DoNotOptimize(copy);
        // Destroying the copy within the iteration keeps the scene from growing, so the time
        // covers both halves.
        world.DestroyNow(*copy);
    }
    (void)scene;
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_CopyTemplate50)->Unit(benchmark::kMicrosecond);

}  // namespace
