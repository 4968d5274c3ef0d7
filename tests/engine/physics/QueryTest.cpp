// Line, ray and sphere tests, and a collider's closest point.

#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Checks line, ray and sphere queries and closest points against colliders placed so that the
// expected answers can be worked out by hand. None of the tests runs a frame first, so the queries
// themselves have to take in objects made or moved since the last step. The fixture's helpers
// build the scene, with the last argument of Box and Sphere making the collider a trigger, and
// Mask narrows a query to named layers. Expected distances run to a collider's surface, not to its
// centre.
class QueryTest : public PhysicsTest {
protected:
    LayerMask Mask(std::initializer_list<const char*> names) {
        LayerMask m;
        // A layer's index is its bit position, so several names combine into one mask with OR.
        for (const char* n : names) m.value |= 1u << world.layers.NameToLayer(n);
        return m;
    }
};

TEST_F(QueryTest, LinecastHitsOnlyMaskedLayers) {
    // A wheel's ground test: scenery stands in the way, the road lies behind it.
    SceneObject* scenery = Make("scenery", {0, 0, 2}, "Environment");
    Box(scenery, {1, 1, 1}, false);
    SceneObject* road = Make("road", {0, 0, 5}, "Road");
    Box(road, {1, 1, 1}, false);

    RaycastHit hit;
    // The road's near face is at 5 - 0.5 = 4.5, and its normal points back at the start of the
    // line. The scenery's face at 1.5 is nearer but is masked out.
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, hit, Mask({"Road"})));
    EXPECT_EQ(hit.collider, road->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // The road was given no body, so the hit has a collider but no rigid body.
    EXPECT_EQ(hit.rigidbody(), nullptr);

    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, hit));
    EXPECT_EQ(hit.collider, scenery->GetComponent<Collider>()) << "everything: the nearest";
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}, hit, Mask({"Road"}))) << "the line ends before the road";
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, Mask({"Ground"})));
}

TEST_F(QueryTest, RaycastReportsTheNearestHitOfDynamicAndKinematicBodies) {
    SceneObject* crate = Make("crate", {0, 3, 0}, "Box");
    RigidBody* body = Body(crate, false);
    body->SetUseGravity(false);
    SceneObject* lid = crate->CreateChild("lid");
    lid->transform.SetLocalPosition({0, 1, 0});
    Box(lid, {2, 0.5f, 2}, false);
    Box(crate, {2, 1, 2}, false);

    RaycastHit hit;
    ASSERT_TRUE(world.physics().Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, lid->GetComponent<Collider>()) << "the compound's child is named";
    // The lid's centre is at 3 + 1 = 4 and half its height is 0.25, which puts its top at 4.25,
    // above the crate's own top at 3.5.
    EXPECT_NEAR(hit.point.y, 4.25f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), body);
    // The lid is 10 - 4.25 = 5.75 away, just out of reach of a ray of length 5.
    EXPECT_FALSE(world.physics().Raycast({0, 10, 0}, {0, -1, 0}, hit, 5)) << "beyond the distance";
    EXPECT_FALSE(world.physics().Raycast({0, 10, 0}, {0, 0, 0}, hit)) << "no direction";
}

TEST_F(QueryTest, TriggersCanBeLeftOutOfTests) {
    SceneObject* volume = Make("volume", {0, 0, 2});
    Box(volume, {1, 1, 1}, true);
    SceneObject* wall = Make("wall", {0, 0, 6});
    Box(wall, {1, 1, 1}, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "volume");
    // With triggers ignored the ray passes through the volume and goes on to the wall behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Everything(), QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "wall");
}

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersOnTheMask) {
    SceneObject* near = Make("near", {1.4f, 0, 0}, "Enemy");
    Sphere(near, 0.5f, true);
    SceneObject* corner = Make("corner", {1.45f, 1.45f, 0}, "Enemy");  // bounds overlap, shape does not
    Box(corner, {1, 1, 1}, false);
    SceneObject* other = Make("other", {0, 1, 0}, "Pickup");
    Sphere(other, 0.5f, false);

    std::vector<Collider*> found;
    // The near sphere's surface is 1.4 - 0.5 = 0.9 away. The box's closest corner is at (0.95,
    // 0.95), about 1.34 away, so it is missed although 0.95 lies within the bounds of the query
    // sphere.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found, Mask({"Enemy"})), 1);
    EXPECT_EQ(found, std::vector<Collider*>{near->GetComponent<Collider>()});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found), 2);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found, LayerMask::Everything(), QueryTriggers::Ignore), 1);
    // The same vector is passed to each call without being cleared. The trigger found earlier is
    // no longer at the front, so a query replaces old results and does not append to them.
    EXPECT_EQ(found[0], other->GetComponent<Collider>());
}

