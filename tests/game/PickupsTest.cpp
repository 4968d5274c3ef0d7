// Pickups on the ground: the item controller, gem merges and looks, the collector's flights and their times,
// the magnet, and the health pack's share and cap.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CarFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "pickups/CollectrorC.h"
#include "pickups/ItemC.h"
#include "pickups/ItemExperience.h"
#include "pickups/ItemHelth.h"

using namespace engine;

namespace {

// What the hub hears of pickups.
struct PickupLog {
    // Values are kept in the order heard, so a test can compare the whole list and catch a pickup
    // reported twice as well as a wrong amount.
    std::vector<float> experience;
    std::vector<float> health;
    std::vector<Item*> used;
    void Experience(float v) { experience.push_back(v); }
    void Health(float v) { health.push_back(v); }
    void Used(Item* i) { used.push_back(i); }
};

// Sets up the item controller with an anchor for magnet-pulled gems, and listens on the hub. Most
// tests place a pickup, run frames and then check three things: where it hangs in the hierarchy,
// what the hub reported, and whether the object is gone.
class PickupsTest : public CarFixture {
protected:
    // The anchor is assigned before the level enters the world. The closing frame lets the
    // controller run its start, after which its container for copies exists.
    PickupsTest() {
        auto level = std::make_unique<SceneObject>("Items");
        items = level->AddComponent<ItemC>();
        anchor = level->CreateChild("Anchor");
        items->PlayerParent = anchor;
        world.Attach(std::move(level), nullptr);
        hub->OnExpirienceUp.Add(&log, &PickupLog::Experience);
        hub->OnItemHealth.Add(&log, &PickupLog::Health);
        hub->OnItemUsed.Add(&log, &PickupLog::Used);
        Frames(1);
    }
    // The log is a member and dies before the base fixture does. The listeners must come off
    // first, or an event raised during the base teardown would write to a dead object.
    ~PickupsTest() override {
        hub->OnExpirienceUp.Remove(&log, &PickupLog::Experience);
        hub->OnItemHealth.Remove(&log, &PickupLog::Health);
        hub->OnItemUsed.Remove(&log, &PickupLog::Used);
    }

    // A pickup object on the Pickup layer with a kinematic body and a trigger sphere, not yet in the world.
    template <class T>
    std::unique_ptr<SceneObject> PickupObject(const char* name, float radius = 0.5f) {
        // The object is returned outside the world so that the caller can set fields and position
        // before its first frame. Ownership passes to the world or to the template store.
        auto o = std::make_unique<SceneObject>(name);
        o->layer = Layers::NameToLayer("Pickup");
        auto* body = o->AddComponent<RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(radius);
        o->AddComponent<T>();
        return o;
    }
    // A gem of `count` in the world at `at`, with `looks` looks of growing scale on a child renderer.
    ItemExperience* Gem(Vector3 at, float count, int looks = 4) {
        // Look number i has the scale 1 + i, so the child's local scale tells which look is shown:
        // a scale of 2 means look 1.
        auto o = PickupObject<ItemExperience>("Gem");
        auto* gem = o->GetComponent<ItemExperience>();
        gem->ExpirienceCount = count;
        gem->SpriteRenderer = o->CreateChild("Look")->AddComponent<MeshRenderer>();
        for (int i = 0; i < looks; ++i) gem->SpriteLevels.push_back({PrimitiveMesh::Box, {}, Vector3(1.0f + i)});
        o->transform.SetPosition(at);
        world.Attach(std::move(o), nullptr);
        return gem;
    }
    // A gem template in the template store (dropped through the hub).
    ItemExperience* GemTemplate() {
        // The template has no renderer and no looks, unlike a gem from Gem(). It stays in the
        // store, and only its copies take part in the world.
        auto o = PickupObject<ItemExperience>("GemTemplate");
        SceneObject* stored = world.templates.Add("test/gem" + std::to_string(++made), std::move(o));
        return stored->GetComponent<ItemExperience>();
    }
    // The collector: a trigger sphere of `radius` on a kinematic body at `at`.
    CollectrorC* Collector(Vector3 at, float radius) {
        // The radius goes to the sphere alone. The collector's own collectorRadius keeps its
        // default until the hub changes it.
        auto o = std::make_unique<SceneObject>("Collector");
        o->layer = Layers::NameToLayer("Collector");
        auto* body = o->AddComponent<RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(radius);
        auto* c = o->AddComponent<CollectrorC>();
        c->trigger = sphere;
        o->transform.SetPosition(at);
        world.Attach(std::move(o), nullptr);
        return c;
    }
    // Rounds to whole frames at 60 per second, so 1.1 s is 66 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    // Item copies under the controller's container.
    int OnField() const {
        std::vector<Item*> all;
        items->itemParent->GetComponentsInChildren<Item>(all);
        return static_cast<int>(all.size());
    }

