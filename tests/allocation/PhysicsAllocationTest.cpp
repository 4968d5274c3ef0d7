// Physics allocates nothing once warm: colliders taken from a pool and put back (turned on and off, moved between
// uses), the contacts they make and end, a kinematic solid pushing a body, line tests: after one round has grown the
// lists, Bullet's memory and the trees, the same rounds again allocate nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "allocation/AllocationHook.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

struct EnterCounter final : Component, ContactListener {
    const char* TypeName() const override { return "AllocationEnterCounter"; }
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

TEST(PhysicsAllocationTest, PooledCollidersContactsAndQueriesAllocateNothingOnceWarm) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    Scene* scene = world.scenes.CreateScene("physics");
    const int enemyLayer = world.layers.NameToLayer("Enemy");
    const int playerLayer = world.layers.NameToLayer("Player");
    const int debrisLayer = world.layers.NameToLayer("Debris");

    SceneObject* car = world.CreateObject("car", scene);
    car->layer = playerLayer;
    RigidBody* carBody = car->AddComponent<RigidBody>();
    carBody->SetIsKinematic(true);
    car->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* counter = car->AddComponent<EnterCounter>();
    SceneObject* ram = car->CreateChild("ram");  // an armour part: a kinematic solid
    ram->layer = debrisLayer;
    ram->AddComponent<RigidBody>()->SetIsKinematic(true);
    ram->AddComponent<BoxCollider>();
    SceneObject* crate = world.CreateObject("crate", scene);
    crate->layer = debrisLayer;
    crate->transform.SetPosition({0, 0, 6});
    crate->AddComponent<RigidBody>()->SetUseGravity(false);
    crate->AddComponent<BoxCollider>();

    // The pool: enemies turned on in front of the car and off again behind it.
    std::vector<SceneObject*> pool;
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = world.CreateObject("enemy" + std::to_string(i), scene);
        o->layer = enemyLayer;
        o->AddComponent<RigidBody>()->SetIsKinematic(true);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetIsTrigger(true);
        o->SetActive(false);
        pool.push_back(o);
    }

    float z = 0;
    const auto round = [&] {
        for (int frame = 0; frame < 120; ++frame) {
            z += 0.1f;
            carBody->MovePosition({0, 0, z});
            for (size_t i = 0; i < pool.size(); ++i) {
                SceneObject* o = pool[i];
                const bool wanted = (frame + static_cast<int>(i)) % 40 < 20;
                if (wanted && !o->activeSelf()) {
                    o->transform.SetPosition({std::sin(static_cast<float>(i)) * 2, 0, z + 1 + static_cast<float>(i % 7)});
                    o->SetActive(true);
                } else if (!wanted && o->activeSelf()) {
                    o->SetActive(false);
                }
            }
            (void)Physics::Linecast({0, 1, z}, {0, -1, z});
            world.Step();
        }
    };
    round();  // warm: lists, Bullet's free lists and the trees grow to their working size
    round();
    ASSERT_GT(counter->enters, 0);
    ASSERT_GT(counter->exits, 0);

    allocation_hook::Start();
    round();
    const long allocations = allocation_hook::Stop();
    EXPECT_EQ(allocations, 0) << allocation_hook::Where();
}

}  // namespace
