// The executable as a user runs it: flags, exit codes, the one-line data errors, the scene dump and the report.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/RunProgram.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"

namespace {

// A copy of the shipped data folder that a test may break.
std::string CopyAssets(const TempDir& dir) {
    // The copy sits at a fixed place under the temporary folder, so a test can edit it through
    // TempDir as "assets/..." and pass the returned path to --assets.
    const std::string to = dir / "assets";
    // Without the recursive option the standard copy takes just the files directly in the folder
    // and leaves out subfolders such as scenes and templates.
    std::filesystem::copy(HORDEDRIVE_ASSETS, to, std::filesystem::copy_options::recursive);
    return to;
}

TEST(CommandLineTest, AWrongFlagPrintsUsageAndExitsTwo) {
    // In order: an unknown flag, a flag without its value, a value that is no number, a count of
    // zero and a negative seed.
    for (const char* args : {"--bogus", "--seconds", "--seconds abc", "--runs 0", "--seed -3"}) {
        const Outcome r = Execute(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.output.find("usage: hordedrive"), std::string::npos) << args << ": " << r.output;
    }
}

TEST(CommandLineTest, HelpListsEveryFlagAndExitsZero) {
    const Outcome r = Execute("--help");
    ASSERT_EQ(r.code, 0) << r.output;
    for (const char* flag : {"--headless", "--autoplay", "--developer", "--seconds", "--runs", "--seed", "--report",
                             "--save-dir", "--assets", "--dump-scene", "--screenshot", "--level", "--simulate", "--jobs",
                             "--garage", "--profile", "--help"}) {
        EXPECT_NE(r.output.find(std::string("  ") + flag), std::string::npos) << flag << " is not explained";
    }
}

// The package lays the game out as <prefix>/games/hordedrive and <prefix>/share/hordedrive; the installed
// executable must use that data without being told, not the source tree it was built from.
TEST(CommandLineTest, AnInstalledGameFindsItsDataBesideIt) {
    TempDir dir;
    // Both parents are made by hand because copy_file creates no directories and the recursive
    // copy below creates just the last one, share/hordedrive.
    std::filesystem::create_directories(dir / "usr/games");
    std::filesystem::create_directories(dir / "usr/share");
    std::filesystem::copy_file(HORDEDRIVE_BINARY, dir / "usr/games/hordedrive");
    std::filesystem::copy(HORDEDRIVE_ASSETS, dir / "usr/share/hordedrive", std::filesystem::copy_options::recursive);
    // A mark only the installed copy carries: a scene it cannot load.
    dir.Write("usr/share/hordedrive/scenes/level3.json", "{ \"objects\": [ ");
    const std::string game = dir / "usr/games/hordedrive";
    const std::string args = "--headless --seconds 1 --save-dir " + (dir / "save");
    const Outcome installed = RunProgram(game, args);
    // The exit code alone could come from another failure. The file name in the output ties it to
    // the spoiled scene, which exists in the installed copy and not in the source data.
    EXPECT_EQ(installed.code, 1) << installed.output;
    EXPECT_NE(installed.output.find("scenes/level3.json"), std::string::npos)
        << "the installed data was not used: " << installed.output;

    // Without a data folder beside it, the executable falls back to the one it was built with.
    std::filesystem::remove_all(dir / "usr/share/hordedrive");
    const Outcome fallback = RunProgram(game, args);
    // Same executable and same arguments as before; the removed data folder is the one difference,
    // so success here must come from the other data.
    EXPECT_EQ(fallback.code, 0) << fallback.output;
}

TEST(CommandLineTest, HeadlessRunsForTheGivenSecondsAndReports) {
    TempDir dir;
    const Outcome r = Execute("--headless --seconds 5 --save-dir " + dir.path() + " --report " + (dir / "r.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    const auto report = nlohmann::json::parse(dir.Read("r.json"));
    EXPECT_EQ(report["frames"], 300);
    EXPECT_NEAR(report["sim_seconds"].get<double>(), 5.0, 1e-3);
    for (const char* key : {"wall_seconds", "max_rss_mb", "frame_ms", "levels_loaded", "sessions_started", "runs"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
    EXPECT_LE(report["frame_ms"]["max_outside_loads"].get<double>(), report["frame_ms"]["max"].get<double>())
        << "load frames are left out, never added";
    // From the executable's start to the end of its first frame.
    ASSERT_TRUE(report.contains("startup_ms"));
    EXPECT_GT(report["startup_ms"].get<double>(), 0.0);
}

TEST(CommandLineTest, ARunWithAGivenSeedRepeats) {
    // Everything but the wall clock must come out the same, run after run.
    auto play = [](const TempDir& dir) {
        const Outcome r = Execute("--headless --autoplay --seed 5 --seconds 20 --save-dir " + (dir / "save") +
                                  " --report " + (dir / "r.json"));
        EXPECT_EQ(r.code, 0) << r.output;
        auto report = nlohmann::json::parse(dir.Read("r.json"));
        report.erase("wall_seconds");
        report.erase("startup_ms");
        report.erase("max_rss_mb");
        report.erase("rss_mb_by_run");
        report.erase("heap_mb_by_run");
        report.erase("frame_ms");
        return report;
    };
    TempDir a, b;
    const auto first = play(a);
    EXPECT_EQ(first, play(b));
    EXPECT_EQ(first["sessions_started"], 1) << "the run really played";
    EXPECT_EQ(a.Read("save/prefs.json"), b.Read("save/prefs.json"));
}

TEST(CommandLineTest, AnAutoplayRunLeavesThePlayersProgressAlone) {
    // The player has reached level 3. A seeded autoplay run without --save-dir neither starts there nor writes over
    // it, and plays exactly as it does from a fresh record.
    TempDir home, fresh;
    const std::string player = home / "data/hordedrive/prefs.json";
    StoreRecord(home / "data/hordedrive", R"({"Game":{"Level":{"Value":3}}})");
    const std::string env = "HOME=" + home.path() + " XDG_DATA_HOME=" + (home / "data") + " ";
    auto play = [](const std::string& program, const std::string& args, const TempDir& out) {
        const Outcome r = RunProgram(program, "--headless --autoplay --seed 3 --seconds 20" + args +
                                                  " --report " + (out / "r.json"));
        EXPECT_EQ(r.code, 0) << r.output;
        auto report = nlohmann::json::parse(out.Read("r.json"));
        for (const char* key : {"wall_seconds", "startup_ms", "max_rss_mb", "rss_mb_by_run", "heap_mb_by_run", "frame_ms"})
            report.erase(key);
        return report;
    };
    const std::string before = home.Read("data/hordedrive/prefs.json");
    const auto robot = play(env + HORDEDRIVE_BINARY, "", home);
    EXPECT_EQ(home.Read("data/hordedrive/prefs.json"), before) << "the player's record was written over";
    EXPECT_EQ(robot, play(HORDEDRIVE_BINARY, " --save-dir " + (fresh / "save"), fresh));
    TempDir level3;
    StoreRecord(level3 / "save", R"({"Game":{"Level":{"Value":3}}})");
    EXPECT_NE(robot, play(HORDEDRIVE_BINARY, " --save-dir " + (level3 / "save"), level3))
        << "a run from level 3 should differ, or this test shows nothing";
    EXPECT_TRUE(std::filesystem::exists(fresh / "save/prefs.json")) << "with --save-dir the record is kept there";
    EXPECT_FALSE(std::filesystem::exists(player + ".tmp"));
}

TEST(CommandLineTest, DumpSceneShowsTheTreeWithFields) {
    const Outcome r = Execute("--dump-scene 0");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("GameRoot"), std::string::npos);
    EXPECT_NE(r.output.find("+ GameC {"), std::string::npos) << "components print with their fields";
    // A scene number outside the build list counts as a usage error, with the same code 2 as a
    // wrong flag, and not as a data error, which gives 1.
    EXPECT_EQ(Execute("--dump-scene 99").code, 2);
}

TEST(CommandLineTest, ABrokenDataFileStopsTheProgramWithOneLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // Three kinds of damage: valid JSON with an unknown component, JSON cut off in the middle, and
    // a well-formed file with an empty scene list. The first message must lead to the exact spot,
    // here the first component of the first object.
    const Case cases[] = {
        {"scenes/level2.json", "{ \"objects\": [ { \"components\": [ { \"type\": \"NoSuchThing\" } ] } ] }",
         "scenes/level2.json: /objects/0/components/0/type: unknown component type 'NoSuchThing'"},
        {"scenes/root.json", "{ \"objects\": [ ", "scenes/root.json: line 1"},
        {"build.json", "{\"scenes\": []}", "build.json: /scenes"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so the damage of one cannot cause the error expected from the
        // next.
        TempDir dir;
        const std::string assets = CopyAssets(dir);
        dir.Write(std::string("assets/") + c.file, c.text);
        const Outcome r = Execute("--headless --seconds 1 --save-dir " + (dir / "save") + " --assets " + assets);
        EXPECT_EQ(r.code, 1) << c.file << ": " << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        // Exactly one newline: a second message would make it 2, and a message without a line end
        // 0.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line: " << r.output;
    }
}

TEST(CommandLineTest, ABrokenWeaponTemplateStopsTheProgramWithOneLine) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    // Each case swaps one fragment and keeps the rest of the shipped template: a required
    // reference set to null, an enum number out of range, and a component of the wrong type. For
    // the last, naming the file is enough.
    const Case cases[] = {
        {"templates/weapons/rockets.json", "\"rocketLouncher_1\": {\"ref\": \"Rockets/RailLeft\"}", "\"rocketLouncher_1\": null",
         "templates/weapons/rockets.json: Rockets/RocketWeapon/rocketLouncher_1: is missing"},
        {"templates/weapons/drone.json", "\"weaponType\": \"Drone\"", "\"weaponType\": 9",
         "templates/weapons/drone.json: Drone/DroneWeapon/weaponType: names an unknown weapon kind (9)"},
        {"templates/weapons/saws.json", "\"type\": \"SawWeapon\"", "\"type\": \"Projectile\"", "templates/weapons/saws.json"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string assets = CopyAssets(dir);
        std::string text = dir.Read(std::string("assets/") + c.file);
        const size_t at = text.find(c.from);
        // The fragment must match the shipped text to the character, spaces included. Stopping
        // here reports an outdated fragment by file, where replace would throw on npos.
        ASSERT_NE(at, std::string::npos) << c.file;
        text.replace(at, std::string(c.from).size(), c.to);
        dir.Write(std::string("assets/") + c.file, text);
        const Outcome r = Execute("--headless --seconds 1 --save-dir " + (dir / "save") + " --assets " + assets);
        EXPECT_EQ(r.code, 1) << c.file << ": " << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line: " << r.output;
    }
}

}  // namespace
