// World::Destroy on an object that a pool owns hands it back to the pool instead of destroying it, so the
// pool never keeps a record of an object that is gone; the caller hears of the mistake in development builds.

#include <gtest/gtest.h>

#include "engine/core/DevelopmentBuild.h"
#include "engine/core/Log.h"
#include "engine/core/Recyclable.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Stands in for a pooled object: takes its object back (deactivating it) when it belongs to a pool.
class Keeper : public Component, public Recyclable {
    ENGINE_COMPONENT(Keeper)
public:
    bool pooled = true;
    int recycles = 0;
    bool RecycleInsteadOfDestroy() override {
        if (!pooled) return false;
        ++recycles;
        gameObject().SetActive(false);
        return true;
    }
};

class RecycleTest : public WorldFixture {};

TEST_F(RecycleTest, DestroyOfARecyclableObjectHandsItBack) {
    struct Case {
        const char* name;
        bool pooled;
        float delay;
        bool survives;
    };
    const Case cases[] = {
        {"pooled, at once", true, 0, true},
        {"pooled, after a delay", true, 0.5f, true},
        {"not pooled", false, 0, false},
        {"not pooled, after a delay", false, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = world.CreateObject("Zombie");
        SceneObject* child = o->CreateChild("Arm");
        auto* keeper = o->AddComponent<Keeper>();
        keeper->pooled = c.pooled;
        const Ref<SceneObject> object(o);
        const Ref<SceneObject> arm(child);
        LogCapture log;
        world.Destroy(o, c.delay);
        Frames(c.delay > 0 ? 40 : 1);  // 40 frames: well past the delay
        EXPECT_EQ(object.Get() != nullptr, c.survives);
        EXPECT_EQ(arm.Get() != nullptr, c.survives) << "children go with their object either way";
        const bool warned = log.Contains("belongs to a pool", LogLevel::Warning);
        EXPECT_EQ(warned, c.survives && kDevelopmentBuild);
        if (c.survives) {
            EXPECT_EQ(keeper->recycles, 1);
            EXPECT_FALSE(o->activeSelf());
            EXPECT_FALSE(o->destroyRequested()) << "a recycled object can be destroyed later on";
        }
    }
}

TEST_F(RecycleTest, DestroyingAComponentOrAnUnloadedSceneIsNotRecycled) {
    SceneObject* o = world.CreateObject("Zombie");
    auto* keeper = o->AddComponent<Keeper>();
    const Ref<Keeper> component(keeper);
    world.Destroy(keeper);
    Frames(1);
    EXPECT_EQ(component.Get(), nullptr) << "only whole objects go back to a pool";

    SceneObject* other = world.CreateObject("Zombie");
    other->AddComponent<Keeper>();
    const Ref<SceneObject> ref(other);
    world.scenes.UnloadAll();
    EXPECT_EQ(ref.Get(), nullptr) << "unloading a scene takes its pools with it";
}

}  // namespace
