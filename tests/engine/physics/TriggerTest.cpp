// Trigger volumes: who hears of an entry, when entries and exits happen, and which pairs never meet.

#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

// Checks which collider pairs report trigger contacts, to whom, and in which step. The tests
// change positions, activity, parents or bodies, run frames, and compare the contact logs, which
// keep events in order of arrival together with the other collider. Changes are not reported at
// once but by the next physics step, so the number of frames between a change and its check
// matters. KinematicTrigger makes a logged kinematic sphere of radius 0.5, so two of them touch
// when their centres are at most 1 apart.
class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, KinematicTriggersHearEachOtherEnterOnceAndExit) {
    ContactLog* a = KinematicTrigger("a", {0, 0, 0});
    ContactLog* b = KinematicTrigger("b", {3, 0, 0});
    auto* mover = b->gameObject().GetComponent<RigidBody>();
    Frames(2);
    EXPECT_TRUE(a->events.empty());

    // At 0.8 apart the two spheres, with radii adding up to 1, overlap.
    mover->MovePosition({0.8f, 0, 0});
    EXPECT_EQ(b->gameObject().transform.position().x, 3) << "a kinematic move waits for the physics step";
    Frames(1);
    EXPECT_FLOAT_EQ(b->gameObject().transform.position().x, 0.8f);
    EXPECT_EQ(a->events, Events{"enter:b"});
    EXPECT_EQ(b->events, Events{"enter:a"});
    // The log's others list runs alongside its events, so index 0 is the collider named by the
    // first entry.
    EXPECT_EQ(a->others[0], b->gameObject().GetComponent<Collider>());

    Frames(5);
    EXPECT_EQ(a->events.size(), 1u) << "staying inside is not a new entry";

