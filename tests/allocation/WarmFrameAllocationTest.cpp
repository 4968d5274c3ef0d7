// A warm frame of the game allocates nothing: an autoplay run of level 1 is played past its start, then 600
// frames (ten seconds of play, with the horde, the weapons, the drops and the interface) are counted by the
// allocation hook, which must see exactly none.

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

TEST(WarmFrameAllocationTest, AnAutoplayRunAllocatesNothingOnceWarm) {
    TempDir dir;
    GameReport::Instance().Reset();
    engine::World world({.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir.path(), .seed = 1});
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

    allocation_hook::Start();
    for (int i = 0; i < kCountedFrames; ++i) frame();
    const long allocations = allocation_hook::Stop();
    EXPECT_EQ(allocations, 0) << "allocations in " << kCountedFrames << " warm frames"
                              << (allocation_hook::CountsMalloc() ? "" : " (operator new only)") << "; the first:\n"
                              << allocation_hook::Where();
    EXPECT_TRUE(GameReport::Instance().runs.empty()) << "the counted frames must be frames of play";
}

}  // namespace
