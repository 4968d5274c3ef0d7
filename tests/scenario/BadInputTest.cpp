// Bad flags and broken data folders given to the executable: a flag error prints the usage line and exits 2, a
// data error prints one line (file, place, reason) and exits 1. None of them may crash or run forever.

#include <gtest/gtest.h>

#include <filesystem>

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
    // Each case plants a single fault, so the one line printed can be checked against it: paths
    // leaving the folder, invalid JSON, values of the wrong shape, unknown names and numbers out
    // of range. For "{ broken" the reported column is 3 because the brace and the space come
    // before the first bad character.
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
    };
    for (const DataCase& c : cases) {
        // A fresh folder for each case keeps faults from adding up and leaves the shipped data
        // untouched.
        TempDir dir;
        const std::string assets = dir / "assets";
        std::filesystem::copy(HORDEDRIVE_ASSETS, assets, std::filesystem::copy_options::recursive);
        std::string text = c.to;
        if (*c.from) {
            text = dir.Read(std::string("assets/") + c.file);
            const size_t at = text.find(c.from);
            // Stops the whole test when the shipped data has changed and the text is gone. Without
            // it, replace would throw on the npos position.
            ASSERT_NE(at, std::string::npos) << c.file << " no longer holds " << c.from;
            // Only the first occurrence is replaced, so `from` has to be specific enough for that
            // one to be the intended place.
            text.replace(at, std::string(c.from).size(), c.to);
        }
        dir.Write(std::string("assets/") + c.file, text);
        // Saves go into the temporary folder too, and one second keeps the run short should the
        // broken data be accepted.
        const Outcome r = ExecuteBounded("--headless --seconds 1 --save-dir " + (dir / "save") + " --assets " + assets);
        EXPECT_EQ(r.code, 1) << c.file << " " << c.to << ": " << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.to << ": " << r.output;
        // Needed besides the check above because some expected texts, such as the one for the
        // pools count, leave out the file name.
        EXPECT_NE(r.output.find(std::string(c.file) + ": "), std::string::npos) << "blamed on " << c.file << ": " << r.output;
        // Counts line ends, so the message has to finish with a newline and nothing else may be
        // printed around it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line: " << r.output;
    }
}

}  // namespace