    ItemC* items = nullptr;
    SceneObject* anchor = nullptr;
    PickupLog log;
    int made = 0;
};

TEST_F(PickupsTest, SpawnMakesAListedCopyAtThePositionUnderTheContainer) {
    ItemExperience* templ = GemTemplate();
    ASSERT_NE(items->itemParent.Get(), nullptr);
    EXPECT_EQ(items->itemParent->name, "ItemParent");
    EXPECT_EQ(items->itemParent->parent(), &items->gameObject());
    // The copy is made and listed during the call itself; no frame is needed before looking at it.
    hub->SpawnItem(templ, {3, 0, -4});
    ASSERT_EQ(items->items.size(), 1u);
    Item* copy = items->items[0].Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, templ);
    EXPECT_EQ(copy->transform().position(), Vector3(3, 0, -4));
    EXPECT_NEAR(Angle(copy->transform().rotation(), Quaternion(1, 0, 0, 0)), 0, 1e-4f);
    EXPECT_EQ(copy->transform().parent(), &items->itemParent->transform);
    hub->SpawnItem(nullptr, {0, 0, 0});
    EXPECT_EQ(items->items.size(), 1u) << "no template, no pickup";
}

TEST_F(PickupsTest, UsedPickupsAreUnlistedAndDestroyedListedOrNot) {
    ItemExperience* templ = GemTemplate();
    hub->SpawnItem(templ, {0, 0, 0});
    hub->SpawnItem(templ, {9, 0, 0});
    // A Ref turns false once its object is destroyed, so it can be tested after the frame in which
    // a plain pointer would dangle.
    Ref<Item> listed = items->items[0];
    Ref<Item> unlisted = items->items[1];
    // Only the list entry goes; the gem itself lives on in the world, and ItemUsed must still
    // destroy it.
    items->items.pop_back();  // as a magnet-pulled gem is
    hub->ItemUsed(listed.Get());
    hub->ItemUsed(unlisted.Get());
    EXPECT_TRUE(items->items.empty());
    // Removal from the list is immediate, but the objects go only when a frame has run.
    Frames(1);
    EXPECT_FALSE(listed);
    EXPECT_FALSE(unlisted);
}

TEST_F(PickupsTest, SerialNumbersRiseByOnePerPickupInFirstFrameOrder) {
    // Reading the next number does not use it up: the first gem gets this very value. The test
    // starts from what it reads because earlier pickups may already have taken numbers.
    const int next = Item::NextItemID();
    // The gems stand 10 units apart, far beyond their radii of 0.5, so they cannot merge while the
    // numbers are checked.
    ItemExperience* a = Gem({0, 0, 50}, 5);
    ItemExperience* b = Gem({0, 0, 60}, 5);
    Frames(1);
    EXPECT_EQ(a->ItemID, next);
    EXPECT_EQ(b->ItemID, next + 1);
    EXPECT_EQ(Item::NextItemID(), next + 2);
    EXPECT_EQ(a->myTransform, &a->transform());
    EXPECT_EQ(a->trigger.size(), 1u) << "the colliders of its own object";
}

