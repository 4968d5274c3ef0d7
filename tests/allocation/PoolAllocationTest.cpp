// A pool that grew in play takes its instances back without allocating: its queue made room for every instance
// when it grew, not in the frame in which they all come back (a crowd's sparks after a burst of rams).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "allocation/AllocationHook.h"
#include "engine/runtime/World.h"
#include "toolkit/PoolManager.h"
#include "toolkit/PoolObject.h"

namespace {

TEST(PoolAllocationTest, AGrownPoolTakesAllItsInstancesBackWithoutAllocating) {
    engine::World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("root");
    PoolManager* manager = world.CreateObject("Pools")->AddComponent<PoolManager>();
    auto spark = std::make_unique<engine::SceneObject>("Spark");
    spark->AddComponent<PoolObject>();
    engine::SceneObject* templateObject = world.templates.Add("spark", std::move(spark));
    PoolObject* templatePooled = templateObject->GetComponent<PoolObject>();
    manager->CreatePool(templateObject, 4);

    std::vector<PoolObject*> taken;
    for (int i = 0; i < 40; ++i) {  // grows to 40, logging each growth
        taken.push_back(manager->ReuseObject(templatePooled, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0)));
        ASSERT_NE(taken.back(), nullptr);
    }
    world.Step();

    allocation_hook::Start();
    for (PoolObject* p : taken) p->Destroy();
    const long allocations = allocation_hook::Stop();
    EXPECT_EQ(allocations, 0) << allocation_hook::Where();
    EXPECT_EQ(manager->IdleCount(templateObject), 40);
}

}  // namespace
