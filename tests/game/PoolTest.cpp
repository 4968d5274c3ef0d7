// PoolManager, PoolObject and PoolGenerator: first in first out, fixed sizes with a logged growth, delayed returns,
// and the generator's return of everything when a level starts loading.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "toolkit/PoolGenerator.h"
#include "toolkit/PoolManager.h"
#include "toolkit/PoolObject.h"

namespace {

// A pooled object that notes what its take hook saw.
class Pooled : public PoolObject {
    ENGINE_COMPONENT(Pooled)
public:
    using PoolObject::Destroy;
    // These start values differ from what the take test expects, so a hook that never ran cannot
    // pass it.
    engine::Vector3 positionAtReuse{-1};
    bool activeAtReuse = true;
    int reuses = 0;
    // Runs the base hook first, then samples the object. The pool calls this after placing the
    // instance and before activating it, which the take test relies on.
    void OnObjectReuse() override {
        PoolObject::OnObjectReuse();
        positionAtReuse = transform().position();
        activeAtReuse = gameObject().activeSelf();
        ++reuses;
    }
};

ENGINE_REGISTER_COMPONENT(Pooled)

class Pools : public ::testing::Test {
protected:
    // Sets up the manager and a Zombie template but no pool. Each test creates its own, because
    // the size, or having none at all, is often what it checks.
    Pools() {
        scene = world.scenes.CreateScene("root");
        managerObject = world.CreateObject("Pools");
        manager = managerObject->AddComponent<PoolManager>();
        auto zombie = std::make_unique<engine::SceneObject>("Zombie");
        zombie->AddComponent<Pooled>();
        templateObject = world.templates.Add("zombie", std::move(zombie));
        templatePooled = templateObject->GetComponent<Pooled>();
    }
    // Takes one instance with the identity rotation. The result is null when the template has no
    // pool.
    Pooled* Take(engine::Vector3 at = engine::Vector3(0)) {
        return manager->ReuseObject(templatePooled, at, engine::Quaternion(1, 0, 0, 0));
    }
    // Counts direct children with this name instead of finding the first, so that a duplicate
    // holder is noticed.
    int HoldersNamed(const std::string& name) const {
        int n = 0;
        for (int i = 0; i < managerObject->transform.childCount(); ++i) {
            n += managerObject->transform.GetChild(i)->gameObject().name == name ? 1 : 0;
        }
        return n;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }

    // The world owns the objects behind the pointers below, so they are valid only while it lives.
    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    engine::Scene* scene = nullptr;
    engine::SceneObject* managerObject = nullptr;
    PoolManager* manager = nullptr;
    engine::SceneObject* templateObject = nullptr;
    Pooled* templatePooled = nullptr;
};

// The second call asks for 10 and must change nothing: the pool keeps its three instances and its
// single holder.
TEST_F(Pools, CreatingAPoolMakesInactiveInstancesUnderOneHolderOnce) {
    manager->CreatePool(templateObject, 3);
    manager->CreatePool(templateObject, 10);
    EXPECT_EQ(manager->IdleCount(templateObject), 3);
    EXPECT_EQ(HoldersNamed("Zombie pool"), 1);
    // The holder is named after the template object with " pool" added.
    engine::Transform* holder = managerObject->transform.Find("Zombie pool");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* pooled = holder->GetChild(i)->gameObject().GetComponent<Pooled>();
        ASSERT_NE(pooled, nullptr);
        EXPECT_FALSE(pooled->gameObject().activeSelf());
        EXPECT_EQ(pooled->PoolParent(), &holder->gameObject());
        EXPECT_NE(pooled->ObjectInstance(), nullptr);
    }
}

