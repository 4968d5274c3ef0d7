// --garage FILE: a run plays with the file's ranks, stored in its save record; a file that cannot be used stops
// the program with one line naming the file, the place and the reason, and exit status 1.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/SaveLoadData.h"
#include "engine/core/Prefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.path() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(GarageFlagTest, ARunPlaysWithTheFilesRanks) {
    TempDir dir;
    const std::string file = Write(dir, "garage.json", R"({"health": 2, "revive": 1, "charges": 3})");
    const Outcome r = Execute("--headless --autoplay --seed 2 --seconds 5 --garage " + file + " --save-dir " +
                              dir.path() + "/save");
    ASSERT_EQ(r.code, 0) << r.output;
    engine::PrefsStore prefs;
    prefs.Open(dir.path() + "/save");
    SaveLoadData record;
    ASSERT_TRUE(record.ApplyJson(prefs.GetString("Data"))) << prefs.GetString("Data");
    EXPECT_EQ(record.Garage.Rank("health"), 2);
    EXPECT_EQ(record.Garage.Rank("revive"), 1);
    EXPECT_EQ(record.Garage.Rank("charges"), 3);
}

TEST(GarageFlagTest, AFileThatCannotBeUsedStopsWithOneLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    TempDir dir;
    for (const Case& c : {Case{R"({"healt": 2})", "/healt: no such upgrade in the garage"},
                          Case{R"({"health": 6})", "/health: 6 is out of range (0 to 5)"},
                          Case{R"({"health": -1})", "/health: expected a whole number from 0"},
                          Case{R"({"health": "two"})", "/health: expected a whole number from 0"},
                          Case{R"([1, 2])", "expected an object of upgrade ids and ranks"},
                          Case{"{", "not JSON"}}) {
        const std::string file = Write(dir, "garage.json", c.text);
        const Outcome r = Execute("--headless --seconds 1 --garage " + file + " --save-dir " + dir.path() + "/save");
        EXPECT_EQ(r.code, 1) << c.text << "\n" << r.output;
        EXPECT_NE(r.output.find(file + ": " + std::string(c.says)), std::string::npos) << c.text << "\n" << r.output;
    }
    const Outcome missing = Execute("--simulate 2 --garage " + dir.path() + "/none.json");
    EXPECT_EQ(missing.code, 1) << missing.output;
    EXPECT_NE(missing.output.find("none.json: cannot be read"), std::string::npos) << missing.output;
    const Outcome empty = Execute("--garage ''");
    EXPECT_EQ(empty.code, 2) << empty.output;
}

}  // namespace
