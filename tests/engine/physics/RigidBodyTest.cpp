// Rigid bodies: explosion force, gravity and resting on the ground, kinematic switching, detaching, bad data.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Checks how rigid bodies answer to forces, gravity, kinematic switching, detaching and changes of
// scale. Forces and kinematic moves are only requests until the next physics step, so the tests
// make the request, run frames of 1/60 s and then read the velocity or position. Floating gives a
// body without gravity, whose velocity shows a push alone, and Ground gives a static floor to land
// on. Contact logs record solid contacts as "hit" and trigger contacts as "enter" and "exit".
class RigidBodyTest : public PhysicsTest {
protected:
    // A free-floating 1 kg sphere (no gravity) so a push shows as its velocity.
    RigidBody* Floating(const std::string& name, Vector3 position) {
        SceneObject* o = Make(name, position, "Debris");
        RigidBody* body = Body(o, false);
        body->SetUseGravity(false);
        Sphere(o, 0.25f, false);
        return body;
    }
    SceneObject* Ground() {
        SceneObject* ground = Make("ground", {0, -1, 0}, "Ground");
        Box(ground, {40, 2, 40}, false);  // a thick box: top face at y = 0
        return ground;
    }
};

TEST_F(RigidBodyTest, ExplosionForceFallsOffLinearlyAndPushesAwayFromTheCentre) {
    struct Case {
        const char* name;
        Vector3 position;
        float upwardsModifier;
        float radius;
        ForceMode mode;
        Vector3 velocity;  // after one step of 1/60 s, 1 kg
    };
    const float dt = 1.0f / 60.0f;
    // Strength falls as 1 - distance / radius: 100 * (1 - 4 / 8) = 50 and 100 * (1 - 2 / 8) = 75.
    // A radius of 0 means no falloff. The upwards modifier moves the centre down to (0, -4, 0) for
    // the direction only, which gives the diagonal. The falloff still uses the real distance of 4,
    // since the lowered centre is about 5.66 away and would leave only about 29.
    const Case cases[] = {
        {"impulse, half way", {4, 0, 0}, 0, 8, ForceMode::Impulse, {50, 0, 0}},
        {"impulse, a quarter in", {0, 0, -2}, 0, 8, ForceMode::Impulse, {0, 0, -75}},
        {"impulse, at the edge", {8, 0, 0}, 0, 8, ForceMode::Impulse, {0, 0, 0}},
        {"impulse, beyond", {0, 9, 0}, 0, 8, ForceMode::Impulse, {0, 0, 0}},
        {"impulse, at the centre goes up", {0, 0, 0}, 0, 8, ForceMode::Impulse, {0, 100, 0}},
        {"no radius reaches everywhere", {100, 0, 0}, 0, 0, ForceMode::Impulse, {100, 0, 0}},
        {"upwards modifier lowers the centre", {4, 0, 0}, 4, 8, ForceMode::Impulse,
         Vector3(50 / std::sqrt(2.0f), 50 / std::sqrt(2.0f), 0)},
        {"force acts over the step", {4, 0, 0}, 0, 8, ForceMode::Force, {50 * dt, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody* body = Floating(c.name, c.position);
        body->AddExplosionForce(100, {0, 0, 0}, c.radius, c.upwardsModifier, c.mode);
        // The comparison is exact because the push is only stored until a step runs.
        EXPECT_EQ(body->velocity(), Vector3(0)) << "applied at the next step";
        Frames(1);
        const Vector3 v = body->velocity();
        EXPECT_NEAR(glm::length(v - c.velocity), 0, 1e-3f) << v.x << " " << v.y << " " << v.z;
        // The body has to be gone before the next case, as several cases use the same position and
        // two bodies there would push each other apart. The extra frame lets the destruction take
        // effect.
        world.Destroy(&body->gameObject());
        Frames(1);
    }
}

TEST_F(RigidBodyTest, KinematicBodiesIgnoreForces) {
    SceneObject* o = Make("scenery", {1, 0, 0});
    RigidBody* body = Body(o, true);
    Box(o, {1, 1, 1}, true);
    // At distance 1 of a radius of 25 the falloff leaves 96 percent of the force, so the body
    // stays put because it is kinematic and not because it is out of reach.
    body->AddExplosionForce(250, {0, 0, 0}, 25);
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Frames(5);
    EXPECT_EQ(o->transform.position(), Vector3(1, 0, 0));
}

TEST_F(RigidBodyTest, DebrisFallsOntoTheGroundAndComesToRest) {
    SceneObject* ground = Ground();
    ContactLog* groundLog = Log(ground);
    SceneObject* debris = Make("debris", {0, 3, 0}, "Debris");
    RigidBody* body = Body(debris, false);
    Box(debris, {0.5f, 0.5f, 0.5f}, false);
    // Tilted on all three axes, the box first lands on a corner and has to topple before it can
    // rest.
    debris->transform.SetEulerAngles({20, 30, 10});
    ContactLog* debrisLog = Log(debris);

    Frames(30);
    EXPECT_LT(debris->transform.position().y, 3) << "gravity pulls";
    Frames(270);  // 5 s in all
    const Vector3 p = debris->transform.position();
    // The centre of a 0.5 box is 0.25 above the ground when it lies on a face and about 0.35 when
    // it balances on an edge, so both limits leave some slack.
    EXPECT_GT(p.y, 0.2f) << "on the ground, not through it";
    EXPECT_LT(p.y, 0.45f) << "lying on a face or an edge of a 0.5 box";
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_EQ(groundLog->events, Events{"hit:debris"}) << "one collision, however long it rests";
    EXPECT_EQ(debrisLog->events, Events{"hit:ground"});
}

TEST_F(RigidBodyTest, GravityPullsOnlyBodiesThatUseIt) {
    RigidBody* floating = Floating("floating", {0, 10, 0});
    SceneObject* o = Make("falling", {5, 10, 0});
    RigidBody* falling = Body(o, false);
    Sphere(o, 0.25f, false);
    Physics::SetGravity({0, -20, 0});
    // Sixty frames make one second, so a gravity of -20 gives a speed of -20. There is no ground
    // here to stop the fall.
    Frames(60);
    EXPECT_EQ(floating->position(), Vector3(0, 10, 0));
    EXPECT_NEAR(falling->velocity().y, -20, 0.1f);
}

TEST_F(RigidBodyTest, SwitchingKinematicAtRunTimeStopsAndFreesTheBody) {
    SceneObject* o = Make("part", {0, 10, 0}, "Debris");
    RigidBody* body = Body(o, false);
    Box(o, {1, 1, 1}, false);
    Frames(10);
    const float fallen = o->transform.position().y;
    EXPECT_LT(fallen, 10);

    body->SetIsKinematic(true);
    Frames(10);
    // An exact match shows that the speed gained while falling does not carry on once the body is
    // kinematic.
    EXPECT_EQ(o->transform.position().y, fallen) << "a kinematic body only moves when moved";
    // Like MovePosition, this is carried out by the next step, hence the frame before the check.
    body->MoveRotation(EulerToQuaternion({0, 90, 0}));
    Frames(1);
    EXPECT_LT(Angle(o->transform.rotation(), EulerToQuaternion({0, 90, 0})), 0.01f);

    // Gravity takes hold again without the body being rebuilt or pushed.
    body->SetIsKinematic(false);
    Frames(10);
    EXPECT_LT(o->transform.position().y, fallen);
}

TEST_F(RigidBodyTest, ADetachedPartKeepsFlyingInWorldSpace) {
    // The car's loose parts at its destruction: detach, make physical, blow away.
    SceneObject* car = Make("car", {0, 1, 0}, "Player");
    Body(car, true);
    Box(car, {2, 1, 4}, true);
    SceneObject* part = car->CreateChild("wheel");
    part->transform.SetLocalPosition({1, 0, 1});
    // The part has its own body from the start, kinematic so that it stays with the car until it
    // is let loose.
    RigidBody* partBody = Body(part, true);
    Box(part, {0.5f, 0.5f, 0.5f}, false);
    Frames(2);

    part->transform.SetParent(nullptr);
    // This must come before the explosion, because a kinematic body ignores forces.
    partBody->SetIsKinematic(false);
    // The part is at (1, 1, 1) and the blast at (0, 1, 0), so the push goes equally along +X and
    // +Z.
    partBody->AddExplosionForce(100, car->transform.position(), 8, 0, ForceMode::Impulse);
    Frames(1);
    const Vector3 after = part->transform.position();
    const Vector3 v = partBody->velocity();
    EXPECT_GT(v.x, 1);
    EXPECT_GT(v.z, 1);
    // One step moves the part by velocity / 60 from its world x of 1. Had the local position been
    // taken for the world one, y and not x would show it, as the car stands at x = 0.
    EXPECT_NEAR(after.x, 1 + v.x / 60, 0.05f) << "continues from where it was attached";

    car->transform.SetPosition({50, 1, 50});  // the car moves on; the part does not follow
    Frames(1);
    EXPECT_NEAR(part->transform.position().x, after.x + v.x / 60, 0.05f);
}

TEST_F(RigidBodyTest, NonPositiveMassIsRefusedWithAWarning) {
    // The capture has to exist before the masses are set in order to count their warnings.
    LogCapture log;
    SceneObject* o = Make("o", {0, 0, 0});
    RigidBody* body = Body(o, false);
    body->SetMass(2);
    body->SetMass(0);
    body->SetMass(-1);
    // The refused values leave the last good mass in place, and 0 and -1 cost one warning apiece.
    EXPECT_EQ(body->mass(), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(RigidBodyTest, AGrowingVolumeEntersWhatItReaches) {
    // A fire cloud grows by its scale; the enemy standing 2 units away is reached once it is big enough.
    ContactLog* enemy = KinematicTrigger("enemy", {2, 0, 0}, "Enemy");
    SceneObject* cloud = Make("cloud", {0, 0, 0}, "Projectile");
    Sphere(cloud, 0.5f, true);
    // The loop ends with the first event, so the log holds a single entry when the cloud is
    // shrunk. At scale 2 the reach is 1 + 0.5 = 1.5, still short of the enemy.
    for (int i = 1; i <= 4 && enemy->events.empty(); ++i) {
        cloud->transform.SetLocalScale(Vector3(static_cast<float>(i)));
        Frames(1);
        EXPECT_EQ(enemy->events.empty(), i < 3) << "scale " << i;  // radius 1.5 + 0.5 reaches 2 at scale 3
    }
    cloud->transform.SetLocalScale(Vector3(0));  // shrunk away to nothing: no fault, no contact
    Frames(1);
    EXPECT_EQ(enemy->events, (Events{"enter:cloud", "exit:cloud"}));
}

}  // namespace

namespace {

// Drops a dynamic body with only a trigger at 20 m/s from 5 m for half a second: nothing solid stops it at the
// ground. Its height then.
float DropTriggerBody(World& w, Scene* scene) {
    SceneObject* probe = MakeObject(w, scene, "probe", {0, 5, 0}, "Debris");
    RigidBody* body = probe->AddComponent<RigidBody>();
    auto* volume = probe->AddComponent<SphereCollider>();
    volume->SetRadius(0.25f);
    volume->SetIsTrigger(true);
    body->SetVelocity({0, -20, 0});
    for (int i = 0; i < 30; ++i) w.Step();
    return body->position().y;
}

}  // namespace

TEST_F(RigidBodyTest, ABodyTakesNothingFromTheBodiesThatEndedBeforeIt) {
    // Small solid pieces fly and end, then a trigger-only body falls through the ground at speed. The Bullet
    // bodies of ended bodies serve new ones: none of a piece's mass, drag, spin, gravity or sweep (which stops a
    // fast solid piece at the ground) may come along.
    Ground();
    for (int i = 0; i < 3; ++i) {
        SceneObject* piece = Make("piece", {static_cast<float>(i), 3, 0}, "Debris");
        RigidBody* body = Body(piece, false);
        body->SetMass(5);
        body->SetDrag(2);
        body->SetVelocity({0, -30, 4});
        body->SetAngularVelocity({3, 0, 1});
        body->SetUseGravity(i != 1);
        Sphere(piece, 0.25f, false);
        Frames(20);
        world.DestroyNow(*piece);
        Frames(1);
    }
    const float here = DropTriggerBody(world, scene);

    World fresh({.assetsDir = HORDEDRIVE_ASSETS});  // the same drop where no other body ever was
    Scene* freshScene = fresh.scenes.CreateScene("fresh");
    MakeObject(fresh, freshScene, "ground", {0, -1, 0}, "Ground")->AddComponent<BoxCollider>()->SetSize({40, 2, 40});
    const float there = DropTriggerBody(fresh, freshScene);

    EXPECT_LT(there, -2.0f) << "a trigger falls through the ground";
    EXPECT_NEAR(here, there, 1e-4f);
}
