// Colliders that have not moved since the last step sleep in the simulation. What must not change with it: a
// contact between two still colliders lasts, a still collider hears whatever moves into it, a static collider that
// is moved onto a still one enters it, and a body resting on a still kinematic platform follows it when it sinks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

class SleepTest : public PhysicsTest {
protected:
    static Events Sorted(Events e) {
        std::sort(e.begin(), e.end());
        return e;
    }
};

TEST_F(SleepTest, StillCollidersKeepTheirContactsUntilOneMoves) {
    ContactLog* a = KinematicTrigger("a", {0, 0, 0});
    ContactLog* b = KinematicTrigger("b", {0.6f, 0, 0});
    SceneObject* wall = Make("wall", {0, 0, 0.5f});
    Box(wall, {2, 2, 0.4f}, true);
    Frames(1);
    ASSERT_EQ(Sorted(a->events), (Events{"enter:b", "enter:wall"}));
    Frames(200);  // long past any sleeping delay
    EXPECT_EQ(Sorted(a->events), (Events{"enter:b", "enter:wall"})) << "no exit while nobody moves";
    EXPECT_EQ(Sorted(b->events), (Events{"enter:a", "enter:wall"}));
    EXPECT_EQ(world.physics().contactCount(), 3);

    b->gameObject().GetComponent<RigidBody>()->MovePosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(Sorted(a->events), (Events{"enter:b", "enter:wall", "exit:b"}));
    EXPECT_EQ(Sorted(b->events), (Events{"enter:a", "enter:wall", "exit:a", "exit:wall"}));
}

TEST_F(SleepTest, EveryStillEnemyOnTheCarsWayIsEntered) {
    // The car's trigger drives through a row of enemies that stand still: each one is met as the car reaches it,
    // however long it has been standing.
    ContactLog* car = KinematicTrigger("car", {-5, 0, 0}, "Player");
    std::vector<ContactLog*> enemies;
    for (int i = 0; i < 5; ++i) enemies.push_back(KinematicTrigger("enemy" + std::to_string(i), {2.0f * i, 0, 0}, "Enemy"));
    Frames(120);
    auto* body = car->gameObject().GetComponent<RigidBody>();
    for (int f = 1; f <= 90; ++f) {
        body->MovePosition({-5 + 0.15f * f, 0, 0});
        Frames(1);
    }
    // x from -5 to 8.5: the car passed through every enemy and out of all but the last.
    for (ContactLog* e : enemies) EXPECT_EQ(e->events.front(), "enter:car") << e->gameObject().name;
    EXPECT_EQ(car->events.size(), 9u) << "five entries and four exits";
}

TEST_F(SleepTest, AMovedStaticColliderEntersAStillTrigger) {
    ContactLog* enemy = KinematicTrigger("enemy", {0, 0, 0});
    Frames(60);
    SceneObject* block = Make("block", {10, 0, 0});
    Box(block, {1, 1, 1}, true);
    Frames(60);
    ASSERT_TRUE(enemy->events.empty());
    block->transform.SetPosition({0.5f, 0, 0});  // a city chunk moved ahead of the car
    Frames(1);
    EXPECT_EQ(enemy->events, Events{"enter:block"});
    Frames(60);
    block->transform.SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_EQ(enemy->events, (Events{"enter:block", "exit:block"}));
}

