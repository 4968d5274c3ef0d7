// Two minutes of straight driving on each level meet city all the way: blocks carry themselves ahead of the car
// through their edge triggers, and a block that moves lays its broken scenery out anew; the lake is a block of its
// own, carried with the others, and no block ever lies over it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "session/CityC.h"
#include "session/EnemysC.h"
#include "session/DestractableEnv.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "support/GameWorldFixture.h"
#include "support/StoredRecord.h"

using namespace engine;

namespace {

struct Drive {
    int level;             // saved level number
    Vector2 joystick;      // the straight line, along one of the level's roads
    const char* name;
};

class EndlessCity : public GameWorldFixture, public ::testing::WithParamInterface<Drive> {
protected:
    void SetUp() override {
        StoreRecord(dir.path(), R"({"Game":{"Level":{"Value":)" + std::to_string(GetParam().level) + "}}}");
        GameWorldFixture::SetUp();
    }
    LevelC* Level() const { return world->FindObjectOfType<LevelC>(); }
    // Intact scenery (unbroken props) within `radius` of `at` on the ground plane.
    int SceneryNear(Vector3 at, float radius) const {
        std::vector<DestractableEnv*> props;
        world->FindObjectsOfType(props);
        int n = 0;
        for (const DestractableEnv* p : props) {
            Vector3 d = p->transform().position() - at;
            d.y = 0;
            if (glm::length(d) <= radius) ++n;
        }
        return n;
    }
};

TEST_P(EndlessCity, StraightDrivingMeetsSceneryAllTheWay) {
    const Drive& drive = GetParam();
    ASSERT_TRUE(StepUntil([&] { return Level() && driver->TapButton("StartButton"); }));
    Frames(60);  // the start screen fades away from over the joystick
    // The horde is not what this is about: without it the car drives undisturbed.
    Level()->enemysC->gameObject().SetActive(false);
    PlayerCharacter* car = Level()->playerC->charecterC.Get();
    ASSERT_NE(car, nullptr);
    const Vector3 start = car->transform().position();

    // The city's blocks, the lake's among them: a cell each, wherever the carries have taken them.
    CityC* city = world->FindObjectOfType<CityC>();
    ASSERT_NE(city, nullptr);
    Transform* lake = city->transform().Find("LakeBlock");
    ASSERT_NE(lake, nullptr) << drive.name << ": the lake is one of the city's blocks";
    const auto blockOverLake = [&]() -> std::string {
        const Vector3 at = lake->position();
        for (int k = 0; k < city->transform().childCount(); ++k) {
            const Transform* block = city->transform().GetChild(k);
            if (block == lake) continue;
            const Vector3 d = block->position() - at;
            if (std::fabs(d.x) < city->steps.x - 1 && std::fabs(d.z) < city->steps.z - 1) return block->gameObject().name;
        }
        return "";
    };

    int fewest = 1 << 30;
    int worstSecond = -1;
    for (int second = 0; second < 120; ++second) {
        for (int f = 0; f < 60; ++f) {
            car->helth = car->maxHelth;  // scenery knocks; the drive must last
            ASSERT_TRUE(driver->HoldJoystick(drive.joystick)) << drive.name;
            world->Step();
        }
        EXPECT_EQ(blockOverLake(), "") << drive.name << ": a block over the lake at second " << second;
        const int near = SceneryNear(car->transform().position(), 40);
        if (near < fewest) {
            fewest = near;
            worstSecond = second;
        }
    }
    driver->ReleaseJoystick();
    const float travelled = glm::length(car->transform().position() - start);
    EXPECT_GT(travelled, 3 * 224.0f) << drive.name << ": the car crossed the whole city several times";
    EXPECT_GE(fewest, 8) << drive.name << ": scenery thinned out at second " << worstSecond;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, EndlessCity,
                         ::testing::Values(Drive{1, Vector2(0, 1), "level 1, north"},
                                           Drive{2, Vector2(0, 1), "level 2, north"},
                                           Drive{3, Vector2(1, 0), "level 3, east"}),
                         [](const auto& drive) { return "Level" + std::to_string(drive.param.level); });

}  // namespace