// With three instances idle, taking a and b leaves c alone in the queue. Returning b and then a
// makes the queue c, b, a, and the takes must follow that order, not the order of the first takes.
TEST_F(Pools, TakesHandOutTheLongestIdleInstanceFirst) {
    manager->CreatePool(templateObject, 3);
    Pooled* a = Take();
    Pooled* b = Take();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    b->Destroy();
    a->Destroy();
    Pooled* c = Take();  // never taken before: it was idle longest
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(Take(), b);
    EXPECT_EQ(Take(), a);
}

// The hook can rely on the new position but not on the object being active. Activation follows it,
// before ReuseObject returns.
TEST_F(Pools, TakeHookSeesTheNewPlaceWhileStillInactive) {
    manager->CreatePool(templateObject, 1);
    Pooled* p = Take({4, 5, 6});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->positionAtReuse, engine::Vector3(4, 5, 6));
    EXPECT_FALSE(p->activeAtReuse);
    EXPECT_TRUE(p->gameObject().activeSelf());
}

// Both overloads make the instance a child of the given transform. The first puts it at the
// parent's origin; the second reads its position argument in the parent's space. From a parent at
// x = 10, the offset of 2 along local +Z lands at world x = 12.
TEST_F(Pools, ParentOverloadsPlaceRelativeToTheParent) {
    manager->CreatePool(templateObject, 2);
    engine::SceneObject* parent = world.CreateObject("spawner");
    parent->transform.SetPosition({10, 0, 0});
    parent->transform.SetRotation(engine::EulerToQuaternion({0, 90, 0}));
    Pooled* atOrigin = manager->ReuseObject(templatePooled, &parent->transform);
    Pooled* offset = manager->ReuseObject(templatePooled, engine::Vector3(0, 0, 2), &parent->transform);
    ASSERT_NE(atOrigin, nullptr);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(atOrigin->transform().parent(), &parent->transform);
    EXPECT_EQ(atOrigin->transform().localPosition(), engine::Vector3(0));
    EXPECT_EQ(offset->transform().localPosition(), engine::Vector3(0, 0, 2));
    // Local +Z under a parent turned 90 degrees points along world +X.
    EXPECT_NEAR(offset->transform().position().x, 12, 1e-4f);
}

TEST_F(Pools, TakeWithoutAPoolOrOfAnotherTypeGivesNull) {
    EXPECT_EQ(Take(), nullptr);
    // A component type with no template of its own; its null template must give null and not
    // crash.
    class Other : public PoolObject {};
    manager->CreatePool(templateObject, 1);
    EXPECT_EQ(manager->ReuseObject<Other>(nullptr, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0)), nullptr);
    // The template passed through its base type still finds the pool made for its object.
    auto* asBase = static_cast<PoolObject*>(templatePooled);
    EXPECT_NE(manager->ReuseObject(asBase, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0)), nullptr);
}

// A pool of size 0 is a real pool with a holder, unlike a template without a pool. Each take from
// it adds one instance and logs one warning, so three takes give sizes 1, 2 and 3.
TEST_F(Pools, EmptyPoolGrowsByOneAndSaysWhichPoolGrewToWhatSize) {
    engine::LogCapture log;
    manager->CreatePool(templateObject, 0);
    EXPECT_EQ(HoldersNamed("Zombie pool"), 1);
    EXPECT_EQ(manager->IdleCount(templateObject), 0);
    // A set, so that its size proves each growth handed out a different instance.
    std::set<Pooled*> taken;
    for (int i = 0; i < 3; ++i) {
        Pooled* p = Take();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->gameObject().activeSelf());
        taken.insert(p);
    }
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    for (const char* size : {"grew to 1 instances", "grew to 2 instances", "grew to 3 instances"}) {
        EXPECT_TRUE(log.Contains(size, engine::LogLevel::Warning)) << size;
    }
    EXPECT_TRUE(log.Contains("'Zombie pool'", engine::LogLevel::Warning));
    for (Pooled* p : taken) p->Destroy();
    EXPECT_EQ(manager->IdleCount(templateObject), 3);
    // Grown to three, all back: the next three takes make nothing new.
    for (int i = 0; i < 3; ++i) Take();
    // Still the three warnings from before: these takes were served from returned instances.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    const std::vector<PoolManager::PoolStats> stats = manager->Stats();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].name, "Zombie pool");
    EXPECT_EQ(stats[0].size, 3);
    EXPECT_EQ(stats[0].peakInUse, 3);
}