TEST_F(SleepTest, ACollidersPlacementFollowsItsAncestorsAndMovesWhileItWasOff) {
    ContactLog* enemy = KinematicTrigger("enemy", {0, 0, 0});
    SceneObject* rig = Make("rig", {10, 0, 0});
    SceneObject* arm = rig->CreateChild("arm");
    SceneObject* blade = arm->CreateChild("blade");
    Body(blade, true);
    Sphere(blade, 0.5f, true);
    Frames(30);
    ASSERT_TRUE(enemy->events.empty());
    rig->transform.SetPosition({0.5f, 0, 0});  // two levels up
    Frames(1);
    EXPECT_EQ(enemy->events, Events{"enter:blade"});

    blade->SetActive(false);
    Frames(1);
    rig->transform.SetPosition({10, 0, 0});  // moved while off: nothing listens
    blade->SetActive(true);
    Frames(1);
    EXPECT_EQ(enemy->events, (Events{"enter:blade", "exit:blade"})) << "back on where it now is, not where it was";
    rig->transform.SetPosition({0.2f, 0, 0});
    Frames(1);
    EXPECT_EQ(enemy->events, (Events{"enter:blade", "exit:blade", "enter:blade"})) << "and heard again once back on";
}

TEST_F(SleepTest, AResizedStillColliderMeetsWhatItNowReaches) {
    ContactLog* enemy = KinematicTrigger("enemy", {0, 0, 0});
    SceneObject* cloud = Make("cloud", {2, 0, 0});
    Body(cloud, true);
    SphereCollider* sphere = Sphere(cloud, 0.5f, true);
    Frames(60);
    ASSERT_TRUE(enemy->events.empty());
    sphere->SetRadius(2);
    Frames(1);
    EXPECT_EQ(enemy->events, Events{"enter:cloud"});
}

TEST_F(SleepTest, ABodyRestingOnAStillPlatformFollowsItWhenItSinks) {
    SceneObject* platform = Make("platform", {0, -0.5f, 0}, "Ground");
    RigidBody* lift = Body(platform, true);
    Box(platform, {6, 1, 6}, false);
    SceneObject* crate = Make("crate", {0, 0.6f, 0}, "Debris");
    RigidBody* body = Body(crate, false);
    Box(crate, {1, 1, 1}, false);
    Frames(300);
    ASSERT_LT(glm::length(body->velocity()), 0.01f) << "at rest on the platform";
    const float rest = crate->transform.position().y;

    for (int f = 1; f <= 30; ++f) {
        lift->MovePosition({0, -0.5f - 0.05f * f, 0});  // the platform sinks 1.5 units
        Frames(1);
    }
    Frames(60);
    EXPECT_LT(crate->transform.position().y, rest - 1.2f) << "the crate woke and followed the platform down";
}

TEST_F(SleepTest, AStackRestsAndSleepsAsOneAndWakesAsOne) {
    // Crates touching each other share an island among many still triggers and static colliders: they come to
    // rest, and a blow to the bottom crate wakes the ones resting on it.
    SceneObject* ground = Make("ground", {0, -0.5f, 0}, "Ground");
    Box(ground, {20, 1, 20}, false);
    for (int i = 0; i < 30; ++i) {
        SceneObject* scenery = Make("scenery" + std::to_string(i), {-8.0f + 0.5f * i, 0.5f, 6}, "Environment");
        Body(scenery, true);
        Box(scenery, {0.4f, 1, 0.4f}, true);
    }
    std::vector<RigidBody*> stack;
    for (int i = 0; i < 3; ++i) {
        SceneObject* crate = Make("crate" + std::to_string(i), {0, 0.5f + 1.0f * i, 0}, "Debris");
        stack.push_back(Body(crate, false));
        Box(crate, {1, 1, 1}, false);
    }
    Frames(400);
    for (RigidBody* crate : stack) {
        EXPECT_LT(glm::length(crate->velocity()), 0.01f) << crate->gameObject().name;
        EXPECT_NEAR(crate->gameObject().transform.position().x, 0, 0.05f) << "the stack stands";
    }
    const float top = stack[2]->gameObject().transform.position().y;
    EXPECT_NEAR(top, 2.5f, 0.1f);
    stack[0]->AddForce({0, 12, 0}, ForceMode::Impulse);  // lifts the whole stack
    Frames(10);
    EXPECT_GT(stack[2]->gameObject().transform.position().y, top + 0.2f) << "the top crate woke with the bottom one";
}

}  // namespace
