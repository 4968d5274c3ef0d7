// The game root: start-up order, level operations and the order of haptics, analytics and events at a level end.

#include <gtest/gtest.h>

#include <functional>

#include "app/SLS.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "support/GameRootFixture.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

// Drives a game root through its public calls and checks the order in which it saves, plays
// haptics, reports and raises its events. The fixture subscribes a Journal to four of the root's
// events, so each event becomes a line of text, and a test steps the world and compares the lines.
// Where order matters within a single call, a local Probe records the state of the world at the
// moment its handler runs. The MonoSingletonTest cases leave the fixture out and build a bare
// World, because the fixture's own game root would be found by the look-up.
struct Journal {
    World* world;
    std::vector<std::string> lines;
    // The save count is read inside the handler, so it places the event before or after a save:
    // "init saves=0" followed by "fade saves=1" means that exactly one save came between the two.
    void Init() { lines.push_back("init saves=" + std::to_string(world->prefs.saveCount())); }
    void Fade() { lines.push_back("fade saves=" + std::to_string(world->prefs.saveCount())); }
    void End(bool win) { lines.push_back(win ? "end win" : "end loss"); }
    void Loaded(int id) { lines.push_back("loaded " + std::to_string(id)); }
};

class GameRootTest : public GameRootFixture {
protected:
    // Subscribing here, before a test body steps the world, is what lets the first test see the
    // start-up events.
    GameRootTest() {
        journal.world = &world;
        game->OnInitCompleted.Add(&journal, &Journal::Init);
        game->OnShowFadeUI.Add(&journal, &Journal::Fade);
        game->OnLevelEnd.Add(&journal, &Journal::End);
        game->OnLevelLoaded.Add(&journal, &Journal::Loaded);
    }
    Journal journal;
};

TEST_F(GameRootTest, InitSaveAndFadeComeTogetherOneFrameAfterTheFirstFrame) {
    world.Step();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(Time::targetFrameRate(), 60);
    world.Step();
    // Comparing the whole list also rules out any loaded or end line during start-up.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"init saves=0", "fade saves=1"}));
    Frames(5);
    EXPECT_EQ(journal.lines.size(), 2u) << "raised once per run of the application";
}

TEST_F(GameRootTest, LevelOperationsSaveThenAskForTheFader) {
    Frames(2);
    journal.lines.clear();
    game->NextLevel();
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), 2);
    // Looks at the stored text rather than the live data, and no frame has passed since the call,
    // so the write has to happen within NextLevel itself.
    EXPECT_NE(world.prefs.GetString("Data").find(R"("Level":{"Value":2})"), std::string::npos);
    game->RestartLevel();
    game->LoadLevel();
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), 2);
    ASSERT_EQ(journal.lines.size(), 3u);
    // rfind with position 0 matches only at the start of the line, so the save count that follows
    // "fade" is left open.
    for (const std::string& l : journal.lines) EXPECT_EQ(l.rfind("fade", 0), 0u);
}

TEST_F(GameRootTest, LevelEndPlaysItsHapticAndReportsBeforeTheEvent) {
    Frames(2);
    struct Probe {
        World* world;
        std::vector<std::string> seen;
        std::string dir;
        void End(bool) {
            const auto& played = world->input().haptics().played();
            // An empty name stands for no haptic yet, so a haptic that comes after the event fails
            // the comparison below.
            seen.push_back(played.empty() ? "" : HapticPresetName(played.back().preset));
        }
    } probe{&world, {}, dir.path()};
    game->OnLevelEnd.Add(&probe, &Probe::End);
    game->InvokeOnStartLevelLoading();
    game->LevelEnd(true);
    game->InvokeOnStartLevelLoading();
    game->LevelEnd(false);
    ASSERT_EQ(probe.seen.size(), 2u);
    EXPECT_EQ(probe.seen[0], "Success");
    EXPECT_EQ(probe.seen[1], "Failure");
    const std::string analytics = dir.Read("analytics.jsonl");
    EXPECT_NE(analytics.find("\"status\":\"Complete\""), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("\"status\":\"Fail\""), std::string::npos) << analytics;
}

// A run's end that comes while a level change is under way (the player tapped restart first) is the change's to
// handle: from the fade request to the new level's announcement LevelEnd reports and raises nothing, before and
// after that it does. Covered for each way a change begins.
TEST_F(GameRootTest, ALevelEndDuringALevelChangeYieldsToTheChange) {
    Frames(2);
    struct Case {
        const char* change;
        std::function<void()> begin;
    };
    const Case cases[] = {{"restart", [this] { game->RestartLevel(); }},
                          {"next", [this] { game->NextLevel(); }},
                          {"load", [this] { game->LoadLevel(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        journal.lines.clear();
        const size_t haptics = world.input().haptics().played().size();
        game->LevelEnd(false);
        EXPECT_EQ(journal.lines, std::vector<std::string>{"end loss"}) << "before the change";
        c.begin();
        EXPECT_TRUE(game->LevelChangeUnderWay());
        game->LevelEnd(false);
        game->InvokeOnStartLevelLoading();
        game->LevelEnd(true);
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"end loss", "fade saves=" +
                                                                               std::to_string(world.prefs.saveCount())}))
            << "during it: neither the loss nor a win";
        EXPECT_EQ(world.input().haptics().played().size(), haptics + 1) << "only the first loss's haptic";
        controller->OnLevelLoaded.Raise(1);
        EXPECT_FALSE(game->LevelChangeUnderWay());
        game->LevelEnd(true);
        EXPECT_EQ(journal.lines.back(), "end win") << "after it";
    }
}