// Two out, one back, one more out: three takes, but never more than two instances in use together.
// The peak also stays at 2 after b returns.
TEST_F(Pools, StatsKeepTheMostInstancesOutAtOnce) {
    manager->CreatePool(templateObject, 5);
    Pooled* a = Take();
    Pooled* b = Take();
    a->Destroy();
    Take();
    b->Destroy();
    const std::vector<PoolManager::PoolStats> stats = manager->Stats();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].size, 5);
    EXPECT_EQ(stats[0].peakInUse, 2);
}

// After one take a pool of two has one idle instance. Two returns of the same object must bring it
// to 2; a second queue entry would make it 3, and two users could later hold the same instance.
TEST_F(Pools, ReturningAnIdleInstanceAgainNeverQueuesItTwice) {
    manager->CreatePool(templateObject, 2);
    Pooled* a = Take();
    a->Destroy();
    a->Destroy();
    EXPECT_EQ(manager->IdleCount(templateObject), 2);
    Pooled* first = Take();
    Pooled* second = Take();
    EXPECT_NE(first, second);
}

// Half a second is 30 frames from the first call. The second call comes at frame 15; had it
// restarted the delay, the return would move to frame 45. The instance is still out at frame 29
// and back at frame 30.
TEST_F(Pools, DelayedReturnHappensOnceAfterTheFirstCallsDelay) {
    manager->CreatePool(templateObject, 1);
    Pooled* p = Take();
    p->Destroy(0.5f);
    Frames(15);
    p->Destroy(0.5f);  // pending already: ignored
    Frames(14);
    EXPECT_TRUE(p->gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(manager->IdleCount(templateObject), 1);
    // Runs past the time the ignored call would have fired, to show that it queues nothing.
    Frames(30);
    EXPECT_EQ(manager->IdleCount(templateObject), 1);
}

// The flag stays set after a direct return and is cleared by the next take. While it is set, a
// delayed call on the idle instance does nothing.
TEST_F(Pools, DirectReturnEndsAPendingDelayAndTheNextTakeClearsTheFlag) {
    manager->CreatePool(templateObject, 1);
    Pooled* p = Take();
    p->Destroy(0.5f);
    p->Destroy();
    EXPECT_TRUE(p->destroyActivated);
    p->Destroy(0.1f);  // idle, flag still set: nothing
    // Longer than both delays, so a return still pending would have fired by now.
    Frames(60);
    EXPECT_EQ(manager->IdleCount(templateObject), 1);
    EXPECT_EQ(Take(), p);
    EXPECT_FALSE(p->destroyActivated);
    // The instance is in use again, and no delay left over from its previous use may pull it back.
    Frames(60);
    EXPECT_TRUE(p->gameObject().activeSelf());
}

// The object was built by hand and has no pool to go to. The call warns once and leaves it
// inactive.
TEST_F(Pools, DestroyOfAnObjectNotMadeByAPoolOnlyDeactivatesIt) {
    engine::LogCapture log;
    auto* loose = world.CreateObject("loose")->AddComponent<Pooled>();
    loose->Destroy();
    EXPECT_FALSE(loose->gameObject().activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(Pools, GeneratorCreatesItsPoolsOnItsFirstFrameAndReturnsEverythingWhenALevelStartsLoading) {
    engine::LogCapture quiet;  // the game root alone misses its level loader and says so
    auto* game = world.CreateObject("Game")->AddComponent<GameC>();
    auto* generator = managerObject->AddComponent<PoolGenerator>();
    generator->pools.push_back({"", templatePooled, 3});
    generator->OnValidate();
    EXPECT_EQ(generator->pools[0].name, "Zombie");
    // -1 means that the template has no pool, as opposed to 0 for one that is empty. Neither
    // adding the generator nor validating it creates pools; the first step does.
    EXPECT_EQ(manager->IdleCount(templateObject), -1);
    world.Step();
    EXPECT_EQ(manager->IdleCount(templateObject), 3);
    EXPECT_EQ(generator->poolObjects.size(), 3u);

    // Stands for a spawner outside the pool's hierarchy. The return has to move the instances back
    // under their holder as well as deactivate them.
    engine::SceneObject* elsewhere = world.CreateObject("level spawner");
    Pooled* a = manager->ReuseObject(templatePooled, &elsewhere->transform);
    Pooled* b = manager->ReuseObject(templatePooled, &elsewhere->transform);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    game->OnLevelStartLoading.Raise(2);
    EXPECT_EQ(manager->IdleCount(templateObject), 3);
    for (Pooled* p : {a, b}) {
        EXPECT_FALSE(p->gameObject().activeSelf());
        EXPECT_EQ(p->transform().parent(), &p->PoolParent()->transform);
    }
    // Every instance comes out once before any comes out twice.
    std::set<Pooled*> taken;
    // An instance queued twice would appear twice here and leave the set smaller than three.
    for (int i = 0; i < 3; ++i) taken.insert(Take());
    EXPECT_EQ(taken.size(), 3u);
}

// A pool that ran empty during a level made instances the generator did not collect when it created the pools;
// they must come back at the next level load like the rest, not be destroyed with the level that held them.
TEST_F(Pools, GeneratorHandsBackInstancesMadeWhenAPoolRanEmptyBeforeTheirLevelGoes) {
    engine::LogCapture quiet;  // the growth warnings, and the game root missing its level loader
    auto* game = world.CreateObject("Game")->AddComponent<GameC>();
    auto* generator = managerObject->AddComponent<PoolGenerator>();
    // A pool of one with three takes below: two instances come from growth.
    generator->pools.push_back({"", templatePooled, 1});
    world.Step();
    ASSERT_EQ(generator->poolObjects.size(), 1u);

    // A scene of its own, so that unloading it destroys whatever still hangs under the spawner.
    engine::Scene* level = world.scenes.CreateScene("level");
    engine::SceneObject* spawner = world.CreateObject("spawner", level);
    std::vector<Pooled*> taken;
    for (int i = 0; i < 3; ++i) {
        Pooled* p = manager->ReuseObject(templatePooled, &spawner->transform);
        ASSERT_NE(p, nullptr);
        taken.push_back(p);
    }
    // The generator's list has grown from 1 to 3, so it now covers the instances made by growth
    // too.
    EXPECT_EQ(generator->poolObjects.size(), 3u);
    // A Ref tests false once its object is destroyed, so the checks after the unload do not have
    // to follow raw pointers that may dangle.
    std::vector<engine::Ref<Pooled>> refs(taken.begin(), taken.end());

    // The event must come before the unload: it moves the instances out of the level scene and
    // back under the pool's holder.
    game->OnLevelStartLoading.Raise(1);
    EXPECT_EQ(manager->IdleCount(templateObject), 3);
    world.scenes.UnloadSceneAsync(level);
    // The unload is asynchronous, so it gets a few frames to finish.
    Frames(3);
    for (const engine::Ref<Pooled>& p : refs) {
        ASSERT_TRUE(p) << "a pooled instance went with the level scene";
        EXPECT_FALSE(p->gameObject().activeSelf());
    }
    std::set<Pooled*> again;
    for (int i = 0; i < 3; ++i) again.insert(Take());
    EXPECT_EQ(again.size(), 3u);
    // A null would count as one distinct entry and could hide in the size check.
    EXPECT_FALSE(again.contains(nullptr));
}

}  // namespace
