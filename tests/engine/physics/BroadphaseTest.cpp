// The broadphase's short cuts: a moved box asks the cache only for neighbours it did not overlap before, only pairs
// with a moved box are checked for separation, line tests visit only the trees of their layers, and Bullet refreshes
// only the boxes of awake objects, taking the ones the placement push computed. What each must keep: every pair
// found when two shapes start to touch, whatever moved and however far; every pair dropped when they part; a reused
// collider starting from nothing; a line test seeing every collider on its layers (a body's colliders on several
// layers too); a kinematic solid still pushing; a turned capsule's box along its long axis.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

class BroadphaseTest : public PhysicsTest {
protected:
    LayerMask Mask(std::initializer_list<const char*> names) {
        LayerMask m;
        for (const char* n : names) m.value |= 1u << world.layers.NameToLayer(n);
        return m;
    }
};

// Two trigger spheres of radius 0.5 touch while their centres are less than 1 apart. One stands still (asleep
// after the first frames); the other is placed at each x in turn, one step each.
struct Path {
    const char* name;
    std::vector<float> xs;
};

TEST_F(BroadphaseTest, AMovingTriggerEntersAndLeavesAStillOneAtEveryCrossing) {
    const std::vector<Path> paths = {
        {"creeping in and out within the margins", {1.2f, 1.1f, 1.04f, 0.99f, 0.97f, 1.01f, 1.03f, 0.98f, 1.2f}},
        {"jumping through and back", {5, 0.2f, -5, 0.1f, 5}},
        {"jumping from one side to the other while touching", {0.6f, -0.6f, 0.6f, -0.6f, 3}},
        {"standing inside for long, then leaving", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 4}},
        {"far jumps that never touch", {30, -30, 3, -3, 30}},
        {"sliding past at a steady pace", {-2, -1.6f, -1.2f, -0.8f, -0.4f, 0, 0.4f, 0.8f, 1.2f, 1.6f, 2}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        ContactLog* still = KinematicTrigger("still", {0, 0, 0}, "Enemy");
        ContactLog* mover = KinematicTrigger("mover", {10, 0, 0}, "Player");
        auto* body = mover->gameObject().GetComponent<RigidBody>();
        Frames(30);
        bool touching = false;
        Events expected;
        for (float x : path.xs) {
            body->MovePosition({x, 0, 0});
            Frames(1);
            const bool now = std::abs(x) < 1;
            if (now != touching) expected.push_back(now ? "enter:mover" : "exit:mover");
            touching = now;
            EXPECT_EQ(still->events, expected) << "at x = " << x;
        }
        EXPECT_EQ(world.physics().contactCount(), touching ? 1 : 0);
        world.Destroy(&still->gameObject());
        world.Destroy(&mover->gameObject());
        Frames(1);
    }
}

TEST_F(BroadphaseTest, BothMovingInOneStepStillMeetAndPart) {
    // Neither is still when they meet: the pair must come from the moves themselves.
    ContactLog* a = KinematicTrigger("a", {-5, 0, 0}, "Enemy");
    ContactLog* b = KinematicTrigger("b", {5, 0, 0}, "Player");
    auto* ba = a->gameObject().GetComponent<RigidBody>();
    auto* bb = b->gameObject().GetComponent<RigidBody>();
    Frames(10);
    ba->MovePosition({-0.3f, 0, 0});
    bb->MovePosition({0.3f, 0, 0});
    Frames(1);
    EXPECT_EQ(a->events, Events{"enter:b"});
    ba->MovePosition({-0.1f, 0, 0});  // both move a little, inside each other's margins: no change
    bb->MovePosition({0.1f, 0, 0});
    Frames(1);
    EXPECT_EQ(a->events, Events{"enter:b"});
    ba->MovePosition({-3, 0, 0});
    bb->MovePosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(a->events, (Events{"enter:b", "exit:b"}));
    EXPECT_EQ(world.physics().contactCount(), 0);
}

