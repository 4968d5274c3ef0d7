// One seed's exact outcome, held in a file: a whole first level played by the autoplay driver with seed 4 must
// end as tests/golden/seed4-level1.json says (outcome, time, kills, picks, pickups, weapons, coins...).
//
// The outcome moves with every change of content, tuning or play; a change that means to move it refreshes the
// file with `scripts/refresh-golden.sh` (the test run with HORDEDRIVE_REFRESH_GOLDEN=1 writes the file instead
// of comparing) and commits it with the change, so the review sees what the change did to the run. What must
// hold for every seed is FullRunTest's.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

constexpr int kSeed = 4;
const std::string kGoldenFile = std::string(HORDEDRIVE_GOLDEN_DIR) + "/seed4-level1.json";

// The figures of a run that a seed decides exactly. Times and memory vary with the machine; damage sums are
// floating-point totals of thousands of hits, and the counts above them already move when they do.
json SeededOutcome(const json& run) {
    json out = json::object();
    for (const char* key : {"level", "outcome", "time_survived", "kills", "spawned", "peak_live_enemies",
                            "bosses_spawned", "boss_kills", "player_level", "weapons", "picks", "pickups", "coins",
                            "revives", "choices"}) {
        out[key] = run.at(key);
    }
    return out;
}

TEST(GoldenRunTest, SeedFourPlaysItsFirstLevelAsTheGoldenFileSays) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "fifteen minutes of play take too long under the sanitizers; the debug build plays them";
#endif
    TempDir dir;
    const Outcome r = Execute("--headless --autoplay --runs 1 --seconds 1200 --seed " + std::to_string(kSeed) +
                              " --save-dir " + dir.path() + " --report " + (dir / "r.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    const auto report = json::parse(dir.Read("r.json"));
    ASSERT_EQ(report["runs"].size(), 1u);
    const json played = SeededOutcome(report["runs"][0]);

    if (std::getenv("HORDEDRIVE_REFRESH_GOLDEN")) {
        std::error_code ec;
        std::filesystem::create_directories(HORDEDRIVE_GOLDEN_DIR, ec);
        std::ofstream out(kGoldenFile);
        out << played.dump(2) << "\n";
        ASSERT_TRUE(out.good()) << "cannot write " << kGoldenFile;
        std::printf("wrote %s\n", kGoldenFile.c_str());
        return;
    }
    std::ifstream in(kGoldenFile);
    ASSERT_TRUE(in.good()) << kGoldenFile << " is missing; scripts/refresh-golden.sh writes it";
    std::stringstream text;
    text << in.rdbuf();
    const json golden = json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(golden.is_discarded()) << kGoldenFile << " is not JSON; scripts/refresh-golden.sh rewrites it";
    for (const auto& [key, value] : golden.items()) {
        EXPECT_EQ(played.value(key, json()), value)
            << key << " differs from " << kGoldenFile
            << ". A change meant to move seed 4's run refreshes the file with scripts/refresh-golden.sh";
    }
    EXPECT_EQ(played.size(), golden.size()) << "the golden file lacks a figure: scripts/refresh-golden.sh";
}

}  // namespace
