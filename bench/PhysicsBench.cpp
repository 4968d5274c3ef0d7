// Physics steps with many kinematic trigger volumes: the horde's cost in the physics slot of a frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct EnterCounter final : Component, ContactListener {
    const char* TypeName() const override { return "BenchEnterCounter"; }
    void OnTriggerEnter(Collider&) override { ++*count; }
    long long* count = nullptr;
};

struct Mover {
    RigidBody* body;
    Vector3 home;
    float phase;
};

RigidBody* AddTrigger(World& world, Vector3 at, int layer, long long* enters) {
    SceneObject* o = world.CreateObject("t");
    o->layer = layer;
    o->transform.SetPosition(at);
    auto* body = o->AddComponent<RigidBody>();
    body->SetIsKinematic(true);
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(true);
    if (enters) o->AddComponent<EnterCounter>()->count = enters;
    return body;
}

// 2,000 kinematic trigger spheres on one layer that pairs with itself, each circling its own spot in a
// 200 x 200 area so they keep meeting and leaving their neighbours. One iteration: the moves and one physics step.
void BM_Triggers2k(benchmark::State& state) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("bench");
    long long enters = 0;
    std::vector<Mover> movers;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 home(world.random.Range(-100.0f, 100.0f), 0, world.random.Range(-100.0f, 100.0f));
        movers.push_back({AddTrigger(world, home, 0, &enters), home, world.random.Range(0.0f, 6.28f)});
    }
    float t = 0;
    const auto step = [&] {
        t += kStep;
        for (const Mover& m : movers) {
            const float a = m.phase + t;
            m.body->MovePosition(m.home + Vector3(std::cos(a), 0, std::sin(a)) * 3.0f);
        }
        world.physics().Step(kStep);
    };
    for (int i = 0; i < 60; ++i) step();  // warm: registered, pairs formed, storage grown
    enters = 0;
    for (auto _ : state) step();
    state.counters["enters/step"] = benchmark::Counter(static_cast<double>(enters) / static_cast<double>(state.iterations()));
    state.counters["contacts"] = world.physics().contactCount();
}
BENCHMARK(BM_Triggers2k)->Unit(benchmark::kMillisecond);

// The design budget's horde: enemies (kinematic triggers on the Enemy layer, which never pairs with itself)
// closing in on a car from a ring, as the chase moves them; the car is a kinematic trigger on the Player layer.
// The broadphase as physics.json sets it (the Enemy layer in a grid); BM_HordePhysicsTree keeps the Enemy layer in
// Bullet's tree, for the comparison.
void HordePhysics(benchmark::State& state, bool tree) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("bench");
    const int enemyLayer = world.layers.NameToLayer("Enemy");
    const int playerLayer = world.layers.NameToLayer("Player");
    if (tree) world.physics().SetBroadphaseGrid(enemyLayer, 0);
    long long enters = 0;
    RigidBody* car = AddTrigger(world, Vector3(0), playerLayer, &enters);
    std::vector<RigidBody*> enemies;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const float a = world.random.Range(-3.1416f, 3.1416f);
        const float r = world.random.Range(2.0f, 45.0f);
        enemies.push_back(AddTrigger(world, Vector3(std::sin(a) * r, 0, std::cos(a) * r), enemyLayer, nullptr));
    }
    float t = 0;
    const auto step = [&] {
        t += kStep;
        const Vector3 carAt(std::sin(t * 0.2f) * 20, 0, t * 5);  // the car drives on, the horde follows
        car->MovePosition(carAt);
        for (RigidBody* e : enemies) e->MovePosition(MoveTowards(e->position(), carAt, 4 * kStep));
        world.physics().Step(kStep);
    };
    for (int i = 0; i < 60; ++i) step();
    enters = 0;
    for (auto _ : state) step();
    state.counters["enters/step"] = benchmark::Counter(static_cast<double>(enters) / static_cast<double>(state.iterations()));
}
void BM_HordePhysics(benchmark::State& state) { HordePhysics(state, false); }
void BM_HordePhysicsTree(benchmark::State& state) { HordePhysics(state, true); }
BENCHMARK(BM_HordePhysicsTree)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HordePhysics)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
