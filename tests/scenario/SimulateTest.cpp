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
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// The processes whose parent is `parent`, from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent && state != 'Z') {
            out.push_back(std::stoi(name));
        }
    }
    return out;
}

// Running, not gone and not a zombie waiting to be reaped.
bool Alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z' && text[close + 2] != 'X';
}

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

TEST(SimulateTest, ALevelCanBeChosenAndTheSavedLevelStays) {
    TempDir dir;
    const std::string assets = ShortLevels(dir);
    dir.Write("save/prefs.json", R"({"strings": {"Data": "{\"Game\":{\"Level\":{\"Value\":3}}}"}})");
    ASSERT_EQ(Execute("--headless --autoplay --runs 1 --level 2 --assets " + assets + " --save-dir " +
                      (dir / "save") + " --report " + (dir / "r.json"))
                  .code,
              0);
    EXPECT_EQ(nlohmann::json::parse(dir.Read("r.json"))["runs"][0]["level"], 2);
    const auto prefs = nlohmann::json::parse(dir.Read("save/prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(prefs["strings"]["Data"].get<std::string>())["Game"]["Level"]["Value"], 3)
        << "the played level is not saved";
}

// When every run fails the reason is said once, with the first failure's own line.
TEST(SimulateTest, ASimulationWhereEveryRunFailedSaysWhyOnce) {
    TempDir dir;
    const std::string assets = dir / "assets";
    std::filesystem::copy(HORDEDRIVE_ASSETS, assets, std::filesystem::copy_options::recursive);
    dir.Write("assets/layers.json", R"({"layers": 7})");
    const Outcome r = Execute("--simulate 4 --jobs 2 --assets " + assets + " --save-dir " + (dir / "s") +
                              " --report " + (dir / "r.json"));
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("all 4 runs failed; the first: seed 1 failed (exit 1)"), std::string::npos) << r.output;
    const std::string reason = "layers.json: /layers: expected a list of at most 32 layer names";
    const size_t at = r.output.find(reason);
    EXPECT_NE(at, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(reason, at + 1), std::string::npos) << "said once: " << r.output;
    EXPECT_EQ(r.output.find("seed 2 failed"), std::string::npos) << r.output;
}