TEST_F(BroadphaseTest, AColliderTurnedOnAgainElsewhereStartsFromNothing) {
    // The pools' way: a collider turned off beside one neighbour and on again beside another (its record and its
    // broadphase entry reused) meets the new neighbour and not the old one.
    ContactLog* left = KinematicTrigger("left", {-10, 0, 0}, "Enemy");
    ContactLog* right = KinematicTrigger("right", {10, 0, 0}, "Enemy");
    ContactLog* pickup = KinematicTrigger("pickup", {-10.5f, 0, 0}, "Player");
    Frames(5);
    ASSERT_EQ(left->events, Events{"enter:pickup"});
    pickup->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(left->events, (Events{"enter:pickup", "exit:pickup"}));
    pickup->gameObject().transform.SetPosition({10.5f, 0, 0});
    pickup->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(right->events, Events{"enter:pickup"});
    EXPECT_EQ(left->events, (Events{"enter:pickup", "exit:pickup"}));
    pickup->gameObject().SetActive(false);  // and back where it was, in the same frame as turned on again
    pickup->gameObject().transform.SetPosition({-10.5f, 0, 0});
    pickup->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(left->events, (Events{"enter:pickup", "exit:pickup", "enter:pickup"}));
    EXPECT_EQ(right->events, (Events{"enter:pickup", "exit:pickup"}));
}

TEST_F(BroadphaseTest, LineTestsSeeEveryColliderOnTheirLayersAndOnlyThose) {
    SceneObject* road = Make("road", {0, 0, 6}, "Road");
    Box(road, {1, 1, 1}, false);
    SceneObject* wall = Make("wall", {0, 0, 3}, "Environment");
    Box(wall, {1, 1, 1}, false);
    // A falling crate whose lid is on another layer than its base: a body on two layers.
    SceneObject* crate = Make("crate", {0, 0, 9}, "Box");
    Body(crate, false)->SetUseGravity(false);
    Box(crate, {1, 1, 1}, false);
    SceneObject* lid = crate->CreateChild("lid");
    lid->layer = world.layers.NameToLayer("Debris");
    lid->transform.SetLocalPosition({0, 0, -1});
    Box(lid, {1, 1, 0.5f}, false);
    Frames(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, Mask({"Road"})));
    EXPECT_EQ(hit.collider->gameObject().name, "road");
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, Mask({"Debris"})));
    EXPECT_EQ(hit.collider->gameObject().name, "lid") << "a child on its own layer";
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, Mask({"Box"})));
    EXPECT_EQ(hit.collider->gameObject().name, "crate");
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, Mask({"Ground", "Pickup"})));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit)) << "a narrowed test leaves the next one whole";
    EXPECT_EQ(hit.collider->gameObject().name, "wall");
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, Mask({"Road", "Debris"})));
    EXPECT_EQ(hit.collider->gameObject().name, "road") << "the nearest of two layers";
}

TEST_F(BroadphaseTest, AStillColliderMovedBetweenStepsIsFoundWhereItIsAfterTheStep) {
    // Asleep for long, then placed elsewhere: the step refreshes its box, and line tests find it at its new place.
    SceneObject* road = Make("road", {0, 0, 5}, "Road");
    Box(road, {1, 1, 1}, false);
    Frames(60);
    road->transform.SetPosition({0, 0, 50});
    Frames(1);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, Mask({"Road"})));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 60}, hit, Mask({"Road"})));
    EXPECT_NEAR(hit.distance, 49.5f, 1e-3f);
}

