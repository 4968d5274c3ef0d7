// A pooled instance handed to World::Destroy by mistake goes back to its pool: the pool keeps only live
// records and hands the same instance out again.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/DevelopmentBuild.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "toolkit/PoolManager.h"
#include "toolkit/PoolObject.h"

namespace {

class PoolWorldDestroyTest : public ::testing::Test {
protected:
    PoolWorldDestroyTest() {
        world.scenes.CreateScene("root");
        manager = world.CreateObject("Pools")->AddComponent<PoolManager>();
        auto zombie = std::make_unique<engine::SceneObject>("Zombie");
        zombie->AddComponent<PoolObject>();
        templateObject = world.templates.Add("zombie", std::move(zombie));
        manager->CreatePool(templateObject, 2);
    }
    PoolObject* Take() {
        return manager->ReuseObject(templateObject->GetComponent<PoolObject>(), engine::Vector3(0),
                                    engine::Quaternion(1, 0, 0, 0));
    }

    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    PoolManager* manager = nullptr;
    engine::SceneObject* templateObject = nullptr;
};

TEST_F(PoolWorldDestroyTest, WorldDestroyReturnsTheInstanceToItsPool) {
    for (const float delay : {0.0f, 0.25f}) {
        SCOPED_TRACE(delay);
        PoolObject* a = Take();
        PoolObject* b = Take();
        ASSERT_TRUE(a && b);
        ASSERT_EQ(manager->IdleCount(templateObject), 0);
        const engine::Ref<engine::SceneObject> object(&a->gameObject());
        engine::LogCapture log;
        world.Destroy(&a->gameObject(), delay);
        for (int i = 0; i < 30; ++i) world.Step();  // half a second: past either delay
        ASSERT_NE(object.Get(), nullptr) << "the instance was destroyed";
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(manager->IdleCount(templateObject), 1);
        EXPECT_EQ(log.Contains("belongs to a pool", engine::LogLevel::Warning), engine::kDevelopmentBuild);
        // The next take hands the same live instance out again, without growing the pool.
        EXPECT_EQ(Take(), a);
        EXPECT_TRUE(a->gameObject().activeSelf());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), engine::kDevelopmentBuild ? 1 : 0);
        a->Destroy();
        b->Destroy();
    }
}

}  // namespace
