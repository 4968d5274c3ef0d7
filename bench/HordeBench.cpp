// One frame of a level with a live horde chasing the car: the car's position on the hub, every enemy's chase
// step, the physics step with the horde's contacts, and the rest of the frame. The armed variant gives the car the
// six weapon kinds of the run at their highest grades: blades, rockets, the drone's bombs, bullets and gas clouds
// hitting the horde, with their damage numbers and knock-backs on the hub (the enemies are made too tough to die,
// so the horde stays at its size).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "AllocationCounter.h"
#include "app/GameC.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/HugePages.h"
#include "engine/runtime/World.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/SesionTimeC.h"
#include "toolkit/PoolManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"

namespace {

// Answers the chain ball's question for the car's transform, as the player controller does in a level.
struct CarAnswer {
    EventsC* hub;
    engine::Transform* car;
    void Ask() { hub->PlayerTransforn(car); }
};

void RunHorde(benchmark::State& state, int count, bool armed = false) {
    using namespace engine;
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("root");
    auto root = std::make_unique<SceneObject>("GameRoot");
    GameC* game = root->AddComponent<GameC>();
    EventsC* hub = root->CreateChild("Hub")->AddComponent<EventsC>();
    game->events = hub;
    root->AddComponent<PoolManager>();
    world.Attach(std::move(root), nullptr);

    LoadError error;
    SceneObject* walker = world.templates.Get("enemies/walker", error);
    if (!walker) {
        state.SkipWithError(error.ToString().c_str());
        return;
    }
    PoolManager::Instance()->CreatePool(walker, count);
    engine::BackHeapWithHugePages();  // as the root scene's pool generator does once the game's pools are made

    auto level = std::make_unique<SceneObject>("Level");
    level->AddComponent<LevelC>();
    EnemysC* horde = level->CreateChild("Horde")->AddComponent<EnemysC>();
    level->CreateChild("Clock")->AddComponent<SesionTimeC>();
    world.Attach(std::move(level), nullptr);

    // The car: a kinematic body on the player layer, so enemies that reach it make contacts.
    SceneObject* car = world.CreateObject("Car");
    car->layer = world.layers.NameToLayer("Player");
    auto* body = car->AddComponent<RigidBody>();
    body->SetIsKinematic(true);
    car->AddComponent<BoxCollider>();
    CarAnswer answer{hub, &car->transform};
    WeaponC* registry = nullptr;
    if (armed) {
        // The projectiles' pools, as the root scene's pool generator makes them in the game: without them every
        // bullet, rocket, bomb and cloud was a fresh copy of its template.
        for (const auto& [name, size] : {std::pair{"weapons/bullet", 40}, {"weapons/gas_cloud", 20},
                                         {"weapons/fire_cloud", 20}, {"weapons/molotov_bottle", 30},
                                         {"weapons/rocket", 12}, {"weapons/bomb", 12}}) {
            SceneObject* t = world.templates.Get(name, error);
            if (!t) {
                state.SkipWithError(error.ToString().c_str());
                return;
            }
            PoolManager::Instance()->CreatePool(t, size);
        }
        hub->OnGetPlayerTransforn.Add(&answer, &CarAnswer::Ask);
        registry = car->CreateChild("Weapons")->AddComponent<WeaponC>();
        LevelC::Instance()->weaponC = registry;
        world.Step();  // the registry's first frame: it listens for grants from now on
        for (const char* name : {"weapons/chain_ball", "weapons/rockets", "weapons/saws", "weapons/drone",
                                 "weapons/machine_gun", "weapons/poison_gas"}) {
            SceneObject* t = world.templates.Get(name, error);
            if (!t) {
                state.SkipWithError(error.ToString().c_str());
                return;
            }
            game->weapons.emplace_back(t->GetComponent<Weapon>());
            hub->GetWeapon(t->GetComponent<Weapon>());
        }
        for (const auto& w : registry->currentWeapons) {
            while (w->NextGraude()) {
            }
        }
    }
    world.Step();
    if (armed) hub->PlayerMoveStart(Vector3(0));

    EnemyCharacter* templ = walker->GetComponent<EnemyCharacter>();
    const auto spawnDisk = [&] {
        for (int i = 0; i < count; ++i) {
            const float a = static_cast<float>(i) * 2.399963f;  // golden-angle disk
            const float r = 5 + 35 * std::sqrt(static_cast<float>(i) / static_cast<float>(count));
            hub->EnemySpawn(templ, Vector3(r * std::sin(a), 0, r * std::cos(a)));
            if (armed) {
                EnemyCharacter* e = horde->enemys.back().Get();
                e->helth = e->maxHelth = 1e6f;
            }
        }
    };
    float t = 0;
    auto frame = [&] {
        t += 1.0f / 60;
        const Vector3 p(8 * std::sin(t * 0.3f), 0, 8 * std::cos(t * 0.3f));
        body->MovePosition(p);
        hub->PlayerPosition(p);
        world.Step();
    };
    // Rehearsals first: the chase played from the disk until ten seconds have allocated nothing, by when the
    // whole horde crowds the car (some 15 to 25 s); then the horde goes back to its pool and the car to its
    // start. The contacts, cooldowns and hits grow with the crowd, and so do the pools of routines, tweens and
    // contact lists that serve them. Played again until a rehearsal allocates nothing, the timed chase is as
    // warm as in a game that has had a crowd this size around the car before, and it times the same phase of
    // the chase as a cold start would (armed, with weapons that have fired for longer).
    for (int rehearsal = 0; rehearsal < 4; ++rehearsal) {
        spawnDisk();
        const uint64_t start = bench::AllocationsSoFar();
        for (int frames = 0, quiet = 0; frames < 60 * 60 && quiet < 600; ++frames) {
            const uint64_t mark = bench::AllocationsSoFar();
            frame();
            quiet = bench::AllocationsSoFar() == mark ? quiet + 1 : 0;
        }
        const bool allocated = bench::AllocationsSoFar() != start;
        while (!horde->enemys.empty()) hub->EnemyDeath(horde->enemys.back().Get());
        t = 0;
        body->MovePosition(Vector3(0));
        hub->PlayerPosition(Vector3(0));
        world.Step();
        if (!allocated) break;
    }
    spawnDisk();
    // Warm: the chase under way; armed, every launcher has fired a few times.
    for (int i = 0; i < (armed ? 240 : 30); ++i) frame();
    auto dealt = [&] {
        double sum = 0;
        for (int k = 0; registry && k < kWeaponTypeCount; ++k) sum += registry->DamageBy(static_cast<WeaponType>(k));
        return sum;
    };
    const double before = dealt();
    int frames = 0;
    bench::AllocationCount allocations;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    allocations.Report(state);
    state.counters["live"] = static_cast<double>(horde->enemys.size());
    // Frame time per live enemy: flat when the frame grows linearly with the horde.
    state.counters["per_enemy"] = benchmark::Counter(
        static_cast<double>(horde->enemys.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (armed) state.counters["damage_per_frame"] = (dealt() - before) / std::max(frames, 1);
}

void BM_Horde(benchmark::State& state) { RunHorde(state, static_cast<int>(state.range(0))); }
void BM_Horde2k(benchmark::State& state) { RunHorde(state, 2000); }
void BM_Horde10k(benchmark::State& state) { RunHorde(state, 10000); }
void BM_HordeArmed2k(benchmark::State& state) { RunHorde(state, 2000, true); }

}  // namespace

// The horde from 1k to 50k enemies: per_enemy shows how the frame grows with the horde. Every size times the same
// ten seconds of the chase from the disk: left to choose, the library ran a small horde for most of a minute (the
// whole horde piled on the car, a contact each) and a large one for a few seconds (still closing in), so the sizes
// were compared at different moments of the chase.
BENCHMARK(BM_Horde)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_Horde2k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HordeArmed2k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Horde10k)->Unit(benchmark::kMillisecond)->Iterations(60);
