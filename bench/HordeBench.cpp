// One frame of a level with a live horde chasing the car: the car's position on the hub, every enemy's chase
// step, the physics step with the horde's contacts, and the rest of the frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/GameC.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/World.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/SesionTimeC.h"
#include "toolkit/PoolManager.h"

namespace {

void RunHorde(benchmark::State& state, int count) {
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
    world.Step();

    EnemyCharacter* templ = walker->GetComponent<EnemyCharacter>();
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 2.399963f;  // golden-angle disk
        const float r = 5 + 35 * std::sqrt(static_cast<float>(i) / static_cast<float>(count));
        hub->EnemySpawn(templ, Vector3(r * std::sin(a), 0, r * std::cos(a)));
    }
    float t = 0;
    auto frame = [&] {
        t += 1.0f / 60;
        const Vector3 p(8 * std::sin(t * 0.3f), 0, 8 * std::cos(t * 0.3f));
        body->MovePosition(p);
        hub->PlayerPosition(p);
        world.Step();
    };
    for (int i = 0; i < 30; ++i) frame();  // warm: pools of tweens, routines, contact lists
    for (auto _ : state) frame();
    state.counters["live"] = static_cast<double>(horde->enemys.size());
}

void BM_Horde2k(benchmark::State& state) { RunHorde(state, 2000); }
void BM_Horde10k(benchmark::State& state) { RunHorde(state, 10000); }

}  // namespace

BENCHMARK(BM_Horde2k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Horde10k)->Unit(benchmark::kMillisecond)->Iterations(60);
