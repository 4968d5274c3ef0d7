// Mapping the player's level number onto level scenes, and what the controller asks of its provider.

#include <gtest/gtest.h>

#include "app/LevelsController.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

// Stands in for the real level source: it reports a settable number of levels and records each
// requested scene number instead of loading anything.
class FakeProvider : public Component, public ILevelProvider {
public:
    int count = 5;
    std::vector<int> loads;
    int LevelsCount() const override { return count; }
    void LoadLevel(int number) override { loads.push_back(number); }
};

struct Fixture {
    // Count and offset are set before Attach, because the controller clamps its offset while
    // joining the world. The world takes over the object, and the two plain pointers stay usable
    // as long as it lives.
    explicit Fixture(int count, int offset) {
        world.scenes.CreateScene("test");
        auto owner = std::make_unique<SceneObject>("Levels");
        provider = owner->AddComponent<FakeProvider>();
        provider->count = count;
        controller = owner->AddComponent<LevelsController>();
        controller->levelOffset = offset;
        world.Attach(std::move(owner), nullptr);
    }
    World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    FakeProvider* provider;
    LevelsController* controller;
};

// One row: with `count` scenes and the given offset, player level `level` must lead to scene
// `scene`.
struct Mapping {
    int count, offset, level, scene;
};

class LevelMappingTest : public ::testing::TestWithParam<Mapping> {};

TEST_P(LevelMappingTest, MapsTheLevelNumber) {
    const Mapping& m = GetParam();
    Fixture f(m.count, m.offset);
    EXPECT_EQ(f.controller->AdjustLevelNumber(m.level), m.scene);
}

// Past the last scene the levels cycle through those after the offset. With 5 scenes and offset 2
// that is 3 to 5, so level 9 gives 2 + (9 - 2 - 1) % 3 + 1 = 3. A count of 0 leaves the number
// unchanged, and level 300 of 3 gives scene 3, not 0.
INSTANTIATE_TEST_SUITE_P(Table, LevelMappingTest,
                         ::testing::Values(Mapping{5, 0, 1, 1}, Mapping{5, 0, 5, 5}, Mapping{5, 0, 6, 1},
                                           Mapping{5, 0, 7, 2}, Mapping{5, 0, 11, 1}, Mapping{5, 2, 3, 3},
                                           Mapping{5, 2, 6, 3}, Mapping{5, 2, 7, 4}, Mapping{5, 2, 8, 5},
                                           Mapping{5, 2, 9, 3}, Mapping{0, 0, 4, 4}, Mapping{3, 0, 300, 3}));

// Offset 9 with three scenes becomes 2, which leaves one scene to cycle through.
TEST(LevelsControllerTest, TheOffsetIsClampedToTheLevelCount) {
    Fixture f(3, 9);
    EXPECT_EQ(f.controller->levelOffset, 2);
}

TEST(LevelsControllerTest, LoadRaisesLoadingStartThenAsksTheProvider) {
    Fixture f(5, 2);
    struct Counter {
        int n = 0;
        void On() { ++n; }
    } counter;
    f.controller->OnLevelLoadingStart.Add(&counter, &Counter::On);
    f.controller->LoadLevel(9);
    EXPECT_EQ(counter.n, 1);
    EXPECT_EQ(f.provider->loads, (std::vector<int>{3}));
}

TEST(LevelsControllerTest, ALevelBelowOneLoadsTheFirstLevelWithAWarning) {
    Fixture f(5, 0);
    // Capturing starts after the fixture is built, so the two warnings counted come from the two
    // loads.
    LogCapture log;
    f.controller->LoadLevel(0);
    f.controller->LoadLevel(-4);
    EXPECT_EQ(f.provider->loads, (std::vector<int>{1, 1}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(LevelsControllerTest, WithoutAProviderItWarnsAndLoadsNothing) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("test");
    // Must exist before the controller is added, since the warning is logged while it joins the
    // world.
    LogCapture log;
    auto* controller = world.CreateObject("Levels")->AddComponent<LevelsController>();
    EXPECT_TRUE(log.Contains("Провайдер не выбран! Так это не работает", LogLevel::Warning));
    EXPECT_EQ(controller->LevelsCount(), 0);
    controller->LoadLevel(1);  // only raises OnLevelLoadingStart
}

TEST(LevelsControllerTest, TheProvidersEventIsRelayed) {
    Fixture f(5, 0);
    struct Seen {
        std::vector<int> ids;
        void On(int id) { ids.push_back(id); }
    } seen;
    f.controller->OnLevelLoaded.Add(&seen, &Seen::On);
    f.provider->OnLevelLoaded.Raise(4);
    EXPECT_EQ(seen.ids, (std::vector<int>{4}));
}

}  // namespace