TEST_F(PickupsTest, LookFollowsTheCountInStepsOf30) {
    struct Case {
        float start, added;
        int looks, look;
    };
    for (const Case& c : {Case{5, 0, 4, 0}, Case{5, 24, 4, 0}, Case{5, 25, 4, 1}, Case{5, 54.9f, 4, 1},
                          Case{30, 30, 4, 2}, Case{0, 100, 4, 3}, Case{0, 1000, 4, 3}, Case{0, 100, 2, 1},
                          // far past an int (from data): the last look, the cast never sees the number
                          Case{0, 1e30f, 4, 3}, Case{0, -1e30f, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.added << " with " << c.looks << " looks");
        ItemExperience* gem = Gem({0, 0, 100}, c.start, c.looks);
        gem->AddExpirienceCount(c.added);
        EXPECT_FLOAT_EQ(gem->GetExpirienceCount(), c.start + c.added);
        EXPECT_EQ(gem->SpriteRenderer->transform().localScale(), Vector3(1.0f + c.look));
        world.Destroy(&gem->gameObject());
        Frames(1);
    }
}

// The serial number decides which gem survives, not its size: the older one with 5 takes in the
// younger one with 30.
TEST_F(PickupsTest, TouchingGemsMergeIntoTheOlderOne) {
    ItemExperience* older = Gem({0, 0, 0}, 5);
    Frames(1);  // the older one gets the smaller serial number
    ItemExperience* younger = Gem({20, 0, 0}, 30);
    Frames(1);
    ASSERT_LT(older->ItemID, younger->ItemID);
    EXPECT_TRUE(log.used.empty()) << "apart: nothing";
    Ref<ItemExperience> gone = younger;  // the merged gem is destroyed at the end of the merging frame
    // Two spheres of radius 0.5 touch below a distance of 1, so 0.6 overlaps.
    younger->transform().SetPosition({0.6f, 0, 0});
    Frames(1);
    // The contact concerns both gems, yet the merge must happen once only: 5 + 30 = 35, with a
    // single use reported.
    EXPECT_FLOAT_EQ(older->ExpirienceCount, 35);
    EXPECT_EQ(older->SpriteRenderer->transform().localScale(), Vector3(2)) << "35 shows look 1";
    EXPECT_EQ(log.used, std::vector<Item*>{younger}) << "the pair merges once, the younger one is used";
    EXPECT_TRUE(log.experience.empty()) << "a merge is not a pickup";
    Frames(1);
    EXPECT_FALSE(gone) << "the controller removed it";
    EXPECT_TRUE(older->gameObject().activeSelf());
}

// All three pairs overlap in the same frame; b and c are about 0.42 apart. Whatever the order of
// the contacts, 5 + 7 + 11 = 23 must end up in a. Were a gem to take in another after having been
// merged itself, that experience would be lost.
TEST_F(PickupsTest, ThreeGemsMeetingAtOnceKeepTheirTotal) {
    ItemExperience* a = Gem({0, 0, 0}, 5);
    Frames(1);
    ItemExperience* b = Gem({30, 0, 0}, 7);
    Frames(1);
    ItemExperience* c = Gem({60, 0, 0}, 11);
    Frames(1);
    b->transform().SetPosition({0.3f, 0, 0});
    c->transform().SetPosition({0, 0, 0.3f});
    Frames(1);
    EXPECT_FLOAT_EQ(a->ExpirienceCount, 23) << "every gem's experience counted once, in the oldest";
    EXPECT_EQ(log.used.size(), 2u);
    Frames(1);
    EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(PickupsTest, CollectedFlightTakesDistanceOverSpeedThenUsesOnce) {
    // The spheres reach 10.2 + 0.5 = 10.7, so the gem is out of reach at 30 and touches at 10.
    // There its flight takes 10 / 5 = 2 s.
    CollectrorC* collector = Collector({0, 0, 0}, 10.2f);
    ItemExperience* gem = Gem({0, 0, 30}, 5);
    gem->speed = 5;
    Frames(1);
    Ref<ItemExperience> ref = gem;
    gem->transform().SetPosition({0, 0, 10});  // at the sphere's edge, 10 from its centre
    Frames(1);
    ASSERT_EQ(gem->transform().parent(), &collector->transform()) << "collected: a child of the collector";
    EXPECT_FALSE(gem->trigger[0]->enabled()) << "colliders off: never collected twice";
    // One frame of flight covers 5 / 60, about 0.08 units, so 0.2 leaves room for it. A gem that
    // jumped when it changed parent would fall outside.
    EXPECT_NEAR(glm::length(gem->transform().position()), 10, 0.2f) << "world placement kept; one frame of flight";
    // Together with the frame above this is about 1.92 s of flight. The pause adds nothing, and
    // the later 0.2 s brings it to about 2.12 s, just past arrival.
    Seconds(1.9f);
    EXPECT_TRUE(log.experience.empty()) << "still flying at 1.9 s";
    world.time.timeScale = 0;
    Seconds(3);
    EXPECT_TRUE(log.experience.empty()) << "a pause freezes the flight";
    world.time.timeScale = 1;
    Seconds(0.2f);
    EXPECT_EQ(log.experience, std::vector<float>{5}) << "used on arrival, at 2 s";
    EXPECT_EQ(log.used.size(), 1u);
    Frames(1);
    EXPECT_FALSE(ref);
}

// The stranger matches a pickup in layer, body and trigger but has no Item component, and it lies
// at the collector's centre. That it keeps no parent shows that the component decides.
TEST_F(PickupsTest, CollectorIgnoresCollidersWithoutAPickupAndTakesRadiusOnlyFromTheHub) {
    CollectrorC* collector = Collector({0, 0, 0}, 3);
    auto o = std::make_unique<SceneObject>("NotAPickup");
    o->layer = Layers::NameToLayer("Pickup");
    o->AddComponent<RigidBody>()->SetIsKinematic(true);
    o->AddComponent<SphereCollider>()->SetIsTrigger(true);
    SceneObject* stranger = world.Attach(std::move(o), nullptr);
    Frames(2);
    EXPECT_EQ(stranger->parent(), nullptr);
    EXPECT_FLOAT_EQ(collector->trigger->radius(), 3) << "the scene radius stays at start";
    // The field's default of 2 and the sphere's 3 differ on purpose here, so a start that copied
    // one to the other would be seen.
    EXPECT_FLOAT_EQ(collector->collectorRadius, 2);
    collector->SetCollectorRadius(7);
    EXPECT_FLOAT_EQ(collector->trigger->radius(), 3) << "the property sets the field only";
    // Only the hub's event changes field and sphere together.
    hub->CollectrorRadiusChange(4.5f);
    EXPECT_FLOAT_EQ(collector->collectorRadius, 4.5f);
    EXPECT_FLOAT_EQ(collector->trigger->radius(), 4.5f);
    hub->PlayerPosition({1, 2, 3});
    EXPECT_EQ(collector->playerPosition, Vector3(1, 2, 3));
}

TEST_F(PickupsTest, MagnetPullsEveryListedGemOnceAndNothingElse) {
    ItemExperience* gemTemplate = GemTemplate();
    auto pack = PickupObject<ItemHelth>("PackTemplate");
    ItemHelth* packTemplate = world.templates.Add("test/pack", std::move(pack))->GetComponent<ItemHelth>();
    hub->SpawnItem(gemTemplate, {5, 0, 0});
    hub->SpawnItem(gemTemplate, {500, 0, -300});
    hub->SpawnItem(packTemplate, {0, 0, 8});
    Frames(1);
    // The entries are copied before the magnet acts, because it takes the gems out of the list and
    // the indexes would then point elsewhere.
    Ref<Item> near = items->items[0];
    Ref<Item> far = items->items[1];
    Ref<Item> health = items->items[2];
    hub->ItemMagnet({0, 0, 0});
    ASSERT_EQ(items->items.size(), 1u);
    EXPECT_EQ(items->items[0], health) << "only gems leave the list";
    for (const Ref<Item>& g : {near, far}) {
        EXPECT_EQ(g->transform().parent(), &anchor->transform) << "whatever its distance";
        EXPECT_TRUE(g->moveTween.IsActive());
    }
    EXPECT_EQ(health->transform().parent(), &items->itemParent->transform);
    // The flight is kept to compare against. An equal value after the second magnet means that no
    // new flight has replaced it.
    const Tween farFlight = far->moveTween;
    hub->ItemMagnet({0, 0, 0});
    EXPECT_EQ(far->moveTween, farFlight) << "a second magnet leaves flying gems alone";
    Seconds(1.1f);
    // Measured in the anchor's space, since the gem is now its child and flies to its origin. The
    // 66 frames cover the 1 s flight with a little to spare.
    EXPECT_NEAR(glm::length(near->transform().localPosition()), 0, 1e-3f) << "5 units at speed 5";
    EXPECT_TRUE(log.experience.empty()) << "a magnet hop alone uses nothing";
}

// The pack goes through three stages one after the other and heals only when the last ends. The
// hop takes sqrt(20) / 2 = 2.24 s, the spin lasts to 3.24 s and the drop to 4.24 s. The checks
// fall at about 2.3, 3.3, 4.15 and 4.4 s, each shortly after or before one of these moments.
TEST_F(PickupsTest, HealthPackRisesSpinsDropsAndHealsItsShareUpToTheMaximum) {
    CollectrorC* collector = Collector({0, 0, 0}, 4.2f);
    ItemHelth* pack = nullptr;
    {
        auto o = PickupObject<ItemHelth>("Pack");
        pack = o->GetComponent<ItemHelth>();
        o->transform.SetPosition({0, 0, 40});
        world.Attach(std::move(o), nullptr);
    }
    pack->speed = 2;
    EXPECT_FLOAT_EQ(pack->power, 0.3f);
    // Starts the car below its maximum, so that the healing has room to show.
    car->helth = 50;
    Frames(1);
    // At 4 units the pack is inside the combined reach of 4.2 + 0.5; at 40 it was far outside.
    pack->transform().SetPosition({0, 0, 4});
    Frames(1);
    ASSERT_EQ(pack->transform().parent(), &collector->transform());
    // Hop from (0, 0, 4) to (0, 2, 0): sqrt(20) / 2 s; spin 1 s; drop 2 units: 1 s.
    const float hop = std::sqrt(20.0f) / 2;
    Seconds(hop + 0.05f);
    EXPECT_NEAR(glm::length(pack->transform().localPosition() - Vector3(0, 2, 0)), 0, 1e-3f);
    Seconds(1.0f);
    // The spin ends one degree about the y axis, not back at zero.
    EXPECT_NEAR(Angle(pack->transform().localRotation(), Quaternion(glm::radians(Vector3(0, 1, 0)))), 0, 0.05f);
    EXPECT_TRUE(log.health.empty());
    Seconds(0.85f);
    EXPECT_TRUE(log.health.empty()) << "still dropping";
    Seconds(0.25f);
    // The event carries the share, not points. The car turns it into maxHelth * 0.3 itself.
    EXPECT_EQ(log.health, std::vector<float>{0.3f});
    EXPECT_FLOAT_EQ(car->helth, 50 + car->maxHelth * 0.3f);
    // Three shares make 0.9 of the maximum, and the 50 at the start has to cover the missing
    // tenth. The check therefore relies on a maximum of at most 500.
    hub->ItemHealth(0.3f);
    hub->ItemHealth(0.3f);
    EXPECT_FLOAT_EQ(car->helth, car->maxHelth) << "capped at the maximum";
}

}  // namespace
