// Bad flags and broken data folders given to the executable: a flag error prints the usage line and exits 2, a
// data error prints one line (file, place, reason) and exits 1. None of them may crash or run forever.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// The timeout turns a run that would never end into a failure instead of a hung test.
Outcome ExecuteBounded(const std::string& args) {
    // The `timeout` command ends the program after 60 seconds and then returns 124, which matches
    // neither the 1 nor the 2 expected below, so a hang fails the exit code check.
    return RunProgram("timeout 60 " + std::string(HORDEDRIVE_BINARY), args);
}

TEST(BadInputTest, BadFlagsPrintTheUsageLineAndExitTwo) {
    struct Case {
        const char* args;
        // Searched for as a part of the output, so an entry may hold only the end of the message.
        const char* reason;
    };
    // The numbers probe different ways past a range check: nan compares false with everything, the
    // infinities and 1e300 lie far outside, and 31536001 is just one above the limit.
    const Case cases[] = {
        {"--headless --seconds nan", "--seconds takes a number of seconds from 0 to 31536000, not 'nan'"},
        {"--headless --seconds inf", "--seconds takes a number of seconds from 0 to 31536000, not 'inf'"},
        {"--headless --seconds -inf", "not '-inf'"},
        {"--headless --seconds 1e300", "not '1e300'"},
        {"--headless --seconds 31536001", "not '31536001'"},
        {"--headless --seconds 1 --report ''", "--report takes a file name, not ''"},
        {"--headless --seconds 1 --assets ''", "--assets takes a folder, not ''"},
        {"--dump-scene 99", "--dump-scene 99: the build list has 4 scenes"},
    };
    for (const Case& c : cases) {
        const Outcome r = ExecuteBounded(c.args);
        EXPECT_EQ(r.code, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find("usage: hordedrive"), std::string::npos) << c.args << ": " << r.output;
    }
}

std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A copy of the shipped data folder with one text replaced (or a file written whole when `from` is empty).
struct DataCase {
    const char* file;
    // Must match the shipped text exactly, spaces included. It is tested by its first character,
    // so use an empty string and not a null pointer to have the file written whole.
    const char* from;
    std::string to;
    std::string expected;  // found in the one line printed (object paths are left out where scenes change often)
};

