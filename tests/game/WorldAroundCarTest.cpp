// The world around the car: ground pieces moved by their triggers, the city grid, breakable scenery, tyre trails
// and the close-up camera.

#include <gtest/gtest.h>

#include <map>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "session/CameraC.h"
#include "engine/core/Random.h"
#include "session/CityC.h"
#include "session/ChunkRenewal.h"
#include "session/DestractableEnv.h"
#include "session/MoveChunck.h"
#include "session/TrailC.h"
#include "support/GameRootFixture.h"

using namespace engine;

namespace {

// Layer numbers, not masks: each is used as a bit position when a mask is built, so 1u << kPlayer
// is 64 and 1u << kRoad is 8192. Assigning the bare number to a mask would select other layers.
constexpr int kPlayer = 6;
constexpr int kEnemy = 7;
constexpr int kRoad = 13;

class WorldAroundCarTest : public GameRootFixture {
protected:
    // A kinematic box on `layer`, far from everything, moved by hand.
    RigidBody* Mover(int layer) {
        // Starts away from the objects under test, so nothing is touched until Place is called.
        // Being kinematic, the body stays exactly where a test puts it and is not pushed or pulled
        // by the simulation.
        SceneObject* o = world.CreateObject("Mover");
        o->layer = layer;
        o->transform.SetPosition({0, 0, -50});
        auto* body = o->AddComponent<RigidBody>();
        body->SetIsKinematic(true);
        o->AddComponent<BoxCollider>();
        return body;
    }
    // Jumps the body to `p`, then runs frames so that the contact is found and handled before the
    // caller checks anything.
    void Place(RigidBody* body, Vector3 p) {
        body->transform().SetPosition(p);
        Frames(2);
    }
};

TEST_F(WorldAroundCarTest, CityGridCoversTheColumnAndRowRanges) {
    auto* block = world.templates.Add("test/block", std::make_unique<SceneObject>("Block"));
    SceneObject* cityObject = world.CreateObject("City");
    // The city stands off the origin so that local and world positions differ: the first block is
    // expected at local x = -19, which is 81 in the world.
    cityObject->transform.SetPosition({100, 0, 0});
    auto* city = cityObject->AddComponent<CityC>();
    city->prefs = {block};
    // The middle step is a decoy. Every expected height is just offset.y = 2, so a 99 leaking into
    // the layout would show.
    city->steps = {10, 99, 20};
    // Both ranges include the start and exclude the end: columns -2 to 2 and rows 0 to 1 make 5 *
    // 2 = 10 blocks.
    city->sizeX = {-2, 3};
    city->sizeZ = {0, 2};
    city->offset = {1, 2, 3};
    Frames(1);
    ASSERT_EQ(city->transform().childCount(), 10);
    std::vector<Vector3> expected;
    // The order matters because child k is compared with entry k: columns outside, rows inside.
    // Entry 0 is (-19, 2, 3), entry 1 is (-19, 2, 23) and entry 9 is (21, 2, 23).
    for (int i = -2; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) expected.push_back({10.0f * i + 1, 2, 20.0f * j + 3});
    }
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(city->transform().GetChild(k)->localPosition(), expected[static_cast<size_t>(k)]) << k;
    }
    Frames(2);
    EXPECT_EQ(city->transform().childCount(), 10) << "laid out once";
}

TEST_F(WorldAroundCarTest, AReservedCellGetsNoBlockAndEveryOtherCellKeepsItsPick) {
    auto* a = world.templates.Add("test/block_a", std::make_unique<SceneObject>("A"));
    auto* b = world.templates.Add("test/block_b", std::make_unique<SceneObject>("B"));
    // The same seed lays out two cities: one with nothing reserved, one with a cell inside the grid and one outside.
    const auto layOut = [&](std::vector<Vector2Int> reserved) {
        Random::InitState(7);
        auto* city = world.CreateObject("City")->AddComponent<CityC>();
        city->prefs = {a, b};
        city->steps = {10, 0, 10};
        city->sizeX = {-2, 3};
        city->sizeZ = {0, 2};
        city->reservedCells = std::move(reserved);
        Frames(1);
        std::map<std::pair<float, float>, std::string> cells;
        for (int k = 0; k < city->transform().childCount(); ++k) {
            const Transform& t = *city->transform().GetChild(k);
            cells[{t.localPosition().x, t.localPosition().z}] = t.gameObject().name;
        }
        return cells;
    };
    const auto full = layOut({});
    const auto holed = layOut({{0, 1}, {5, 5}});
    ASSERT_EQ(full.size(), 10u);
    ASSERT_EQ(holed.size(), 9u) << "only the cell inside the grid is left empty";
    EXPECT_EQ(holed.count({0.0f, 10.0f}), 0u) << "column 0, row 1 is empty";
    for (const auto& [cell, name] : holed) EXPECT_EQ(full.at(cell), name) << cell.first << ", " << cell.second;
}

