// Layers: the collision matrix from physics.json and at run time, and the mask tests of the game's helpers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/LayerTest.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

class LayerTest : public PhysicsTest {};

// physics.json's pairRoom (16384) is the pair array's room from the first step on: a crowd of pairs under
// it keeps that room, and one over it still pairs every collider, the array growing past it.
TEST_F(LayerTest, ThePairArrayStartsWithTheDataRoomAndGrowsOnlyPastIt) {
    KinematicTrigger("first", {0, 0, 0});
    Frames(1);
    EXPECT_EQ(world.physics().pairRoom(), 16384);
    const auto crowd = [&](int count) {
        for (int i = 0; i < count; ++i) KinematicTrigger("c" + std::to_string(i), {0.001f * static_cast<float>(i), 0, 0});
        Frames(2);
    };
    crowd(99);  // 100 triggers in one place: 4,950 pairs (an array grown from empty would hold 8,192)
    EXPECT_EQ(world.physics().contactCount(), 100 * 99 / 2);
    EXPECT_EQ(world.physics().pairRoom(), 16384);
    crowd(101);  // 201: 20,100 pairs
    EXPECT_EQ(world.physics().contactCount(), 201 * 200 / 2);
    EXPECT_EQ(world.physics().pairRoom(), 32768);
}

TEST_F(LayerTest, EnemiesNeverPairWithEnemiesButMeetTheCar) {
    // The centres sit at 0, 0.3 and -0.3 with radius 0.5, so all three spheres overlap (the widest
    // gap is 0.6, under 1). Only the layer matrix can keep a pair from forming.
    ContactLog* first = KinematicTrigger("first", {0, 0, 0}, "Enemy");
    KinematicTrigger("second", {0.3f, 0, 0}, "Enemy");
    KinematicTrigger("car", {-0.3f, 0, 0}, "Player");
    Frames(2);
    EXPECT_EQ(first->events, Events{"enter:car"});
    EXPECT_EQ(world.physics().contactCount(), 2) << "enemy-car twice, no enemy-enemy pair";
}

TEST_F(LayerTest, IgnoringALayerPairAtRunTimeEndsItsContacts) {
    ContactLog* a = KinematicTrigger("a", {0, 0, 0}, "Player");
    KinematicTrigger("b", {0.5f, 0, 0}, "Box");
    Frames(1);
    const int player = world.layers.NameToLayer("Player");
    const int box = world.layers.NameToLayer("Box");
    // Neither sphere moves in this test, so the exit and the second enter can come only from the
    // matrix change. The layers go in as (box, player) and are read back as (player, box), because
    // an ignored pair must hold in both orders.
    Physics::IgnoreLayerCollision(box, player);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(player, box));
    Frames(1);
    EXPECT_EQ(a->events, (Events{"enter:b", "exit:b"}));
    Physics::IgnoreLayerCollision(player, box, false);
    Frames(1);
    EXPECT_EQ(a->events, (Events{"enter:b", "exit:b", "enter:b"}));
}

TEST_F(LayerTest, MatrixReadsNamedPairsAndRefusesUnknownNames) {
    LayerCollisionMatrix m;
    std::string error;
    EXPECT_TRUE(m.IgnorePairs(nlohmann::json::parse(R"([["Enemy", "Pickup"]])"), world.layers, error));
    const int enemy = world.layers.NameToLayer("Enemy");
    const int pickup = world.layers.NameToLayer("Pickup");
    EXPECT_TRUE(m.Ignored(pickup, enemy));
    EXPECT_FALSE(m.MaskOf(enemy).Includes(pickup));
    // A fresh matrix ignores nothing until told to, so enemies still meet enemies here, unlike in
    // the world's own matrix.
    EXPECT_TRUE(m.MaskOf(enemy).Includes(enemy));

    EXPECT_FALSE(m.IgnorePairs(nlohmann::json::parse(R"([["Enemy", "Dragons"]])"), world.layers, error));
    EXPECT_NE(error.find("Dragons"), std::string::npos) << error;
    // An entry with one name has no unknown layer to report, so the error must give its index
    // instead.
    EXPECT_FALSE(m.IgnorePairs(nlohmann::json::parse(R"([["Enemy"]])"), world.layers, error));
    EXPECT_NE(error.find("[0]"), std::string::npos) << error;
}

TEST_F(LayerTest, IncludesAndExcludesTestOneBit) {
    const LayerMask mask{(1u << 3) | (1u << 31)};
    struct Case {
        int layer;
        bool included;
    };
    for (const Case c : {Case{3, true}, Case{31, true}, Case{0, false}, Case{4, false}}) {
        EXPECT_EQ(Includes(mask, c.layer), c.included) << c.layer;
        EXPECT_EQ(Excludes(mask, c.layer), !c.included) << c.layer;
    }
    // Layers run from 0 to 31. Shifting a 32-bit value by 32 or -1 is undefined in C++, so an
    // out-of-range layer must count as excluded even from the full mask.
    EXPECT_FALSE(Includes(LayerMask::Everything(), 32)) << "no such layer";
    EXPECT_TRUE(Excludes(LayerMask::Everything(), -1));
}

}  // namespace
