// --simulate: N seeded autoplay runs in parallel processes, summarised. Runs are shortened by a copy of the data
// whose levels end at 20 s, so a test plays whole runs in seconds.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/wait.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// The shipped data with every level's exit time at 20 s.
std::string ShortLevels(const TempDir& dir) {
    // The copy goes into the test's own folder, so the shipped data stays as it is and the copy
    // disappears with the folder.
    const std::string to = dir / "assets";
    std::filesystem::copy(HORDEDRIVE_ASSETS, to, std::filesystem::copy_options::recursive);
    for (const char* level : {"level1", "level2", "level3"}) {
        const std::string file = to + "/scenes/" + level + ".json";
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Replaces just the number after the key, fraction included: `"exitTime": 900` becomes
        // `"exitTime": 20`. A file without that key is written back unchanged.
        text = std::regex_replace(text, std::regex("\"exitTime\": *[0-9.]+"), "\"exitTime\": 20");
        // The whole text is already in memory, so truncating the file while `in` still has it open
        // loses nothing.
        std::ofstream(file) << text;
    }
    return to;
}

TEST(SimulateTest, TheSummaryAgreesWithTheRunsAndDoesNotDependOnTheJobs) {
    TempDir dir;
    const std::string assets = ShortLevels(dir);
    // Each execution in this test gets a save folder of its own (s1, own1 to own3, s2), so no
    // stored record carries over from one to the next.
    const Outcome two = Execute("--simulate 3 --jobs 3 --assets " + assets + " --save-dir " + (dir / "s1") +
                                " --report " + (dir / "a.json"));
    // Fatal on purpose: parsing the report makes sense only after a clean exit, since a missing
    // file would make the parser throw.
    ASSERT_EQ(two.code, 0) << two.output;
    EXPECT_NE(two.output.find("simulate: 3/3 runs ended"), std::string::npos) << "progress is shown: " << two.output;
    const auto summary = nlohmann::json::parse(dir.Read("a.json"));
    EXPECT_EQ(summary["runs"], 3);
    EXPECT_EQ(summary["ended"], 3);
    EXPECT_TRUE(summary["failed_seeds"].empty());

    // Each seed's line matches a run of that seed played on its own.
    double firstMinute = 0;
    for (int seed = 1; seed <= 3; ++seed) {
        const std::string report = dir / ("seed" + std::to_string(seed) + ".json");
        ASSERT_EQ(Execute("--headless --autoplay --runs 1 --seed " + std::to_string(seed) + " --assets " + assets +
                          " --save-dir " + (dir / ("own" + std::to_string(seed))) + " --report " + report)
                      .code,
                  0);
        const auto run = nlohmann::json::parse(dir.Read("seed" + std::to_string(seed) + ".json"))["runs"][0];
        // The entries must stand in seed order, whichever process finishes first: seed 3 is
        // expected at index 2.
        const auto& line = summary["per_run"][static_cast<size_t>(seed - 1)];
        EXPECT_EQ(line["seed"], seed);
        EXPECT_EQ(line["outcome"], run["outcome"]) << "seed " << seed;
        EXPECT_EQ(line["kills"], run["kills"]) << "seed " << seed;
        EXPECT_EQ(line["time_survived"], run["time_survived"]) << "seed " << seed;
        EXPECT_EQ(line["boss_kills"], run["boss_kills"]) << "seed " << seed;
        EXPECT_EQ(line["damage_taken"], run["damage_taken"]) << "seed " << seed;
        EXPECT_LE(run["boss_kills"].get<int>(), run["bosses_spawned"].get<int>()) << "seed " << seed;
        // The per-minute amounts must add back up to the run's total. The tolerance allows for
        // rounding in the sum.
        double byMinute = 0;
        for (const auto& m : run["damage_taken_by_minute"]) byMinute += m.get<double>();
        EXPECT_NEAR(byMinute, run["damage_taken"].get<double>(), 1e-6) << "seed " << seed;
        // A run without any minute entry adds 0 here but still counts in the division by 3 below.
        // The check comes first because indexing an empty const array is undefined in this JSON
        // library.
        firstMinute += run["damage_taken_by_minute"].empty() ? 0.0 : run["damage_taken_by_minute"][0].get<double>();
    }
    // Recomputes the means from the summary's own lines, for example 2 wins in 3 runs for a rate
    // of 2/3. Together with the per-seed checks above, this ties the totals to the separately
    // played runs.
    double wins = 0, kills = 0;
    for (const auto& line : summary["per_run"]) {
        wins += line["outcome"] == "win" ? 1 : 0;
        kills += line["kills"].get<double>();
    }
    EXPECT_DOUBLE_EQ(summary["win_rate"].get<double>(), wins / 3);
    EXPECT_DOUBLE_EQ(summary["kills"]["mean"].get<double>(), kills / 3);
    double taken = 0;
    for (const auto& line : summary["per_run"]) taken += line["damage_taken"].get<double>();
    // Damage can be fractional, so the order of adding may change the last digits; hence a
    // tolerance here and not for the win rate.
    EXPECT_NEAR(summary["damage_taken"]["mean"].get<double>(), taken / 3, 1e-9);
    // Every run plays its first minute: that minute's pressure is the mean over all three.
    ASSERT_FALSE(summary["damage_taken_per_minute"].empty());
    EXPECT_NEAR(summary["damage_taken_per_minute"][0].get<double>(), firstMinute / 3, 1e-9);
    EXPECT_TRUE(summary["boss_kills"].is_object());
    double share = 0;
    for (const auto& [kind, w] : summary["weapons"].items()) share += w["damage_share"].get<double>();
    EXPECT_NEAR(share, 1.0, 1e-9) << "damage shares add up";

    // The same seeds on one job give the same summary.
    ASSERT_EQ(Execute("--simulate 3 --jobs 1 --assets " + assets + " --save-dir " + (dir / "s2") + " --report " +
                      (dir / "b.json"))
                  .code,
              0);
    // Compares the whole documents, so the summary may hold nothing that varies with the job count
    // or the finishing order, such as elapsed time.
    EXPECT_EQ(summary, nlohmann::json::parse(dir.Read("b.json")));
}

TEST(SimulateTest, ALevelCanBeChosen) {
    TempDir dir;
    const std::string assets = ShortLevels(dir);
    // Uses a fresh save folder, so the level in the report comes from the option and not from
    // stored progress.
    ASSERT_EQ(Execute("--headless --autoplay --runs 1 --level 2 --assets " + assets + " --save-dir " +
                      (dir / "save") + " --report " + (dir / "r.json"))
                  .code,
              0);
    EXPECT_EQ(nlohmann::json::parse(dir.Read("r.json"))["runs"][0]["level"], 2);
}

TEST(SimulateTest, WrongValuesGetTheUsageLine) {
    // Covers zero, negative, non-numeric, missing and too large values, then options that do not
    // go together: --jobs without --simulate, and --simulate with --seed, --runs or --seconds.
    for (const char* args : {"--simulate 0", "--simulate x", "--simulate 100001", "--simulate", "--simulate 2 --jobs 0",
                             "--simulate 2 --jobs 257", "--jobs 2", "--simulate 2 --seed 3", "--simulate 2 --runs 1",
                             "--simulate 2 --seconds 5", "--level 0", "--level -1", "--level 1000001"}) {
        const Outcome r = Execute(args);
        // Expects exactly 2 and not just any failure, because the shell that starts the program
        // answers 127 when it cannot find it.
        EXPECT_EQ(r.code, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find("usage: hordedrive"), std::string::npos) << args << ": " << r.output;
    }
}

}  // namespace