TEST(BadInputTest, BrokenDataFoldersStopWithOneLineAndExitOne) {
    const DataCase cases[] = {
        {"build.json", "\"scenes/level1.json\"", "\"../outside.json\"",
         "build.json: /scenes/1: '../outside.json' must name a file inside the data folder"},
        {"build.json", "\"scenes/level1.json\"", "\"/etc/passwd\"",
         "build.json: /scenes/1: '/etc/passwd' must name a file inside the data folder"},
        {"build.json", "", R"({"scenes": ["scenes/root.json"]})",
         "build.json: /scenes: lists only the root scene; the game needs a level"},
        {"physics.json", "", "{ broken", "physics.json: line 1, column 3: not valid JSON"},
        {"physics.json", "\"gravity\": [0, -9.81, 0]", "\"gravity\": 9.81", "physics.json: /gravity: expected a list of three numbers"},
        {"physics.json", "\"Enemy\", \"Enemy\"", "\"Enemy\", \"Nobody\"",
         "physics.json: ignoreLayerCollisions[0]: unknown layer 'Nobody'"},
        {"physics.json", "\"pairRoom\": 16384", "\"pairRoom\": 2147483647",
         "physics.json: pairRoom: 2147483647 is not a whole number from 0 to 1048576"},
        {"layers.json", "", R"({"layers": 7})", "layers.json: /layers: expected a list of at most 32 layer names"},
        {"scenes/root.json", "\"count\": 700", "\"count\": 2147483647",
         "pools: [0]: count: 2147483647 is out of range (0 to 10000)"},
        {"scenes/level2.json", "\"sizeX\": [-3, 4]", "\"sizeX\": [-2000000, 2000000]",
         "components/0/sizeX: -2000000 is out of range (-100 to 100)"},
        {"scenes/level2.json", "\"enemysCountToBoss\": 180", "\"enemysCountToBoss\": -1",
         "components/0/enemysCountToBoss: -1 is out of range (0 to 1000000)"},
        {"scenes/level1.json", "\"spawnRate\": 0.08", "\"spawnRate\": -1",
         "components/0/spawnRate: -1 is out of range (0 to 1000)"},
        {"templates/effects/magnet.json", "\"count\": 60", "\"count\": 2147483647",
         "templates/effects/magnet.json: /components/0/emission: bursts: [0]: count: 2147483647 is out of range (0 to 10000)"},
        {"templates/effects/magnet.json", "\"rateOverTime\": 0", "\"rateOverTime\": 1e30",
         "templates/effects/magnet.json: /components/0/emission: rateOverTime: 1e+30 is out of range (0 to 100000)"},
        // A number past a double, in every kind of data file: the reader names its place.
        {"build.json", "\"scenes\"", "\"n\": 1e400, \"scenes\"", "build.json: line 3, column 12: a number too large for a double (1e400)"},
        {"layers.json", "\"layers\"", "\"n\": -1e400, \"layers\"", "layers.json: line 3, column 13: a number too large for a double (-1e400)"},
        {"physics.json", "\"gravity\": [0, -9.81, 0]", "\"gravity\": [0, -1e400, 0]", "a number too large for a double (-1e400)"},
        {"scenes/level1.json", "\"spawnRate\": 0.08", "\"spawnRate\": 1e400", "a number too large for a double (1e400)"},
        {"templates/weapons/molotov.json", "\"molotovCountStart\": 2", "\"molotovCountStart\": 1e400",
         "templates/weapons/molotov.json: line 4, column 194: a number too large for a double (1e400)"},
        // Past a float, where the physics world would cast it.
        {"physics.json", "\"gravity\": [0, -9.81, 0]", "\"gravity\": [0, -1e300, 0]",
         "physics.json: /gravity/1: -1e+300 is out of range (-1000000 to 1000000)"},
        // Whole numbers near the int limit where grades add to them.
        {"templates/weapons/molotov.json", "\"molotovCountStart\": 2", "\"molotovCountStart\": 2147483647",
         "molotovCountStart: 2147483647 is out of range (0 to 100)"},
        {"templates/weapons/molotov.json", "\"maxGraude\": 8", "\"maxGraude\": 2147483647",
         "maxGraude: 2147483647 is out of range (0 to 1000)"},
        {"templates/weapons/molotov.json", "\"graude\": 0", "\"graude\": -2147483648",
         "graude: -2147483648 is out of range (-1000 to 1000)"},
        {"templates/weapons/molotov.json", "\"molotovCount\": 4", "\"molotovCount\": 1000000",
         "molotovCount: 1000000 is out of range (0 to 100)"},
        // Counts and lists that make objects.
        {"templates/enemies/walker.json", "\"dropList\": [", "\"dropList\": [" + Repeated("{\"template\": \"pickups/gem\"}, ", 999),
         "templates/enemies/walker.json: /components/4/dropList: a list of 1000 is too long (at most 16 entries)"},
        {"templates/enemies/walker.json", "\"dropListChance\": [", "\"dropListChance\": [" + Repeated("{\"template\": \"pickups/health\"}, ", 16),
         "dropListChance: a list of 17 is too long (at most 16 entries)"},
        // A molotov launcher that has no bottle to throw.
        {"templates/weapons/molotov.json", "\"molotov\": {\"template\": \"weapons/molotov_bottle\"}, ", "",
         "templates/weapons/molotov.json: Molotov/MolotovCocktailWeapon/molotovLauncher/molotov: is missing"},
        // A scene path of 100 kB is quoted short, and the line stays short.
        {"build.json", "\"scenes/level1.json\"", "\"scenes/" + std::string(100000, 'a') + ".json\"",
         "build.json: /scenes/1: 'scenes/" + std::string(41, 'a') + "...' is longer than a path may be"},
    };
    for (const DataCase& c : cases) {
        TempDir dir;
        const std::string assets = dir / "assets";
        std::filesystem::copy(HORDEDRIVE_ASSETS, assets, std::filesystem::copy_options::recursive);
        std::string text = c.to;
        if (*c.from) {
            text = dir.Read(std::string("assets/") + c.file);
            const size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.file << " no longer holds " << c.from;
            text.replace(at, std::string(c.from).size(), c.to);
        }
        dir.Write(std::string("assets/") + c.file, text);
        const Outcome r = ExecuteBounded("--headless --seconds 1 --save-dir " + (dir / "save") + " --assets " + assets);
        const std::string to = c.to.substr(0, 80);
        EXPECT_EQ(r.code, 1) << c.file << " " << to << ": " << r.output.substr(0, 2000);
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << to << ": " << r.output.substr(0, 2000);
        EXPECT_NE(r.output.find(std::string(c.file) + ": "), std::string::npos) << "blamed on " << c.file << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line: " << r.output.substr(0, 2000);
        EXPECT_LT(r.output.size(), 1500u) << "quotations are cut: " << r.output.substr(0, 2000);
    }
}