TEST_F(BroadphaseTest, ATurnedCapsuleMeetsWhatTouchesItsEndsAndNothingJustBeyond) {
    // The push hands the broadphase each placed collider's box: a capsule's must follow its long axis however the
    // capsule is turned. A still probe sits beside the spot where the capsule's end arrives, touching it or just
    // clear of it.
    struct Case {
        const char* name;
        int direction;         // the capsule's long axis, local
        Vector3 eulerDegrees;  // its world turn
    };
    const std::vector<Case> cases = {
        {"upright", 1, {0, 0, 0}},
        {"upright, turned about Y", 1, {0, 37, 0}},
        {"upright, laid down about Z", 1, {0, 0, 90}},
        {"along X, tilted about Y and Z", 0, {0, 30, 50}},
        {"along Z, tilted about X", 2, {-60, 0, 0}},
    };
    constexpr float kTip = 1.5f;     // height 3, end to end
    constexpr float kProbe = 0.1f;   // probe radius
    for (const Case& c : cases) {
        for (const float gap : {-0.05f, 0.05f}) {  // the probe's surface inside the end, or clear of it
            SCOPED_TRACE(std::string(c.name) + (gap < 0 ? ", touching" : ", clear"));
            const Vector3 target(0, 0, 0);
            const Quaternion turn = EulerToQuaternion(c.eulerDegrees);
            Vector3 axis(0);
            axis[c.direction] = 1;
            const Vector3 end = target + turn * axis * kTip;
            const Vector3 out = glm::normalize(end - target);
            ContactLog* probe = Log(Make("probe", end + out * (kProbe + gap), "Player"));
            Body(&probe->gameObject(), true);
            Sphere(&probe->gameObject(), kProbe, true);
            SceneObject* o = Make("capsule", {20, 0, 0}, "Enemy");
            RigidBody* body = Body(o, true);
            auto* capsule = o->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(2 * kTip);
            capsule->SetDirection(c.direction);
            capsule->SetIsTrigger(true);
            Frames(10);
            body->MovePosition(target);
            body->MoveRotation(turn);
            Frames(1);
            EXPECT_EQ(probe->events, gap < 0 ? Events{"enter:capsule"} : Events{});
            world.Destroy(&probe->gameObject());
            world.Destroy(o);
            Frames(1);
        }
    }
}

TEST_F(BroadphaseTest, AKinematicSolidStillPushesWhatItDrivesInto) {
    // The car's armour is a solid collider of a kinematic body: what it drives into takes up its speed.
    SceneObject* ram = Make("ram", {-3, 0, 0}, "Debris");
    RigidBody* ramBody = Body(ram, true);
    Box(ram, {1, 1, 1}, false);
    SceneObject* crate = Make("crate", {0, 0, 0}, "Debris");
    RigidBody* body = Body(crate, false);
    body->SetUseGravity(false);
    Box(crate, {1, 1, 1}, false);
    Frames(120);  // the crate falls asleep
    for (int f = 1; f <= 40; ++f) {
        ramBody->MovePosition({-3 + 0.1f * f, 0, 0});
        Frames(1);
    }
    EXPECT_GT(crate->transform.position().x, 1.5f) << "pushed ahead of the ram";
    EXPECT_GT(body->velocity().x, 1.0f);
}

TEST_F(BroadphaseTest, ABodyWithManyCollidersHandsEveryOneOverWhenTurnedOffAndBack) {
    // More colliders than a body record keeps inside itself: every one is the body's, every one becomes static when
    // the body is turned off and the body's again when it is back, and one removed on the way is not handed back.
    SceneObject* rig = Make("rig", {0, 0, 0});
    RigidBody* body = Body(rig, true);
    std::vector<Collider*> parts;
    for (int i = 0; i < 7; ++i) {
        SceneObject* part = rig->CreateChild("part" + std::to_string(i));
        part->transform.SetLocalPosition({2.0f * i, 0, 0});
        parts.push_back(Sphere(part, 0.5f, true));
    }
    Frames(1);
    for (Collider* c : parts) EXPECT_EQ(c->attachedRigidbody(), body) << c->gameObject().name;
    const int registered = world.physics().colliderCount();
    parts[2]->gameObject().SetActive(false);
    parts[5]->gameObject().SetActive(false);
    Frames(1);
    body->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(world.physics().colliderCount(), registered - 2);
    for (Collider* c : parts) {
        if (c->gameObject().activeSelf()) {
            EXPECT_EQ(c->attachedRigidbody(), nullptr) << c->gameObject().name;
        }
    }
    body->SetEnabled(true);
    parts[2]->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(world.physics().colliderCount(), registered - 1);
    for (Collider* c : parts) {
        if (c->gameObject().activeSelf()) {
            EXPECT_EQ(c->attachedRigidbody(), body) << c->gameObject().name;
        }
    }
    ContactLog* visitor = KinematicTrigger("visitor", {8, 0, 0});  // touches part4 only
    Frames(1);
    EXPECT_EQ(visitor->events, Events{"enter:part4"});
}

}  // namespace