// A run that takes longer than --run-limit seconds of wall time is stopped and counted failed.
TEST(SimulateTest, ARunPastItsWallClockLimitIsStopped) {
    TempDir dir;
    const auto begin = std::chrono::steady_clock::now();
    const Outcome r = Execute("--simulate 2 --jobs 2 --run-limit 1 --save-dir " + (dir / "s") + " --report " +
                              (dir / "r.json"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("seed 1 failed (stopped after 1 s of wall time)"), std::string::npos) << r.output;
    EXPECT_LT(seconds, 120) << "full runs take minutes; the limit stopped them";
    const auto summary = nlohmann::json::parse(dir.Read("r.json"));
    EXPECT_EQ(summary["failed_seeds"], nlohmann::json::array({1, 2}));
}

// The runs die with the simulation, however it is ended.
TEST(SimulateTest, RunsDieWithTheParent) {
    for (const int signal : {SIGKILL, SIGTERM}) {
        TempDir dir;
        const pid_t parent = fork();
        if (parent == 0) {
            const std::string save = dir / "s";
            execl(HORDEDRIVE_BINARY, HORDEDRIVE_BINARY, "--simulate", "2", "--jobs", "2", "--save-dir", save.c_str(),
                  "--report", "/dev/null", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(parent, 0);
        // Wait until both runs are playing: their processes name the simulation as their parent.
        std::vector<pid_t> children;
        for (int i = 0; i < 600 && children.size() < 2; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            children = ChildrenOf(parent);
        }
        ASSERT_EQ(children.size(), 2u) << "signal " << signal;
        kill(parent, signal);
        int status = 0;
        waitpid(parent, &status, 0);
        bool gone = false;
        for (int i = 0; i < 200 && !gone; ++i) {
            gone = std::none_of(children.begin(), children.end(), [](pid_t pid) { return Alive(pid); });
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(gone) << "a run outlived its simulation after signal " << signal;
        for (pid_t pid : children) kill(pid, SIGKILL);  // never leave one behind, whatever the test found
    }
}

TEST(SimulateTest, WrongValuesGetTheUsageLine) {
    for (const char* args : {"--simulate 0", "--simulate x", "--simulate 100001", "--simulate", "--simulate 2 --jobs 0",
                             "--simulate 2 --jobs 257", "--jobs 2", "--simulate 2 --seed 3", "--simulate 2 --runs 1",
                             "--simulate 2 --seconds 5", "--level 0", "--level -1", "--level 1000001",
                             "--simulate 2 --profile", "--simulate 2 --profile bogus", "--autoplay --profile Reference",
                             "--profile reference"}) {
        const Outcome r = Execute(args);
        EXPECT_EQ(r.code, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find("usage: hordedrive"), std::string::npos) << args << ": " << r.output;
    }
}

// Every profile, every seed: the timeline has a sample for each second the clock counted, its counts only grow,
// its last sample agrees with the run's record, and every level-up and pick the run had is in it with its time.
TEST(SimulateTest, ATimelineAgreesWithItsRunForEveryProfileAndSeed) {
    TempDir dir;
    const std::string assets = ShortLevels(dir);
    for (const char* profile : {"classic", "reference", "random", "nopickups"}) {
        for (int seed = 1; seed <= 2; ++seed) {
            const std::string where = std::string(profile) + " seed " + std::to_string(seed);
            const std::string report = dir / (std::string(profile) + std::to_string(seed) + ".json");
            ASSERT_EQ(Execute("--headless --autoplay --runs 1 --profile " + std::string(profile) + " --seed " +
                              std::to_string(seed) + " --assets " + assets + " --save-dir " + (dir / "save") +
                              " --report " + report)
                          .code,
                      0)
                << where;
            const nlohmann::json r = nlohmann::json::parse(std::ifstream(report));
            EXPECT_EQ(r["profile"], profile) << where;
            const nlohmann::json& run = r["runs"][0];
            const nlohmann::json& t = run["timeline"];
            const int survived = run["time_survived"];
            ASSERT_EQ(t["second"].size(), static_cast<size_t>(survived)) << where;
            for (int i = 0; i < survived; ++i) EXPECT_EQ(t["second"][i], i + 1) << where;
            for (const char* series : {"kills", "player_level", "experience", "healed"}) {
                for (size_t i = 1; i < t[series].size(); ++i) {
                    EXPECT_GE(t[series][i].get<double>(), t[series][i - 1].get<double>()) << where << " " << series;
                }
            }
            if (survived > 0) {
                EXPECT_LE(t["kills"].back().get<int>(), run["kills"].get<int>()) << where;
                EXPECT_EQ(t["player_level"].back(), run["player_level"]) << where;
                int alive = 0;
                for (const auto& [kind, series] : t["alive"].items()) alive += series.back().get<int>();
                EXPECT_LE(alive, run["spawned"].get<int>()) << where;
                for (const auto& [kind, series] : t["damage_by_weapon"].items()) {
                    const double dealt = run["damage_by_weapon"].value(kind, 0.0);
                    EXPECT_LE(series.back().get<double>(), dealt + 0.1) << where << " " << kind;
                }
            }
            EXPECT_EQ(t["level_ups"].size(), run["player_level"].get<size_t>()) << where;
            for (size_t i = 1; i < t["level_ups"].size(); ++i) EXPECT_GE(t["level_ups"][i], t["level_ups"][i - 1]) << where;
            ASSERT_EQ(t["picks"].size(), run["picks"].size()) << where;
            for (size_t i = 0; i < t["picks"].size(); ++i) EXPECT_EQ(t["picks"][i]["kind"], run["picks"][i]) << where;
            for (const auto& b : t["bosses"]) {
                if (!b["killed"].is_null()) {
                    EXPECT_GE(b["killed"].get<double>(), b["came"].get<double>()) << where;
                }
            }
        }
    }
}

}  // namespace
