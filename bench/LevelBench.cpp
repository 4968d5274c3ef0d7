// One frame of level 1 as shipped (the root scene, the level scene with its camera, city and interface, the car
// with its weapon) holding 10,000 (or 50,000) live enemies of the level's own templates, spawned through the hub,
// chasing and touching the car. The level's spawner is stopped, the car is made too tough to die and the enemies too tough for
// the weapons; those the car rams to death are replaced through the hub within the frame, each by one of its kind,
// so the horde keeps its size and its mix. Timed once the horde has crowded the car. States the process's resident
// memory.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/GameC.h"
#include "report/GameReport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HugePages.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/PlayerCharacter.h"
#include "toolkit/PoolObject.h"

namespace {

// The kinds (pool keys) of the enemies that died since the horde was last filled, in order.
struct RammedKinds {
    std::vector<int> kinds;
    void OnEnemyDeath(EnemyCharacter* enemy) {
        if (enemy && enemy->ObjectInstance()) kinds.push_back(enemy->ObjectInstance()->GetPoolKey());
    }
};

void RunLevel(benchmark::State& state, int count) {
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
        engine::BackHeapWithHugePages();  // as the executable does once the first level is up
        horde->StopRoutine(horde->spawnEnemy);
        car->helth = car->maxHelth = 1e12f;

        RammedKinds rammed;
        rammed.kinds.reserve(4096);
        game->events->OnEnemyDeath.Add(&rammed, &RammedKinds::OnEnemyDeath);
        int spawned = 0;
        const auto spawn = [&](EnemyCharacter* templ, Vector3 centre) {
            const float a = static_cast<float>(spawned) * 2.399963f;  // golden angle
            const float f = static_cast<float>(spawned) / static_cast<float>(count);
            const float r = spawned < count ? 3 + 40 * std::sqrt(f) : 43;
            game->events->EnemySpawn(templ, centre + Vector3(r * std::sin(a), 0, r * std::cos(a)));
            if (EnemyCharacter* e = horde->enemys.back().Get()) e->helth = e->maxHelth = 1e12f;
            ++spawned;
        };
        // Spawns through the hub until the horde is back at its size: first a disk around the car in the
        // spawner's mix of kinds, then, for the enemies the car rams to death, one of the same kind each on the
        // ring at the disk's edge. Replacing them in the spawner's rotation instead would shift the mix a little
        // every frame (the quick runners reach the car first), and the pools of the slow kinds would grow for as
        // long as the benchmark ran.
        const auto fill = [&] {
            const Vector3 centre = car->transform().position();
            const auto& templates = horde->enemysTemplate;
            for (const int kind : rammed.kinds) {
                for (const auto& t : templates) {
                    EnemyCharacter* templ = t.Get();
                    if (templ && templ->gameObject().GetInstanceID() == kind) {
                        spawn(templ, centre);
                        break;
                    }
                }
            }
            rammed.kinds.clear();
            while (horde->enemys.size() < static_cast<size_t>(count)) {
                spawn(templates[static_cast<size_t>(spawned) % templates.size()].Get(), centre);
            }
        };
        fill();
        // Warm until five seconds of play have allocated nothing. The horde starts as a disk and takes some
        // fifteen seconds to close in on the car: the rams climb from one a frame to twenty or more, and the
        // pools of what a ram starts (sparks, cooldown routines) grow with them until the crowd is steady.
        // Timing the first seconds would time a horde still on its way.
        constexpr int kQuietFrames = 300;
        constexpr int kMostWarmFrames = 60 * 60;
        int warmFrames = 0;
        for (int quiet = 0; warmFrames < kMostWarmFrames && (warmFrames < 120 || quiet < kQuietFrames);
             ++warmFrames) {
            const uint64_t mark = bench::AllocationsSoFar();
            world.Step();
            fill();
            quiet = bench::AllocationsSoFar() == mark ? quiet + 1 : 0;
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
        state.counters["warm_frames"] = warmFrames;
        game->events->OnEnemyDeath.Remove(&rammed, &RammedKinds::OnEnemyDeath);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void BM_Level10k(benchmark::State& state) { RunLevel(state, 10000); }
void BM_Level50k(benchmark::State& state) { RunLevel(state, 50000); }

}  // namespace

BENCHMARK(BM_Level10k)->Unit(benchmark::kMillisecond)->Iterations(120);
// Fifty thousand on the same disk: five times as dense round the car.
BENCHMARK(BM_Level50k)->Unit(benchmark::kMillisecond)->Iterations(60);