TEST_F(GameRootTest, LoadedLevelsAreRelayedBeforeTheLightHaptic) {
    Frames(2);
    struct Probe {
        World* world;
        // A start value that the real count does not reach, so an event that never arrives fails
        // the comparison.
        size_t hapticsAtEvent = 99;
        void Loaded(int) { hapticsAtEvent = world->input().haptics().played().size(); }
    } probe{&world};
    game->OnLevelLoaded.Add(&probe, &Probe::Loaded);
    const size_t before = world.input().haptics().played().size();
    // Raised on the controller, while the journal and the probe listen to the game: both hear it
    // only if the game passes it on.
    controller->OnLevelLoaded.Raise(3);
    EXPECT_EQ(probe.hapticsAtEvent, before);
    EXPECT_EQ(journal.lines.back(), "loaded 3");
    EXPECT_EQ(world.input().haptics().played().back().preset, HapticPreset::Light);
}

TEST_F(GameRootTest, WeaponTemplatesAreFoundByKind) {
    auto* a = world.CreateObject("rocket")->AddComponent<Weapon>();
    a->weaponType = WeaponType::Rocket;
    auto* b = world.CreateObject("rocket2")->AddComponent<Weapon>();
    b->weaponType = WeaponType::Rocket;
    // Both entries have the same kind, so the result also fixes that the first match in list order
    // wins.
    game->weapons = {a, b};
    EXPECT_EQ(game->GetWeaponByType(WeaponType::Rocket), a);
    EXPECT_EQ(game->GetWeaponByType(WeaponType::Drone), nullptr);
}

TEST_F(GameRootTest, ASecondGameRootDoesNotReplaceTheFirstUntilItIsGone) {
    EXPECT_EQ(GameC::Instance(), game);
    auto* second = world.CreateObject("Second")->AddComponent<GameC>();
    EXPECT_EQ(GameC::Instance(), game);
    // The first root is not used after this; the new instance is compared with the second one
    // only.
    world.Destroy(&game->gameObject());
    world.Step();
    EXPECT_EQ(GameC::Instance(), second);
}

TEST(MonoSingletonTest, AMissingSingletonLogsItsTypeName) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("empty");
    LogCapture log;
    EXPECT_EQ(GameC::Instance(), nullptr);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().text, "GameC MonoSingleton is null");
    EXPECT_EQ(log.lines().back().level, LogLevel::Error);
}

// A singleton of the tests' own, with no other duties.
class Lonely final : public MonoSingleton<Lonely> {
    ENGINE_COMPONENT(Lonely)
};

TEST(MonoSingletonTest, AMissingSingletonIsLookedUpOncePerLevel) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("root");
    LogCapture log;
    // Counts exact matches, so other messages in the log make no difference.
    const auto misses = [&] {
        int n = 0;
        for (const LogLine& line : log.lines()) n += line.text == "Lonely MonoSingleton is null" ? 1 : 0;
        return n;
    };
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(Lonely::Instance(), nullptr);
        world.Step();
    }
    EXPECT_EQ(misses(), 1) << "a failed look-up holds until the level changes";

    // A level change looks again (and reports again when it is still missing).
    Scene* level = world.scenes.CreateScene("level");
    EXPECT_EQ(Lonely::Instance(), nullptr);
    EXPECT_EQ(Lonely::Instance(), nullptr);
    EXPECT_EQ(misses(), 2);

    // One that starts within the level takes the place at once, missing or not.
    auto* lonely = world.CreateObject("Game", level)->AddComponent<Lonely>();
    // No frame is stepped after AddComponent, so the new object has to replace the remembered miss
    // by itself.
    EXPECT_EQ(Lonely::Instance(), lonely);

    // Gone with its level: missing again, once.
    auto unload = world.scenes.UnloadSceneAsync(level);
    world.Step();
    world.Step();
    // Stops here if the unload needs more than two frames, since the last checks mean nothing
    // while the level is still there.
    ASSERT_TRUE(unload->isDone());
    EXPECT_EQ(Lonely::Instance(), nullptr);
    EXPECT_EQ(Lonely::Instance(), nullptr);
    EXPECT_EQ(misses(), 3);
}

}  // namespace
