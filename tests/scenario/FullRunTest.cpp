// A whole level played to its exit time by the autoplay driver, as the executable runs it, then the next level:
// the pools are sized for the horde, the drops and the effects of a full run (none grows), the run collects gems,
// health packs and power-ups, and the second run ends with the memory the first ended with.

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

TEST(FullRunTest, ALevelPlayedToItsEndGrowsNoPoolNorMemoryAndCollectsPickups) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "fifteen minutes of play take too long under the sanitizers; the debug build plays them";
#endif
    TempDir dir;
    const Outcome r = Execute("--headless --autoplay --runs 2 --seconds 2400 --seed 4 --save-dir " + dir.path() +
                              " --report " + (dir / "r.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        const bool pool = line.find("pool") != std::string::npos || line.find("Pool") != std::string::npos;
        EXPECT_FALSE(line.rfind("[warning]", 0) == 0 && pool) << line;
    }
    const auto report = nlohmann::json::parse(dir.Read("r.json"));
    ASSERT_EQ(report["runs"].size(), 2u) << report.dump();
    ASSERT_EQ(report["rss_mb_by_run"].size(), 2u) << report.dump();
    ASSERT_EQ(report["heap_mb_by_run"].size(), 2u) << report.dump();
    const auto& rss = report["rss_mb_by_run"];
    EXPECT_GE(report["max_rss_mb"].get<double>(), rss[1].get<double>()) << "a peak below a sample";
    EXPECT_LT(report["max_rss_mb"].get<double>(), 200.0);
    // The second level is busier than the first: what its peaks add lands in the heap's room (resident memory
    // used to grow by about 0.3 MB here), and a store that kept a little of every frame would show in the heap.
    EXPECT_LT(rss[1].get<double>() - rss[0].get<double>(), 0.1) << rss.dump();
    const auto& heap = report["heap_mb_by_run"];
    EXPECT_LT(heap[1].get<double>() - heap[0].get<double>(), 0.25) << heap.dump();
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
