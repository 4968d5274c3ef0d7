// A session recorded as the executable records it, played back into a fresh world: a run paused by key and by a
// lost focus, a level-up choice taken by keys and a window resized along the way all come back the same, state
// hash for state hash, to the last frame.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "autoplay/Autoplay.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/StateHash.h"
#include "report/GameReport.h"
#include "session/PauseUI.h"
#include "support/TempDir.h"
#include "weapons/LevelUpUI.h"

namespace {

std::unique_ptr<engine::World> OpenWorld(const std::string& saveDir) {
    GameReport::Instance().Reset();
    auto world = std::make_unique<engine::World>(engine::WorldOptions{.assetsDir = HORDEDRIVE_ASSETS, .saveDir = saveDir});
    std::string error;
    EXPECT_TRUE(world->scenes.LoadBuildList(HORDEDRIVE_ASSETS, error)) << error;
    return world;
}

TEST(ReplayScenarioTest, ARunWithPausesALevelUpByKeysAndAResizePlaysBackTheSame) {
    TempDir dir;
    const std::string file = dir / "session.hdreplay";
    uint64_t recordedEnd = 0;
    int lastFrame = 0;
    bool tookLevelUpByKey = false;
    {
        auto world = OpenWorld(dir / "recorded");
        ReplayHeader header;
        header.build = "test";
        header.prefs = R"({"strings": {}, "ints": {}})";
        ReplayRecorder recorder(*world);
        std::string error;
        ASSERT_TRUE(recorder.Start(file, header, error)) << error;
        std::string loadError;
        ASSERT_NE(world->scenes.LoadScene(0, loadError), nullptr) << loadError;
        engine::InputDriver driver(*world);
        Autoplay autoplay(*world, AutoplayProfile::Classic, 1);
        auto* pause = world->FindObjectOfType<PauseUI>(true);
        auto* levelUp = world->FindObjectOfType<LevelUpUI>(true);
        ASSERT_TRUE(pause && levelUp);
        auto step = [&](int n, bool drive) {
            for (int i = 0; i < n; ++i) {
                if (drive) autoplay.BeforeFrame();
                world->Step();
            }
        };
        // The driver starts the run and plays; Escape pauses for two seconds and resumes.
        for (int i = 0; i < 900 && !pause->RunUnderWay(); ++i) step(1, true);
        ASSERT_TRUE(pause->RunUnderWay());
        step(300, true);
        driver.TapKey(engine::Key::Escape);
        step(3, false);
        EXPECT_TRUE(pause->IsPaused());
        step(120, false);
        driver.TapKey(engine::Key::Escape);
        step(3, false);
        EXPECT_FALSE(pause->IsPaused());
        // The window turns to landscape and the window loses the focus for a second (a pause of its own).
        world->screen.width = 900;
        world->screen.height = 600;
        step(120, true);
        world->input().QueueFocus(false);
        step(60, false);
        world->input().QueueFocus(true);
        step(3, false);
        if (pause->IsPaused()) {
            driver.TapKey(engine::Key::Escape);
            step(3, false);
        }
        // The driver plays on until a level-up offer is up; the keys take it: right, then Return.
        for (int i = 0; i < 60 * 120 && !levelUp->IsOpen(); ++i) step(1, true);
        if (levelUp->IsOpen()) {
            step(30, false);
            driver.TapKey(engine::Key::RightArrow);
            step(3, false);
            driver.TapKey(engine::Key::Return);
            step(30, false);
            tookLevelUpByKey = !levelUp->IsOpen();
        }
        step(600, true);
        lastFrame = world->time.frameCount;
        // The state as the last frame left it, hashed at the start of the frame after (as a replay would).
        StateHasher hasher;
        recordedEnd = hasher.Hash(*world);
        ASSERT_TRUE(recorder.Finish());
    }
    EXPECT_TRUE(tookLevelUpByKey) << "no level-up offer came in two minutes, or the keys did not take it";

    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    Replay replay;
    const ReplayReadResult read = ReadReplay(bytes.str(), file, replay);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(replay.finished);
    EXPECT_EQ(replay.lastFrame, lastFrame);
    ASSERT_EQ(replay.screens.size(), 2u) << "the start's screen and the resize";
    EXPECT_EQ(replay.screens[1].screen.width, 900);
    EXPECT_GE(replay.hashes.size(), static_cast<size_t>(lastFrame / kHashEveryFrames));

    auto world = OpenWorld(dir / "played");
    ReplayPlayer player(*world, replay);
    player.Start();
    std::string loadError;
    ASSERT_NE(world->scenes.LoadScene(0, loadError), nullptr) << loadError;
    while (!player.done()) world->Step();
    EXPECT_EQ(player.divergedAt(), 0) << player.divergence();
    std::string why;
    EXPECT_TRUE(player.SameRunsAsRecorded(why)) << why;
    EXPECT_EQ(world->time.frameCount, lastFrame);
    EXPECT_EQ(world->screen.width, 900);
    StateHasher hasher;
    EXPECT_EQ(hasher.Hash(*world), recordedEnd) << "the last frame's state differs";
    player.Stop();
    engine::Time::SetTimeScale(1);
}

}  // namespace