TEST_F(WorldAroundCarTest, GroundPieceMovesOncePerCrossingOnMaskLayersOnly) {
    SceneObject* piece = world.CreateObject("Ground");
    SceneObject* edge = piece->CreateChild("Edge");
    // The trigger is a child of the piece it moves, so its world z goes from 10 to 90 after one
    // move of 80.
    edge->transform.SetLocalPosition({0, 0, 10});
    edge->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* mover = edge->AddComponent<MoveChunck>();
    mover->layerMask.value = 1u << kPlayer;
    mover->transformToMove = piece;
    mover->moveDiraction = {0, 0, 80};
    Frames(1);

    // The enemy goes first, while the piece is still at the origin. After a move by the car, an
    // unmoved piece could no longer be told apart so simply.
    RigidBody* enemy = Mover(kEnemy);
    Place(enemy, {0, 0, 10});
    EXPECT_EQ(piece->transform.position(), Vector3(0)) << "a layer outside the mask moves nothing";

    RigidBody* car = Mover(kPlayer);
    // Place runs more than one frame with the car at this spot, so ending at 80 rather than 160
    // also shows that one crossing gives one move.
    Place(car, {0, 0, 10});
    EXPECT_EQ(piece->transform.position(), Vector3(0, 0, 80));
    Place(car, {0, 0, 90});  // the edge moved with its piece: crossing it again moves the piece once more
    EXPECT_EQ(piece->transform.position(), Vector3(0, 0, 160));
}