TEST_F(QueryTest, CollidersEnabledSinceTheLastStepAreSeen) {
    SceneObject* wall = Make("wall", {0, 0, 3});
    Box(wall, {1, 1, 1}, false);
    // The wall was made just now and no step has run, yet the ray must find it.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, AMovedTriggerIsFoundWhereTheLastStepPutIt) {
    // A trigger's pose reaches Bullet only when something reads it; a query between frames is one of those, both
    // right after the frame that moved it and after a still frame in which it went to sleep. A query of other
    // layers (the wheels' road test) leaves the pose kept back, and the next query of its layer still finds it.
    struct Case {
        const char* name;
        bool onKinematicBody;  // moved with MovePosition, as an enemy; otherwise a static trigger placed by code
        int stillFrames;       // frames after the one that moved it
        bool otherLayerFirst;  // a query of the road comes first
    };
    for (const Case c : {Case{"body, queried at once", true, 0, false}, Case{"body, after a still frame", true, 1, false},
                         Case{"static, queried at once", false, 0, false},
                         Case{"static, after a still frame", false, 1, false},
                         Case{"body, after a query of the road", true, 0, true},
                         Case{"static, after a query of the road", false, 0, true}}) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Make(c.name, {0, 0, 0}, "Enemy");
        RigidBody* body = c.onKinematicBody ? Body(o, true) : nullptr;
        Sphere(o, 0.5f, true);
        Frames(1);
        const Vector3 there(10, 0, 0);
        if (body) body->MovePosition(there);
        else o->transform.SetPosition(there);
        Frames(1 + c.stillFrames);

        RaycastHit hit;
        if (c.otherLayerFirst) {
            EXPECT_FALSE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10, Mask({"Road"})));
            std::vector<Collider*> none;
            EXPECT_EQ(world.physics().OverlapSphere(there, 0.1f, none, Mask({"Road"})), 0);
        }
        ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10, Mask({"Enemy"})));
        EXPECT_EQ(&hit.collider->gameObject(), o);
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
        EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, Mask({"Enemy"}))) << "nothing left behind";
        std::vector<Collider*> found;
        EXPECT_EQ(world.physics().OverlapSphere(there, 0.1f, found, Mask({"Enemy"})), 1);
        EXPECT_EQ(world.physics().OverlapSphere({0, 0, 0}, 0.1f, found, Mask({"Enemy"})), 0);
        world.DestroyNow(*o);
    }
}

TEST_F(QueryTest, ClosestPointFollowsShapeCentreAndScale) {
    SceneObject* o = Make("o", {10, 0, 0});
    o->transform.SetLocalScale({2, 2, 2});
    o->transform.SetEulerAngles({0, 90, 0});  // local +Z now points along world +X
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 2});                    // world: 4 along X, 2 along Y and Z
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->SetCenter({0, 1, 0});               // world centre (10, 2, 0), radius 1
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);                  // world radius 0.5, straight part from y -1.5 to 1.5
    capsule->SetHeight(2);

    struct Case {
        const char* name;
        const Collider* collider;
        Vector3 query;
        Vector3 expected;
    };
    // A query outside a shape gives the nearest surface point, while one inside comes back
    // unchanged. For the capsule's lower end, 2 * 2 = 4 units of height put the tip 2 below the
    // centre.
    const Case cases[] = {
        {"box, beyond its long side", box, {20, 0, 0}, {12, 0, 0}},
        {"box, beyond a corner", box, {20, 5, 5}, {12, 1, 1}},
        {"box, inside", box, {11, 0.5f, 0}, {11, 0.5f, 0}},
        {"sphere, above", sphere, {10, 10, 0}, {10, 3, 0}},
        {"sphere, inside", sphere, {10, 2.5f, 0}, {10, 2.5f, 0}},
        {"capsule, beside", capsule, {15, 1, 0}, {10.5f, 1, 0}},
        {"capsule, below its cap", capsule, {10, -10, 0}, {10, -2, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 p = c.collider->ClosestPoint(c.query);
        EXPECT_NEAR(glm::length(p - c.expected), 0, 1e-4f) << c.name << ": " << p.x << " " << p.y << " " << p.z;
    }
}

}  // namespace