// Data that loads but would leave a feature dead: the game runs, and the designer gets one warning naming the
// file and the field. `from` is a regular expression; its first match is replaced.
TEST(BadInputTest, DataThatKillsAFeatureRunsWithOneWarningNamingFileAndField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* warning;
    };
    const Case cases[] = {
        {"templates/weapons/molotov.json", R"("graude": 0)", R"("graude": -1)",
         "templates/weapons/molotov.json: Molotov/MolotovCocktailWeapon/graude: -1 is below 0"},
        {"templates/weapons/molotov.json", R"("graude": 0)", R"("graude": 9)",
         "templates/weapons/molotov.json: Molotov/MolotovCocktailWeapon/graude: 9 is past maxGraude 8"},
        {"templates/weapons/molotov.json", R"("weaponDamage": 20)", R"("weaponDamage": 0)",
         "templates/weapons/molotov.json: Molotov/MolotovCocktailWeapon/weaponDamage: 0 is not above 0"},
        {"templates/weapons/molotov.json", R"("damage": 14)", R"("damage": -3)",
         "templates/weapons/molotov.json: Molotov/Launcher/MolotovLauncher/damage: -3 is not above 0"},
        {"templates/weapons/rockets.json", R"("LauncherSpeed": 0.5)", R"("LauncherSpeed": 0)",
         "/RocketLouncher/LauncherSpeed: 0 is not above 0; the launcher never fires"},
        {"templates/weapons/rockets.json", R"("rocketSpeed": 24)", R"("rocketSpeed": 0)",
         "/RocketLouncher/rocketSpeed: 0 is not above 0"},
        {"templates/boxes/loot_box.json", R"("dropList": \[[^\]]*\])", R"("dropList": [])",
         "templates/boxes/loot_box.json: LootBox/Box/dropList: is empty; the box drops nothing"},
        {"scenes/level1.json", R"("boxTemplate": \{"template": "boxes/loot_box"\}, )", "",
         "scenes/level1.json: Level/Boxes/BoxC/boxTemplate: is missing; no loot boxes appear"},
    };
    {
        TempDir dir;
        const Outcome r = ExecuteBounded("--headless --seconds 1 --save-dir " + (dir / "save"));
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << "the shipped data gets no warning: " << r.output;
    }
    for (const Case& c : cases) {
        TempDir dir;
        const std::string assets = dir / "assets";
        std::filesystem::copy(HORDEDRIVE_ASSETS, assets, std::filesystem::copy_options::recursive);
        const std::string text = dir.Read(std::string("assets/") + c.file);
        const std::string changed =
            std::regex_replace(text, std::regex(c.from), c.to, std::regex_constants::format_first_only);
        ASSERT_NE(changed, text) << c.file << " no longer holds " << c.from;
        dir.Write(std::string("assets/") + c.file, changed);
        const Outcome r = ExecuteBounded("--headless --seconds 1 --save-dir " + (dir / "save") + " --assets " + assets);
        EXPECT_EQ(r.code, 0) << c.to << ": " << r.output;
        const size_t at = r.output.find(c.warning);
        EXPECT_NE(at, std::string::npos) << c.to << ": " << r.output;
        EXPECT_EQ(r.output.find(c.warning, at + 1), std::string::npos) << "told once: " << r.output;
    }
}

// Files of the save folder that no game wrote: the game starts, warns, and leaves the player's progress alone.
TEST(BadInputTest, BrokenSaveFilesStartTheGameWithAWarning) {
    struct Case {
        const char* file;
        std::string text;
        const char* warning;  // "" when the run needs none
    };
    const Case cases[] = {
        {"developer.json", R"({"accessCode": 1e400})", "developer.json: line 1, column 20: not valid JSON"},
        {"developer.json", R"({"accessCode": -1e400, "x": [)", "developer.json: line 1, column 21: not valid JSON"},
        {"prefs.json", R"({"strings": {"Data": "{\"Game\":{\"Level\":{\"Value\":-2147483648}}}"}})", ""},
        {"prefs.json", R"({"strings": {"Data": "{\"Game\":{\"Level\":{\"Value\":2147483647}}}"}})", ""},
        {"prefs.json", R"({"strings": {"Data": "{\"Game\":{\"Level\":{\"Value\":1e400}}}"}})", ""},
        {"prefs.json", R"({"ints": {"Playtime": 1e400}})", ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write(std::string("save/") + c.file, c.text);
        const Outcome r = ExecuteBounded("--headless --seconds 2 --save-dir " + (dir / "save"));
        EXPECT_EQ(r.code, 0) << c.text << ": " << r.output;
        if (*c.warning) {
            EXPECT_NE(r.output.find(c.warning), std::string::npos) << c.text << ": " << r.output;
        }
        EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << c.text << ": " << r.output;
    }
}

// --level L plays level L; the record keeps the player's own level, whatever L is.
TEST(BadInputTest, TheLevelFlagLeavesTheSavedLevelAlone) {
    for (const int level : {7, 1000000}) {
        TempDir dir;
        dir.Write("save/prefs.json", R"({"strings": {"Data": "{\"Game\":{\"Level\":{\"Value\":3}}}"}})");
        const Outcome r = ExecuteBounded("--headless --seconds 3 --level " + std::to_string(level) + " --save-dir " +
                                         (dir / "save"));
        ASSERT_EQ(r.code, 0) << r.output;
        const auto prefs = nlohmann::json::parse(dir.Read("save/prefs.json"), nullptr, false);
        ASSERT_TRUE(prefs.is_object()) << dir.Read("save/prefs.json");
        const auto record = nlohmann::json::parse(prefs["strings"]["Data"].get<std::string>());
        EXPECT_EQ(record["Game"]["Level"]["Value"], 3) << "--level " << level;
    }
}

}  // namespace
