// A warm frame of the game allocates nothing, whatever the seed: an autoplay run of level 1 is played past its
// start, then 600 frames (ten seconds of play, with the horde, the weapons, the drops and the interface) are
// counted by the allocation hook, which must see exactly none. Each seed offers other weapons and drops, so the
// stores that grow in play are sized from the data up front, not from what one seed happens to use.

#include <gtest/gtest.h>

#include <memory>

#include "allocation/AllocationHook.h"
#include "autoplay/Autoplay.h"
#include "report/GameReport.h"
#include "engine/runtime/World.h"
#include "support/TempDir.h"

namespace {

constexpr int kWarmUpFrames = 60 * 60;  // a minute of play: the pools and lists have grown to their working size
constexpr int kCountedFrames = 600;

class WarmFrameAllocationTest : public testing::TestWithParam<uint64_t> {};

TEST_P(WarmFrameAllocationTest, AnAutoplayRunAllocatesNothingOnceWarm) {
    TempDir dir;
    GameReport::Instance().Reset();
    engine::World world({.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir.path(), .seed = GetParam()});
    std::string error;
    ASSERT_TRUE(world.scenes.LoadBuildList(HORDEDRIVE_ASSETS, error)) << error;
    ASSERT_NE(world.scenes.LoadScene(0, error), nullptr) << error;
    Autoplay autoplay(world);
    auto frame = [&] {
        autoplay.BeforeFrame();
        world.Step();
    };
    int frames = 0;
    while (GameReport::Instance().sessionsStarted == 0 && frames < 60 * 60) {
        frame();
        ++frames;
    }
    ASSERT_GT(GameReport::Instance().sessionsStarted, 0) << "the driver never started a run";
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    ASSERT_TRUE(GameReport::Instance().runs.empty()) << "the run ended during the warm-up";

    // Frames of play: a frame that opens, holds or closes a pause (the level-up choice, which lays out its offers'
    // texts, and whose tap makes the chosen weapon as the game makes weapons) is played outside the count.
    long allocations = 0;
    std::string first;
    for (int counted = 0, played = 0; counted < kCountedFrames && played < 4 * kCountedFrames; ++played) {
        const bool pausedBefore = world.time.timeScale == 0;
        allocation_hook::Start();
        frame();
        const long now = allocation_hook::Stop();
        if (pausedBefore || world.time.timeScale == 0) continue;
        if (now > 0 && first.empty()) first = allocation_hook::Where();
        allocations += now;
        ++counted;
    }
    EXPECT_EQ(allocations, 0) << "allocations in " << kCountedFrames << " warm frames"
                              << (allocation_hook::CountsMalloc() ? "" : " (operator new only)") << "; the first:\n"
                              << first;
    EXPECT_TRUE(GameReport::Instance().runs.empty()) << "the counted frames must be frames of play";
}

INSTANTIATE_TEST_SUITE_P(FiveSeeds, WarmFrameAllocationTest, testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