TEST_F(WorldAroundCarTest, SceneryWithoutAColliderGetsABoxAndStaysIntactForOtherLayers) {
    SceneObject* prop = world.CreateObject("Cone");
    prop->transform.SetPosition({5, 0, 0});
    auto* env = prop->AddComponent<DestractableEnv>();
    // The mask is set before the first frame, and no collider is added here, so the one found
    // after that frame comes from the component.
    env->colisionMask.value = 1u << kPlayer;
    Frames(1);
    ASSERT_NE(prop->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(env->collider.Get(), prop->GetComponent<BoxCollider>());
    EXPECT_TRUE(env->collider->isTrigger());
    ASSERT_NE(env->rigidbody.Get(), nullptr);
    EXPECT_TRUE(env->rigidbody->isKinematic());

    // Put right on the prop, so only the layer can explain why it stays intact, which here means a
    // trigger collider and a kinematic body.
    Place(Mover(kEnemy), {5, 0, 0});
    EXPECT_TRUE(env->collider->isTrigger());
    EXPECT_TRUE(env->rigidbody->isKinematic());
}

TEST_F(WorldAroundCarTest, SceneryBreaksOnceThenShrinksAwayAndGoesInactive) {
    SceneObject* prop = world.CreateObject("Crate");
    prop->transform.SetPosition({5, 0, 0});
    auto* own = prop->AddComponent<BoxCollider>();
    auto* env = prop->AddComponent<DestractableEnv>();
    env->colisionMask.value = 1u << kPlayer;
    Frames(1);
    EXPECT_EQ(env->collider.Get(), own) << "its own collider is kept";

    // Breaking flips both signs of the intact state: the collider turns solid and the body is
    // handed to the simulation.
    Place(Mover(kPlayer), {5, 0, 0});
    EXPECT_FALSE(own->isTrigger());
    EXPECT_FALSE(env->rigidbody->isKinematic());
    Frames(90);
    // The scale is sampled midway. The wide bounds only ask that shrinking has begun and not
    // finished, without tying the test to an exact curve.
    const float half = prop->transform.localScale().x;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    Frames(100);
    EXPECT_FALSE(prop->activeSelf());
}

// A block carried ahead of the car lays its broken scenery out again; a block that only drifts (or a prop still
// shrinking away in a block that stays) is left as it is.
TEST_F(WorldAroundCarTest, CarriedBlockStandsItsBrokenSceneryAgain) {
    struct Case {
        const char* name;
        Vector3 move;      // what happens to the block after the crate broke
        int framesBefore;  // frames between the break and the move
        bool restored;
    };
    // Moves are judged against the jumpDistance of 100 set below: 224 in either direction is
    // beyond it, 5 and 0 are not. Waiting 30 frames leaves the crate partly shrunk, while 200 is
    // long enough for it to have gone inactive.
    const Case cases[] = {
        {"carried, crate still shrinking", {224, 0, 0}, 30, true},
        {"carried, crate gone", {0, 0, -224}, 200, true},
        {"drifted a little", {5, 0, 0}, 30, false},
        {"left where it was", {0, 0, 0}, 30, false},
    };
    for (const Case& c : cases) {
        SceneObject* block = world.CreateObject(c.name);
        block->transform.SetPosition({0, 0, 100});
        block->AddComponent<ChunkRenewal>()->jumpDistance = 100;
        SceneObject* prop = block->CreateChild("Crate");
        prop->transform.SetLocalPosition({5, 0, 0});
        auto* own = prop->AddComponent<BoxCollider>();
        auto* env = prop->AddComponent<DestractableEnv>();
        env->colisionMask.value = 1u << kPlayer;
        Frames(1);

        RigidBody* car = Mover(kPlayer);
        // The crate's world position is (5, 0, 100), its local offset added to the block's.
        Place(car, prop->transform.position());
        ASSERT_TRUE(env->IsBroken()) << c.name;
        // Taken far from every place the block can end up, so the car cannot touch the crate again
        // during the waits.
        car->transform().SetPosition({0, 0, -500});
        Frames(c.framesBefore);
        // The whole distance is covered in one step between frames, for example from z = 100 to z
        // = -124.
        block->transform.SetPosition(block->transform.position() + c.move);
        Frames(2);

        EXPECT_EQ(!env->IsBroken(), c.restored) << c.name;
        if (c.restored) {
            EXPECT_TRUE(prop->activeSelf()) << c.name;
            EXPECT_TRUE(own->isTrigger()) << c.name;
            EXPECT_TRUE(env->rigidbody->isKinematic()) << c.name;
            // Checked in local space because the block itself has moved. The broken crate was a
            // free body, so it may have left its place and must be put back.
            EXPECT_NEAR(glm::distance(prop->transform.localPosition(), Vector3(5, 0, 0)), 0, 1e-4f) << c.name;
            EXPECT_FLOAT_EQ(prop->transform.localScale().x, 1) << c.name;
            Frames(200);  // no shrink left over from before
            EXPECT_TRUE(prop->activeSelf()) << c.name;
            EXPECT_FLOAT_EQ(prop->transform.localScale().x, 1) << c.name;
            // It breaks again like new.
            Place(car, prop->transform.position());
            EXPECT_TRUE(env->IsBroken()) << c.name;
        }
        // All cases build at the same coordinates, so the block and the car must go before the
        // next one starts.
        world.Destroy(block);
        world.Destroy(&car->gameObject());
        Frames(1);
    }
}

TEST_F(WorldAroundCarTest, TrailRatesFollowTheGroundUnderTheWheel) {
    SceneObject* road = world.CreateObject("Road");
    road->layer = kRoad;
    // The road is 6 wide around x = 0, so the wheel is above it at x = 0 and well off it at x =
    // 20.
    road->transform.SetLocalScale({6, 0.1f, 40});
    road->AddComponent<BoxCollider>();

    SceneObject* wheel = world.CreateObject("Wheel");
    wheel->transform.SetPosition({0, 0.5f, 0});
    SceneObject* top = wheel->CreateChild("Top");
    SceneObject* bottom = wheel->CreateChild("Bottom");
    // The two points span y = 0.5 down to y = -0.5, so the line between them crosses the road at y
    // = 0.
    bottom->transform.SetLocalPosition({0, -1, 0});
    auto* roadTrail = wheel->CreateChild("RoadTrail")->AddComponent<ParticleSystem>();
    auto* dust = wheel->CreateChild("Dust")->AddComponent<ParticleSystem>();
    auto* trail = wheel->AddComponent<TrailC>();
    trail->LinePoint_0 = top;
    trail->LinePoint_1 = bottom;
    trail->layerMask.value = 1u << kRoad;
    trail->RoadTrail = roadTrail;
    trail->OffRoadTrail = dust;
    // The second number is the rate on the trail's own ground: the road trail gives 7 on the road
    // and 1 off it, the dust 4 off the road and 0 on it.
    trail->roadEmissionRate = {1, 7};
    trail->offRoadEmissionRate = {0, 4};
    Frames(2);

    trail->RayCast();
    EXPECT_EQ(roadTrail->emission.rateOverDistance, 7) << "on the road";
    EXPECT_EQ(dust->emission.rateOverDistance, 0) << "no off-road trail on the road when its road rate is 0";

    wheel->transform.SetPosition({20, 0.5f, 0});
    // Called directly with no frame in between, so the rates must come from the wheel's position
    // at this moment.
    trail->RayCast();
    EXPECT_EQ(roadTrail->emission.rateOverDistance, 1);
    EXPECT_EQ(dust->emission.rateOverDistance, 4);
}

TEST_F(WorldAroundCarTest, CloseViewIsOnUntilTheRunStarts) {
    SceneObject* close = world.CreateObject("CloseCamera");
    // Switched off first, so finding it active after one frame proves that the component turned it
    // on.
    close->SetActive(false);
    auto* cameras = world.CreateObject("Cameras")->AddComponent<CameraC>();
    cameras->closeCamera = close;
    Frames(1);
    EXPECT_TRUE(close->activeSelf());
    hub->StartSession();
    EXPECT_FALSE(close->activeSelf());
    // Switched on by hand, so a controller that still listened would hide it at the second start.
    close->SetActive(true);
    hub->StartSession();
    EXPECT_TRUE(close->activeSelf()) << "the controller stops listening after the first start";
}

}  // namespace
