// The root scene's choice of cover animation: whichever of the eight the data names covers the screen before the
// level loads and uncovers it afterwards, at start-up and on a level change, and the others stay out of sight.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Korvane/SceneFaders/SceneFaderContoller.h"
#include "app/GameC.h"
#include "report/GameReport.h"
#include "engine/runtime/World.h"
#include "support/TempDir.h"

using namespace engine;
using Korvane::SceneFaders::BaseSceneFaderAnimation;
using Korvane::SceneFaders::SceneFaderContoller;

namespace {

// Runs once per animation on its own copy of the data, with the animation's name written into the
// root scene before a world is built from it. Two lists record when a load starts and when it
// ends; read together with the canvas group's blocking of touches, they show the order of
// covering, loading and uncovering. The handlers must be attached before the first load begins, or
// that load would be missed.
struct Loads {
    std::vector<int> loading;
    std::vector<int> loaded;
    void Loading(int level) { loading.push_back(level); }
    void Loaded(int scene) { loaded.push_back(scene); }
};

// The shipped data with the fader's choice replaced.
std::string AssetsChoosing(const TempDir& dir, const std::string& child) {
    const std::filesystem::path to = std::filesystem::path(dir.path()) / "assets";
    std::filesystem::copy(HORDEDRIVE_ASSETS, to, std::filesystem::copy_options::recursive);
    const std::filesystem::path root = to / "scenes" / "root.json";
    std::stringstream text;
    text << std::ifstream(root).rdbuf();
    std::string s = text.str();
    // The match ends right after "Fader/", so what follows up to the closing quote is the child's
    // name. If that were Circle and the choice Wave, six characters would be replaced by four.
    const std::string shipped = R"("androidFader": { "ref": "Fader/)";
    const size_t at = s.find(shipped);
    // The empty result makes the caller's assertion fail, instead of testing the shipped choice
    // under another name.
    if (at == std::string::npos) return "";
    const size_t end = s.find('"', at + shipped.size());
    s.replace(at + shipped.size(), end - at - shipped.size(), child);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // world reads it.
    std::ofstream(root, std::ios::binary | std::ios::trunc) << s;
    return to.string();
}

class FaderChoiceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FaderChoiceTest, TheChosenCoverHidesEveryLevelChange) {
    // The report is one shared instance, so it is cleared of what an earlier animation's run left
    // in it.
    GameReport::Instance().Reset();
    TempDir dir;
    const std::string assets = AssetsChoosing(dir, GetParam());
    ASSERT_FALSE(assets.empty()) << "the root scene names no fader animation";
    World world({.assetsDir = assets, .saveDir = dir.path()});
    std::string error;
    ASSERT_TRUE(world.scenes.LoadBuildList(assets, error)) << error;
    ASSERT_NE(world.scenes.LoadScene(0, error), nullptr) << error;
    auto* controller = world.FindObjectOfType<SceneFaderContoller>(true);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->fader, nullptr);
    // Confirms that the edited reference was resolved to the wanted object; otherwise the
    // remaining checks could pass on another animation.
    EXPECT_EQ(controller->androidFader->gameObject().name, GetParam());

    Loads loads;
    // Just one step before subscribing: the load of level 1 is expected in the list further down,
    // so it must not have started yet.
    world.Step();
    GameC* game = GameC::Instance();
    ASSERT_NE(game, nullptr);
    game->OnLevelStartLoading.Add(&loads, &Loads::Loading);
    game->OnLevelLoaded.Add(&loads, &Loads::Loaded);
    EXPECT_TRUE(controller->androidFader->gameObject().activeInHierarchy()) << "up at once";
    std::vector<BaseSceneFaderAnimation*> all;
    controller->gameObject().GetComponentsInChildren(all, true);
    // Matches the eight names in the parameter list at the end; a new animation has to be added in
    // both places.
    EXPECT_EQ(all.size(), 8u);
    for (BaseSceneFaderAnimation* other : all) {
        if (other != controller->androidFader.Get()) {
            EXPECT_FALSE(other->gameObject().activeInHierarchy());
        }
    }

    // Steps before it checks, so the condition sees at least one new frame, and gives up after 900
    // steps, 15 seconds, rather than hang.
    auto stepUntil = [&](auto done) {
        for (int i = 0; i < 900; ++i) {
            world.Step();
            if (done()) return true;
        }
        return false;
    };
    // Waits for both, as the loaded event arrives while the cover still blocks touches.
    ASSERT_TRUE(stepUntil([&] { return !loads.loaded.empty() && !controller->canvasGroup->blocksRaycasts; }));
    EXPECT_EQ(loads.loading, std::vector<int>{1});

    // A level change: touches are blocked at once, the load waits for the cover, the cover lifts after it.
    game->NextLevel();
    world.Step();
    EXPECT_TRUE(controller->canvasGroup->blocksRaycasts);
    EXPECT_EQ(loads.loading.size(), 1u) << "no load before the screen is covered";
    ASSERT_TRUE(stepUntil([&] { return loads.loaded.size() == 2; }));
    EXPECT_EQ(loads.loading.back(), 2);
    EXPECT_TRUE(controller->canvasGroup->blocksRaycasts) << "still covered while uncovering";
    ASSERT_TRUE(stepUntil([&] { return !controller->canvasGroup->blocksRaycasts; }));
    EXPECT_EQ(loads.loaded.back(), 2);
}

// The last argument names each test after its animation; the test library accepts letters, digits
// and underscores there, so a new name must keep to them.
INSTANTIATE_TEST_SUITE_P(EveryAnimation, FaderChoiceTest,
                         ::testing::Values("BlackScreen", "Circle", "Logos", "Clouds", "RandomSquares", "WaveSquares",
                                           "UpToDown", "Wave"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
