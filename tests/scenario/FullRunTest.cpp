// A whole level played to its exit time by the autoplay driver, as the executable runs it: the pools are sized
// for the horde, the drops and the effects of a full run (none grows), and the run collects gems, health packs
// and power-ups.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

TEST(FullRunTest, ALevelPlayedToItsEndGrowsNoPoolAndCollectsPickups) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "fifteen minutes of play take too long under the sanitizers; the debug build plays them";
#endif
    TempDir dir;
    const Outcome r = Execute("--headless --autoplay --runs 1 --seconds 1200 --seed 3 --save-dir " + dir.path() +
                              " --report " + (dir / "r.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        const bool pool = line.find("pool") != std::string::npos || line.find("Pool") != std::string::npos;
        EXPECT_FALSE(line.rfind("[warning]", 0) == 0 && pool) << line;
    }
    const auto report = nlohmann::json::parse(dir.Read("r.json"));
    ASSERT_EQ(report["runs"].size(), 1u) << report.dump();
    ASSERT_EQ(report["rss_mb_by_run"].size(), 1u) << report.dump();
    EXPECT_GE(report["max_rss_mb"].get<double>(), report["rss_mb_by_run"][0].get<double>()) << "a peak below a sample";
    EXPECT_LT(report["max_rss_mb"].get<double>(), 200.0);
    const auto& run = report["runs"][0];
    EXPECT_EQ(run["outcome"], "win") << run.dump();
    EXPECT_EQ(run["time_survived"], 900);
    const auto& pickups = run["pickups"];
    EXPECT_GT(pickups["gem"].get<int>(), 0) << pickups.dump();
    EXPECT_GT(pickups["health"].get<int>(), 0) << pickups.dump();
    int powerUps = 0;
    for (const char* kind : {"nuke", "magnet", "freeze", "fire", "speed"}) powerUps += pickups[kind].get<int>() > 0;
    EXPECT_GE(powerUps, 3) << pickups.dump();
}

}  // namespace
