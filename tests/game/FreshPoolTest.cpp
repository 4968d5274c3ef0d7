// Pickups, loot boxes and projectiles come from pools in play and must still behave as the new copies they
// stand for: a pooled one comes back with nothing of its last life (placement, flags, counts, flights, parent,
// Start run again), an empty pool grows and keeps what it grew, and a pause holds what pooled objects time.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "pickups/Box.h"
#include "pickups/ItemExperience.h"
#include "support/GameRootFixture.h"
#include "toolkit/FreshPoolObject.h"
#include "toolkit/PoolManager.h"
#include "toolkit/PoolSpawn.h"
#include "weapons/MashineGunLauncher.h"
#include "weapons/Projectile.h"

using namespace engine;

namespace {

// Takes copies of templates through SpawnCopy, uses them, gives them up and compares what comes
// next with the template or a held position. Whether a pool exists for the template decides the
// path: with one, World::Destroy returns the instance for reuse; without one, the copy is really
// destroyed. FreshPoolObject::ObjectInstance tells the two apart, being null for a copy of no
// pool. A return is only counted after at least one frame has run.
class FreshPoolTest : public GameRootFixture {
protected:
    FreshPoolTest() {
        // SpawnCopy is given the world and not the pools, so the manager has to exist in that
        // world before a test spawns anything.
        pools = world.CreateObject("Pools")->AddComponent<PoolManager>();
        parentA = world.CreateObject("ParentA");
        parentA->transform.SetPosition({10, 0, 5});
        parentB = world.CreateObject("ParentB");
        parentB->transform.SetPosition({-20, 1, 0});
        // The second parent differs in place and in rotation, so a placement kept from the first
        // one would show.
        parentB->transform.SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    }
    SceneObject* Template(const std::string& name) {
        LoadError error;
        SceneObject* t = world.templates.Get(name, error);
        EXPECT_NE(t, nullptr) << error.ToString();
        return t;
    }
    // The copy's hierarchy against its template's: local placements (the root's scale only), active flags and
    // the enabled flags of the components.
    static void ExpectLikeTemplate(const SceneObject& copy, const SceneObject& templ, bool root = true) {
        SCOPED_TRACE(copy.name);
        // The root is placed by whoever spawns it, so only its scale is compared; everything below
        // it must match fully.
        if (!root) {
            EXPECT_EQ(copy.activeSelf(), templ.activeSelf());
            EXPECT_NEAR(glm::distance(copy.transform.localPosition(), templ.transform.localPosition()), 0, 1e-5f);
            // A quaternion and its negative are the same rotation, hence the absolute value.
            EXPECT_NEAR(std::abs(glm::dot(copy.transform.localRotation(), templ.transform.localRotation())), 1, 1e-5f);
        }
        EXPECT_NEAR(glm::distance(copy.transform.localScale(), templ.transform.localScale()), 0, 1e-5f);
        // The loops below use one index for both lists, so unequal sizes must end this call before
        // they run.
        ASSERT_EQ(copy.components().size(), templ.components().size());
        for (size_t i = 0; i < copy.components().size(); ++i) {
            EXPECT_EQ(copy.components()[i]->enabled(), templ.components()[i]->enabled())
                << copy.components()[i]->TypeName();
        }
        ASSERT_EQ(copy.children().size(), templ.children().size());
        for (size_t i = 0; i < copy.children().size(); ++i) {
            ExpectLikeTemplate(*copy.children()[i], *templ.children()[i], false);
        }
    }
    // Rounds to whole frames at 60 per second, so that float error cannot cost one: 0.3 s is 18
    // frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

