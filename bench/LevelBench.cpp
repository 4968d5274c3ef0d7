// One frame of level 1 as shipped (the root scene, the level scene with its camera, city and interface, the car
// with its weapon) holding 10,000 live enemies of the level's own templates, spawned through the hub, chasing and
// touching the car. The level's spawner is stopped, the car is made too tough to die and the enemies too tough for
// the weapons; those the car rams to death are replaced through the hub within the frame, so the horde stays at its
// size. States the process's resident memory.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "app/GameC.h"
#include "app/GameReport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/PlayerCharacter.h"

namespace {

void BM_Level10k(benchmark::State& state) {
    using namespace engine;
    GameReport::Instance().Reset();
    char folder[] = "/tmp/hordedrive-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary save folder");
        return;
    }
    {
        World world({.assetsDir = HORDEDRIVE_ASSETS, .saveDir = folder});
        std::string error;
        if (!world.scenes.LoadBuildList(HORDEDRIVE_ASSETS, error) || !world.scenes.LoadScene(0, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Through the start screen as a player: the level loads, a tap starts the run.
        InputDriver driver(world);
        bool tapped = false;
        for (int i = 0; i < 1800 && GameReport::Instance().sessionsStarted == 0; ++i) {
            world.Step();
            if (!tapped) tapped = driver.TapButton("StartButton");
        }
        EnemysC* horde = world.FindObjectOfType<EnemysC>();
        PlayerCharacter* car = world.FindObjectOfType<PlayerCharacter>();
        GameC* game = GameC::Instance();
        if (GameReport::Instance().sessionsStarted == 0 || !horde || !car || !game || !game->events ||
            horde->enemysTemplate.empty()) {
            state.SkipWithError("level 1 did not start a run");
            return;
        }
        horde->StopRoutine(horde->spawnEnemy);
        car->helth = car->maxHelth = 1e12f;

        constexpr int kCount = 10000;
        int spawned = 0;
        // Spawns through the hub until the horde is back at its size: first a disk around the car, then, for the
        // enemies the car rams to death, the ring at the disk's edge, as the level's spawner would.
        const auto fill = [&] {
            const Vector3 centre = car->transform().position();
            while (horde->enemys.size() < static_cast<size_t>(kCount)) {
                const float a = static_cast<float>(spawned) * 2.399963f;  // golden angle
                const float r = spawned < kCount ? 3 + 40 * std::sqrt(static_cast<float>(spawned) / kCount) : 43;
                const auto& templates = horde->enemysTemplate;
                EnemyCharacter* templ = templates[static_cast<size_t>(spawned) % templates.size()].Get();
                game->events->EnemySpawn(templ, centre + Vector3(r * std::sin(a), 0, r * std::cos(a)));
                if (EnemyCharacter* e = horde->enemys.back().Get()) e->helth = e->maxHelth = 1e12f;
                ++spawned;
            }
        };
        fill();
        for (int i = 0; i < 120; ++i) {  // warm: contacts formed, pools of effects grown
            world.Step();
            fill();
        }
        const int before = spawned;
        int contacts = 0;
        bench::AllocationCount allocations;
        for (auto _ : state) {
            world.Step();
            fill();
            contacts += world.physics().contactCount();
        }
        allocations.Report(state);
        state.counters["live"] = static_cast<double>(horde->enemys.size());
        state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
        state.counters["respawned"] = static_cast<double>(spawned - before) / static_cast<double>(state.iterations());
        state.counters["rss_mb"] = engine::ResidentMegabytes();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

BENCHMARK(BM_Level10k)->Unit(benchmark::kMillisecond)->Iterations(120);
