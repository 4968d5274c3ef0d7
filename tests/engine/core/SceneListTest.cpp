// The scene list: asynchronous additive loads and unloads over frames.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/runtime/World.h"
#include "support/Probe.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Steps a world frame by frame to see when asynchronous scene loads and unloads finish. The
// constructor writes a build list in which root is scene 0 and level is scene 1, then loads root
// at once; the tests ask for level later. Probes in both scenes write their lifecycle calls to one
// journal through a static pointer, which is set before the first scene is loaded.
class SceneListTest : public ::testing::Test {
protected:
    SceneListTest() {
        dir.Write("layers.json", R"({"layers": ["Default"]})");
        dir.Write("build.json", R"({"scenes": ["scenes/root.json", "scenes/level.json"]})");
        dir.Write("scenes/root.json", R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "label": "root"}]}]})");
        dir.Write("scenes/level.json", R"({"objects": [{"name": "Level", "components": [{"type": "Probe", "label": "level"}]}]})");
        Probe::journal = &journal;
        world = std::make_unique<World>(WorldOptions{.assetsDir = dir.path()});
        std::string error;
        EXPECT_TRUE(world->scenes.LoadBuildList(dir.path(), error)) << error;
        EXPECT_NE(world->scenes.LoadScene(0, error), nullptr) << error;
    }
    // The static pointer would outlive the journal. This body runs before the members are
    // destroyed, so the world is torn down with the pointer already null.
    ~SceneListTest() override { Probe::journal = nullptr; }
    TempDir dir;
    Journal journal;
    std::unique_ptr<World> world;
};

TEST_F(SceneListTest, LoadsCompleteInALaterFrameAndRunCreationHooks) {
    auto op = world->scenes.LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone()) << "never at once";
    world->Step();
    ASSERT_TRUE(op->isDone()) << "asked for between frames: done at the end of the next frame";
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(world->scenes.sceneCount(), 2);
    EXPECT_EQ(world->scenes.GetSceneAt(1)->buildIndex, 1);
    EXPECT_EQ(world->scenes.activeScene()->buildIndex, 0) << "additive loads leave the active scene";
    EXPECT_EQ(journal.Matching("level:").size(), 2u) << "Awake and OnEnable";
    // Start comes one step after Awake and OnEnable, because the scene arrived only at the end of
    // the previous frame.
    world->Step();
    EXPECT_EQ(journal.Matching("level:Start").size(), 1u);

    auto unload = world->scenes.UnloadSceneAsync(world->scenes.GetSceneAt(1));
    world->Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(world->scenes.sceneCount(), 1);
    EXPECT_EQ(journal.Matching("level:OnDestroy").size(), 1u);
}

TEST_F(SceneListTest, RoutinesWaitForOperations) {
    auto* host = world->FindObjectOfType<Probe>();
    ASSERT_NE(host, nullptr);
    // Stays -1 if the routine never resumes, which no frame number can match.
    int loadedAtFrame = -1;
    auto body = [](World* w, int* at) -> Routine {
        co_await WaitFor(w->scenes.LoadSceneAsync(1));
        *at = w->time.frameCount;
    };
    const int start = world->time.frameCount;
    host->StartRoutine(body(world.get(), &loadedAtFrame));
    // More steps than needed, so a late load shows up as a wrong frame number.
    for (int i = 0; i < 5; ++i) world->Step();
    // Asked for in frame `start`, loaded at the end of the next frame, seen by the routine in the one after.
    EXPECT_EQ(loadedAtFrame, start + 2);
}

TEST_F(SceneListTest, AFailedLoadReportsAndLoadsNothing) {
    // Replaced after the build list was read; the scene's text is read only when the load runs.
    dir.Write("scenes/level.json", "{ broken");
    LogCapture log;
    auto op = world->scenes.LoadSceneAsync(1);
    world->Step();
    // A failed load still counts as done, so a caller has to look at scene() or error() to tell
    // the difference.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->scene(), nullptr);
    EXPECT_NE(op->error().find("scenes/level.json"), std::string::npos);
    EXPECT_EQ(world->scenes.sceneCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