    mover->MovePosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(a->events, (Events{"enter:b", "exit:b"}));
    mover->MovePosition({0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(a->events, (Events{"enter:b", "exit:b", "enter:b"})) << "leaving and coming back enters again";
}

TEST_F(TriggerTest, ShapesThatOnlyShareBoundsDoNotTouch) {
    // Bounds overlap at the corner, the spheres do not (distance 1.2 > 1 along the diagonal).
    ContactLog* a = KinematicTrigger("a", {0, 0, 0});
    // On each axis 0.85 is less than 1, so the bounding boxes overlap, and only an exact shape
    // test can tell the spheres apart.
    KinematicTrigger("b", {0.85f, 0.85f, 0});
    Frames(3);
    EXPECT_TRUE(a->events.empty());
}

TEST_F(TriggerTest, ReactivatingAnOverlappingVolumeCountsAsANewEntry) {
    ContactLog* car = KinematicTrigger("car", {0, 0, 0});
    SceneObject* volume = Make("volume", {0.5f, 0, 0});
    Box(volume, {2, 2, 2}, true);
    ContactLog* volumeLog = Log(volume);
    Frames(1);
    ASSERT_EQ(volumeLog->events, Events{"enter:car"});

    volume->SetActive(false);
    // Although the volume is active both before and after the step, the old contact must end and a
    // new one begin. If the two switches cancelled out, a pooled object taken again at once would
    // not be announced.
    volume->SetActive(true);  // same frame, as a pool return followed by a take
    Frames(1);
    EXPECT_EQ(car->events, (Events{"enter:volume", "exit:volume", "enter:volume"}));
    EXPECT_EQ(volumeLog->events, (Events{"enter:car", "exit:car", "enter:car"}));

    volume->SetActive(false);
    Frames(1);
    // The car gets its exit in this step, but the volume's own log is inactive and misses it. That
    // is why the volume's final list has two entries in a row with no exit between them.
    EXPECT_EQ(volumeLog->events.size(), 3u) << "an inactive object's components hear nothing";
    volume->SetActive(true);
    Frames(1);
    EXPECT_EQ(car->events, (Events{"enter:volume", "exit:volume", "enter:volume", "exit:volume", "enter:volume"}));
    EXPECT_EQ(volumeLog->events, (Events{"enter:car", "exit:car", "enter:car", "enter:car"}));
}

TEST_F(TriggerTest, DisablingAColliderEndsItsContactsAndEnablingStartsThem) {
    ContactLog* enemy = KinematicTrigger("enemy", {0, 0, 0});
    SceneObject* car = Make("car", {0.5f, 0, 0});
    Body(car, true);
    SphereCollider* carCollider = Sphere(car, 0.5f, true);
    ContactLog* carLog = Log(car);
    Frames(1);
    // Only the collider goes off here, not the object, so the log on the car can still receive the
    // exit.
    carCollider->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(enemy->events, (Events{"enter:car", "exit:car"}));
    EXPECT_EQ(carLog->events, (Events{"enter:enemy", "exit:enemy"})) << "the object stays active, so it hears it";
    carCollider->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(enemy->events, (Events{"enter:car", "exit:car", "enter:car"}));
}

TEST_F(TriggerTest, DisablingInsideANotificationStopsLaterEntriesOfThatStep) {
    // The enemy's contact handler switches its collider off: a second volume entered in the same step must not
    // hear of it afterwards, and gets no exit for an entry it never had.
    struct Switcher final : Component, ContactListener {
        const char* TypeName() const override { return "Switcher"; }
        // This runs while the step is still handing out its notifications, so the change has to
        // count for those not yet delivered.
        void OnTriggerEnter(Collider&) override { collider->SetEnabled(false); }
        Collider* collider = nullptr;
    };
    SceneObject* enemy = Make("enemy", {0, 0, 0});
    Body(enemy, true);
    auto* switcher = enemy->AddComponent<Switcher>();
    // The handler uses this pointer on the first entry, so it must be set before a frame runs.
    switcher->collider = Sphere(enemy, 0.5f, true);
    ContactLog* first = KinematicTrigger("first", {0.6f, 0, 0});
    // Both volumes are 0.6 from the enemy and so enter it in the same step.
    ContactLog* second = KinematicTrigger("second", {-0.6f, 0, 0});  // 1.2 apart: they do not touch each other
    // The second frame gives the exit caused by the switched-off collider time to arrive.
    Frames(2);
    const size_t heard = first->events.size() + second->events.size();
    EXPECT_EQ(heard, 2u) << "one volume got enter then exit, the other nothing";
    // Which volume is told first is left open, so either one may be the one that got the pair of
    // events.
    EXPECT_TRUE((first->events == Events{"enter:enemy", "exit:enemy"} && second->events.empty()) ||
                (second->events == Events{"enter:enemy", "exit:enemy"} && first->events.empty()));
}

TEST_F(TriggerTest, AChildColliderReportsTheParentsRigidBody) {
    SceneObject* enemy = Make("enemy", {0, 0, 0});
    RigidBody* body = Body(enemy, true);
    ContactLog* enemyLog = Log(enemy);
    SceneObject* hitbox = enemy->CreateChild("hitbox");
    // The hitbox has no body of its own and belongs to the one on its parent.
    Sphere(hitbox, 0.5f, true);
    ContactLog* hitboxLog = Log(hitbox);

    SceneObject* saw = Make("saw", {0.5f, 0, 0});  // a projectile blade: a volume without a body
    Box(saw, {1, 1, 1}, true);
    ContactLog* sawLog = Log(saw);
    Frames(1);

    EXPECT_EQ(hitboxLog->events, Events{"enter:saw"});
    EXPECT_EQ(enemyLog->events, Events{"enter:saw"}) << "the body's object hears of its child collider";
    // The other side is told of the collider that was touched, the hitbox, and reaches the enemy
    // through attachedRigidbody.
    ASSERT_EQ(sawLog->events, Events{"enter:hitbox"});
    EXPECT_EQ(sawLog->others[0]->attachedRigidbody(), body);
    EXPECT_EQ(saw->GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(TriggerTest, ContactsNeedARigidBodyOnOneSide) {
    struct Case {
        const char* name;
        bool firstHasBody;
        bool secondHasBody;
        bool secondIsTrigger;
        bool meet;
    };
    // The first object is a trigger throughout. A pair meets as soon as one side has a body, and a
    // kinematic one is enough; two static colliders stay silent even when they overlap.
    const Case cases[] = {
        {"two static volumes", false, false, true, false},
        {"static volume and static solid", false, false, false, false},
        {"static volume and kinematic solid", false, true, false, true},
        {"kinematic volume and static solid", true, false, false, true},
        {"kinematic volume and kinematic volume", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the colliders of earlier cases out of the count.
        World w({.assetsDir = HORDEDRIVE_ASSETS});
        Scene* s = w.scenes.CreateScene("case");
        SceneObject* first = w.CreateObject("first", s);
        if (c.firstHasBody) first->AddComponent<RigidBody>()->SetIsKinematic(true);
        first->AddComponent<SphereCollider>()->SetIsTrigger(true);
        ContactLog* log = first->AddComponent<ContactLog>();
        SceneObject* second = w.CreateObject("second", s);
        second->transform.SetPosition({0.5f, 0, 0});
        if (c.secondHasBody) second->AddComponent<RigidBody>()->SetIsKinematic(true);
        second->AddComponent<BoxCollider>()->SetIsTrigger(c.secondIsTrigger);
        // A single step is enough to report the overlap, and a meeting pair must give one event,
        // not one per body.
        w.Step();
        EXPECT_EQ(log->events.size(), c.meet ? 1u : 0u);
    }
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverMeet) {
    SceneObject* car = Make("car", {0, 0, 0});
    Body(car, true);
    Sphere(car, 1, true);
    ContactLog* carLog = Log(car);
    SceneObject* collector = car->CreateChild("collector");
    // The two spheres share a centre and overlap completely, so only their common body keeps them
    // from meeting.
    Sphere(collector, 2, true);
    Frames(2);
    EXPECT_TRUE(carLog->events.empty());
}

TEST_F(TriggerTest, ReparentingUnderABodyMakesTheColliderItsOwn) {
    // A pickup (no body of its own) collected into the car becomes part of the car: the car's own volume stops
    // seeing it, as colliders of one body never meet.
    SceneObject* car = Make("car", {0, 0, 0});
    Body(car, true);
    Sphere(car, 2, true);
    ContactLog* carLog = Log(car);
    SceneObject* gem = Make("gem", {1, 0, 0});
    SphereCollider* gemCollider = Sphere(gem, 0.25f, true);
    Frames(1);
    ASSERT_EQ(carLog->events, Events{"enter:gem"});
    // The car stands at the origin, unrotated and unscaled, so the gem stays at (1, 0, 0), well
    // inside the volume. The exit that follows comes from the change of owner and not from any
    // movement.
    gem->transform.SetParent(&car->transform);
    Frames(1);
    EXPECT_EQ(carLog->events, (Events{"enter:gem", "exit:gem"}));
    EXPECT_EQ(gemCollider->attachedRigidbody(), car->GetComponent<RigidBody>());
}

TEST_F(TriggerTest, AColliderTurnsWithItsAncestorsWhateverItsOwnTurnAndScale) {
    // A long thin box on a child of a rig. The rig, far away, comes to the origin turned a quarter about Y: the
    // box lies where the child's matrix puts its X axis, as long as that axis is scaled, whatever the child's own
    // turn and scale and the rig's scale. Still probes wait past one end of that line (touching) and off its side
    // (clear).
    struct Case {
        const char* name;
        Vector3 rigScale;
        Vector3 scale;  // the child's own
        float yaw;      // the child's own turn about Y, degrees
    };
    const std::vector<Case> cases = {
        {"plain", {1, 1, 1}, {1, 1, 1}, 0},
        {"mirrored", {1, 1, 1}, {-1, 1, 1}, 0},
        {"stretched", {1, 1, 1}, {1.5f, 1, 1}, 0},
        {"turned on its own", {1, 1, 1}, {1, 1, 1}, 30},
        {"turned on its own and mirrored", {1, 1, 1}, {1, 1, -1}, -30},
        {"turned on its own under a mirroring rig", {-1, 1, 1}, {1, 1, 1}, 30},
        {"mirrored under a mirroring rig", {1, 1, -1}, {-1, 1, 1}, 60},
        {"turned on its own under a rig stretched along one axis", {1, 1, 3}, {1, 1, 1}, 90},
        {"under a rig scaled alike on every axis", {2, 2, 2}, {1, 1, 1}, 30},
    };
    const Quaternion quarter = EulerToQuaternion({0, 90, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* rig = Make("rig", {0, 0, 0});
        rig->transform.SetLocalScale(c.rigScale);
        SceneObject* arm = rig->CreateChild("arm");
        arm->transform.SetLocalScale(c.scale);
        arm->transform.SetLocalRotation(EulerToQuaternion({0, c.yaw, 0}));
        rig->transform.SetRotation(quarter);
        const Vector3 axis(arm->transform.localToWorldMatrix()[0]);  // length: the world scale along it
        const Vector3 along = glm::normalize(axis);
        const float reach = 2 * glm::length(axis) + 0.3f;  // probe radius 0.5: it overlaps the end by 0.2
        const Vector3 across = glm::normalize(glm::cross(along, Vector3(0, 1, 0)));
        rig->transform.SetPositionAndRotation({50, 0, 0}, Quaternion(1, 0, 0, 0));
        Box(arm, {4, 0.2f, 0.2f}, true);
        ContactLog* end = KinematicTrigger("end", along * reach);
        ContactLog* side = KinematicTrigger("side", across * 1.0f);
        Frames(10);
        ASSERT_TRUE(end->events.empty());

        rig->transform.SetPositionAndRotation({0, 0, 0}, quarter);
        Frames(1);
        EXPECT_EQ(end->events, Events{"enter:arm"});
        EXPECT_EQ(side->events, Events{});
        for (SceneObject* o : {&end->gameObject(), &side->gameObject(), rig}) world.Destroy(o);
        Frames(1);
    }
}

TEST_F(TriggerTest, NothingMovesOrIsReportedAtTimeScaleZero) {
    ContactLog* a = KinematicTrigger("a", {0, 0, 0});
    ContactLog* b = KinematicTrigger("b", {3, 0, 0});
    SceneObject* debris = Make("debris", {10, 5, 0});
    RigidBody* falling = Body(debris, false);
    Box(debris, {1, 1, 1}, false);
    // One normal step runs first, so the debris is already falling when time stops and its fixed
    // position shows that the fall is held too.
    Frames(1);
    const Vector3 debrisAt = debris->transform.position();

    world.time.timeScale = 0;
    // Both requests are made during the pause and must be kept, not dropped, until a step runs
    // again.
    b->gameObject().GetComponent<RigidBody>()->MovePosition({0.5f, 0, 0});
    falling->AddForce({0, 0, 1000}, ForceMode::Impulse);
    Frames(10);
    EXPECT_EQ(b->gameObject().transform.position(), Vector3(3, 0, 0));
    EXPECT_EQ(debris->transform.position(), debrisAt);
    EXPECT_TRUE(a->events.empty());

    world.time.timeScale = 1;
    Frames(1);
    // The move to 0.5 asked for during the pause is carried out now and brings the spheres into
    // contact.
    EXPECT_EQ(a->events, Events{"enter:b"});
    EXPECT_GT(debris->transform.position().z, debrisAt.z) << "the push waited for the next step";
}

TEST_F(TriggerTest, DestroyedColliderEndsWithoutNamingIt) {
    ContactLog* a = KinematicTrigger("a", {0, 0, 0});
    ContactLog* b = KinematicTrigger("b", {0.5f, 0, 0});
    Frames(1);
    world.Destroy(&b->gameObject());
    // Several frames pass so that a late exit would show up as well. Unlike a disabled collider, a
    // destroyed one ends its contact silently for the other side.
    Frames(3);
    EXPECT_EQ(a->events, Events{"enter:b"}) << "an exit would have to name a collider that is gone";
    EXPECT_EQ(world.physics().colliderCount(), 1);
    // The contact must also leave the simulation's own count, even though no listener was told of
    // its end.
    EXPECT_EQ(world.physics().contactCount(), 0);
}

}  // namespace