    PoolManager* pools = nullptr;
    SceneObject* parentA = nullptr;
    SceneObject* parentB = nullptr;
};

TEST_F(FreshPoolTest, APooledObjectComesBackAsANewCopyOfItsTemplate) {
    struct Case {
        const char* templateName;
        // Lives a life in the pooled copy: changes counts, flags and placements, starts flights.
        std::function<void(SceneObject&)> live;
        // What must hold for the copy taken again, a frame after the take.
        std::function<void(SceneObject&, const SceneObject& templ)> expect;
    };
    const Case cases[] = {
        {"pickups/gem",
         [](SceneObject& o) {
             auto* gem = o.GetComponent<ItemExperience>();
             gem->AddExpirienceCount(60);  // a bigger look, a bigger scale
             gem->MoveToUse(Vector3(0, 0, 40));  // colliders off, a flight under way
         },
         [](SceneObject& o, const SceneObject& templ) {
             auto* gem = o.GetComponent<ItemExperience>();
             auto* original = templ.GetComponent<ItemExperience>();
             EXPECT_EQ(gem->ExpirienceCount, original->ExpirienceCount);
             EXPECT_FALSE(gem->absorbed());
             EXPECT_EQ(gem->SpriteRenderer->mesh, original->SpriteRenderer->mesh);
             // Entries kept from the last life would add to those of the new set-up and make more
             // than one.
             EXPECT_EQ(gem->trigger.size(), 1u) << "the first-frame set-up ran again";
             for (const auto& c : gem->trigger) EXPECT_TRUE(c->enabled());
             EXPECT_FALSE(gem->moveTween.IsActive());
         }},
        {"weapons/bullet",
         [](SceneObject& o) {
             auto* shot = o.GetComponent<Projectile>();
             shot->damage = 99;
             Projectile::SetWeaponType(o, WeaponType::MachineGun);
             // Leaves the parent it was spawned under, so the next take has to attach it again.
             o.transform.SetParent(nullptr, true);
             // Two seconds of flight, while the life is ended after 0.3 s, so this tween is still
             // running when the bullet is returned.
             TweenPosition(o.transform, o.transform.position() + Vector3(0, 0, 60), 2);
         },
         [](SceneObject& o, const SceneObject& templ) {
             auto* shot = o.GetComponent<Projectile>();
             EXPECT_EQ(shot->damage, templ.GetComponent<Projectile>()->damage);
             EXPECT_EQ(shot->weaponType, WeaponType::Null);
         }},
        {"boxes/loot_box",
         [](SceneObject& o) {
             // The lid turns, the body sinks and shrinks, and the sequence would end the box.
             o.GetComponent<Box>()->OpenCup();
         },
         [](SceneObject& o, const SceneObject&) {
             auto* box = o.GetComponent<Box>();
             EXPECT_TRUE(box->isCupClosed);
             EXPECT_FALSE(box->boxSequence.IsActive());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        SceneObject* templ = Template(c.templateName);
        ASSERT_NE(templ, nullptr);
        // With a single instance in the pool, the second take can only be a reuse or a growth,
        // which the pointer comparison tells apart.
        pools->CreatePool(templ, 1);
        SceneObject* first = SpawnCopy(world, *templ, Vector3(1, 0, 2), Quaternion(1, 0, 0, 0), &parentA->transform);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->GetComponent<FreshPoolObject>()->ObjectInstance(), nullptr) << "taken from the pool";
        Frames(1);
        // Not every template carries an Item; the bullet leaves this at 0 and skips the serial
        // number check.
        const int firstId = first->GetComponent<Item>() ? first->GetComponent<Item>()->ItemID : 0;
        c.live(*first);
        Seconds(0.3f);
        world.Destroy(first);
        Frames(1);
        // The pointer may still be read after Destroy because a pooled instance is switched off
        // and kept.
        EXPECT_FALSE(first->activeSelf());
        EXPECT_EQ(pools->IdleCount(templ), 1) << "World::Destroy handed it back";

        // This form takes no position, so the copy must get the template's local placement under
        // the new parent.
        SceneObject* again = SpawnCopy(world, *templ, &parentB->transform);
        ASSERT_EQ(again, first) << "the same instance, not a new one";
        EXPECT_TRUE(again->activeInHierarchy());
        EXPECT_EQ(again->transform.parent(), &parentB->transform);
        EXPECT_NEAR(glm::distance(again->transform.localPosition(), templ->transform.localPosition()), 0, 1e-5f);
        // Must come before the next frame: Start turns the body of the box, and its rotation would
        // then no longer match the template.
        ExpectLikeTemplate(*again, *templ);
        if (Box* box = again->GetComponent<Box>()) {
            // Start turns the body again (a fresh random angle) and closes the lid.
            const Quaternion before = box->box->transform.localRotation();
            Frames(1);
            // A dot product below 0.99 means a turn of more than about 16 degrees, so this shows
            // that Start ran in the new life.
            EXPECT_LT(std::abs(glm::dot(box->box->transform.localRotation(), before)), 0.99f);
        } else {
            Frames(1);
        }
        if (Item* item = again->GetComponent<Item>()) {
            EXPECT_GT(item->ItemID, firstId) << "a new serial number";
        }
        c.expect(*again, *templ);
        // Nothing of the last life moves it or ends it: not its flight, not its opening sequence.
        const Vector3 at = again->transform.position();
        // Four seconds outlast the two-second flight given to the bullet, so a tween left over
        // would have moved it by now.
        Seconds(4);
        EXPECT_TRUE(again->activeInHierarchy()) << "an old callback returned the new life";
        EXPECT_NEAR(glm::distance(again->transform.position(), at), 0, 1e-4f) << "an old flight moves it";
        world.Destroy(again);
        Frames(1);
    }
}

TEST_F(FreshPoolTest, AnEmptyPoolGrowsAndKeepsWhatItGrew) {
    SceneObject* templ = Template("pickups/gem");
    ASSERT_NE(templ, nullptr);
    pools->CreatePool(templ, 1);
    SceneObject* taken[3] = {};
    {
        LogCapture log;
        // The first take empties the pool, and each of the other two makes it grow by one.
        for (SceneObject*& t : taken) t = SpawnCopy(world, *templ, &parentA->transform);
        EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "each growth says so";
    }
    ASSERT_TRUE(taken[0] && taken[1] && taken[2]);
    EXPECT_NE(taken[0], taken[1]);
    EXPECT_NE(taken[1], taken[2]);
    ASSERT_EQ(pools->Stats().size(), 1u);
    EXPECT_EQ(pools->Stats()[0].size, 3);
    EXPECT_EQ(pools->Stats()[0].peakInUse, 3);
    // All three go back, including the two that were not there when the pool was made.
    for (SceneObject* t : taken) world.Destroy(t);
    Frames(1);
    EXPECT_EQ(pools->IdleCount(templ), 3) << "grown instances are kept";
    // A new capture after the scope above, so the two earlier warnings are not counted here.
    LogCapture log;
    for (SceneObject*& t : taken) t = SpawnCopy(world, *templ, &parentB->transform);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no growth the second time";
    EXPECT_EQ(pools->Stats()[0].size, 3);
    // First in, first out: the first returned is the first taken again.
    EXPECT_EQ(pools->IdleCount(templ), 0);
}

TEST_F(FreshPoolTest, WithoutAPoolTheSpawnMakesANewCopy) {
    SceneObject* templ = Template("weapons/bullet");
    ASSERT_NE(templ, nullptr);
    LogCapture log;
    SceneObject* copy = SpawnCopy(world, *templ, &parentA->transform);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<FreshPoolObject>()->ObjectInstance(), nullptr);
    // A Ref turns null when its object is destroyed, whereas the plain pointer must not be read
    // after that.
    const Ref<SceneObject> ref(copy);
    world.Destroy(copy);
    Frames(1);
    EXPECT_EQ(ref.Get(), nullptr) << "a copy of no pool is destroyed";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(FreshPoolTest, APauseHoldsAPooledBulletInFlightAndItsReturn) {
    SceneObject* templ = Template("weapons/bullet");
    ASSERT_NE(templ, nullptr);
    // Two instances, so that one stays idle while the other flies and the idle count can show a
    // return.
    pools->CreatePool(templ, 2);
    auto* barrel = parentA->AddComponent<MashineGunLauncher>();
    barrel->bullet = templ->GetComponent<Projectile>();
    barrel->bulletSpeed = 10;
    barrel->StartDelay = 1000;  // fires only when told
    Frames(1);
    barrel->LauncherBullet(parentA->transform.position() + Vector3(0, 0, 10));  // one second of flight
    ASSERT_EQ(pools->IdleCount(templ), 1);
    Seconds(0.5f);
    world.time.timeScale = 0;
    SceneObject* flying = nullptr;
    // The bullet flies without a parent, so it is found among the root objects; the check for
    // being active leaves out an idle one.
    for (const auto& root : world.scenes.activeScene()->rootObjects()) {
        if (root->GetComponent<Projectile>() && root->activeInHierarchy()) flying = root.get();
    }
    ASSERT_NE(flying, nullptr);
    const Vector3 held = flying->transform.position();
    // Ten times the half second of flight that is left, so a timer running through the pause would
    // return the bullet here.
    Seconds(5);
    EXPECT_NEAR(glm::distance(flying->transform.position(), held), 0, 1e-5f) << "the pause moves it";
    EXPECT_EQ(pools->IdleCount(templ), 1) << "the pause ends its flight";
    world.time.timeScale = 1;
    // 0.5 s before the pause and 0.6 s after it make 1.1 s, just past the one second of flight.
    Seconds(0.6f);
    EXPECT_FALSE(flying->activeSelf());
    EXPECT_EQ(pools->IdleCount(templ), 2) << "back in its pool at the end of its range";
}

}  // namespace
