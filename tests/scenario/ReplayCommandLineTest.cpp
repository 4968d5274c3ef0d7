// Replays as the executable makes and plays them: seeded autoplay sessions of every profile recorded and played
// back to the same report and state, a replay with one input moved caught at its frame, and files that cannot be
// played refused with one line while nothing of the player's is touched.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "replay/ReplayFile.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kSession = "--seconds 20";  // several times slower under the sanitizers
#else
constexpr const char* kSession = "--seconds 60";
#endif

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What --verify compares, from the report: every run's outcome, time, kills, picks and damage.
nlohmann::json Ends(const std::string& reportFile) {
    const auto report = nlohmann::json::parse(Bytes(reportFile));
    nlohmann::json ends = nlohmann::json::array();
    for (const auto& run : report["runs"]) {
        ends.push_back({run["outcome"], run["time_survived"], run["kills"], run["picks"], run["damage_taken"]});
    }
    return ends;
}

TEST(ReplayCommandLineTest, SessionsOfEveryProfileAndSeedPlayBackAsRecorded) {
    struct Case {
        const char* profile;
        int seed;
        const char* stop;
    };
    const Case cases[] = {
        {"classic", 3, kSession},
        {"reference", 8, kSession},
        {"random", 2, kSession},
        {"nopickups", 11, kSession},
#if !defined(__SANITIZE_ADDRESS__)
        // A whole run to its end (a loss or the exit), so that there is a run's report to compare.
        {"classic", 5, "--runs 1 --seconds 1000"},
#endif
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string name = std::string(c.profile) + " seed " + std::to_string(c.seed);
        const Outcome recorded = Execute("--headless --autoplay --profile " + std::string(c.profile) + " --seed " +
                                         std::to_string(c.seed) + " " + c.stop + " --record " + (dir / "r.hdreplay") +
                                         " --report " + (dir / "recorded.json"));
        ASSERT_EQ(recorded.code, 0) << name << ": " << recorded.output;
        const Outcome played =
            Execute("--headless --replay " + (dir / "r.hdreplay") + " --verify --report " + (dir / "played.json"));
        EXPECT_EQ(played.code, 0) << name << ": " << played.output;
        EXPECT_NE(played.output.find("played as recorded"), std::string::npos) << name << ": " << played.output;
        EXPECT_EQ(Ends(dir / "played.json"), Ends(dir / "recorded.json")) << name;
        const auto recordedReport = nlohmann::json::parse(Bytes(dir / "recorded.json"));
        const auto playedReport = nlohmann::json::parse(Bytes(dir / "played.json"));
        EXPECT_EQ(playedReport["frames"], recordedReport["frames"]) << name;
        EXPECT_EQ(playedReport["sessions_started"], recordedReport["sessions_started"]) << name;
    }
}

TEST(ReplayCommandLineTest, AReplayWithOneInputMovedIsCaughtAtItsFrame) {
    TempDir dir;
    ASSERT_EQ(Execute("--headless --autoplay --seed 4 --seconds 40 --record " + (dir / "r.hdreplay")).code, 0);
    Replay replay;
    ASSERT_TRUE(ReadReplay(Bytes(dir / "r.hdreplay"), "r", replay).ok);
    // The first steering touch after the run has begun (frame 600, ten seconds in) lands elsewhere.
    int moved = 0;
    for (ReplayInput& input : replay.inputs) {
        if (input.frame > 600 && input.event.type == engine::InputEvent::Type::Pointer &&
            input.event.pointer.kind == engine::PointerEvent::Kind::Move) {
            input.event.pointer.position.x += 200;
            moved = input.frame;
            break;
        }
    }
    ASSERT_GT(moved, 0) << "the driver steered with no touch after ten seconds";
    Put(dir / "moved.hdreplay", EncodeReplay(replay));
    const Outcome r = Execute("--headless --replay " + (dir / "moved.hdreplay") + " --verify");
    EXPECT_EQ(r.code, 1) << r.output;
    const auto at = r.output.find("differs from the recording at frame ");
    ASSERT_NE(at, std::string::npos) << r.output;
    const int frame = std::stoi(r.output.substr(at + std::string("differs from the recording at frame ").size()));
    // Caught at the first hash after the move: within a second of steps.
    EXPECT_GT(frame, moved) << r.output;
    EXPECT_LE(frame, moved + 61) << r.output;
    // Without --verify the difference is told and the exit is still 0 (a replay watched, not checked).
    EXPECT_EQ(Execute("--headless --replay " + (dir / "moved.hdreplay")).code, 0);
}

TEST(ReplayCommandLineTest, AFileThatCannotBePlayedIsRefusedWithOneLineAndNothingElseChanges) {
    TempDir dir;
    ASSERT_EQ(Execute("--headless --autoplay --seed 6 --seconds 8 --record " + (dir / "good.hdreplay")).code, 0);
    const std::string good = Bytes(dir / "good.hdreplay");
    Replay replay;
    ASSERT_TRUE(ReadReplay(good, "good", replay).ok);
    Replay otherBuild = replay;
    otherBuild.header.build = "0.0.9 build 0000000000000000 data 0000000000000000";
    std::string newerFormat = good;
    newerFormat[8] = 2;
    std::string damaged = good;
    damaged[damaged.size() - 3] ^= 0x40;
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "", "cannot be read"},
        {"cut short", good.substr(0, good.size() - 5), "cut short"},
        {"damaged", damaged, "checksum does not match"},
        {"another format", newerFormat, "replay format 2; this build reads format 1"},
        {"another build", EncodeReplay(otherBuild), "recorded by 0.0.9 build 0000000000000000"},
        {"not a replay", "{\"runs\": []}", "not a replay file"},
    };
    // The player's own save folder, which a replay must never touch.
    dir.Write("home/hordedrive/prefs.json", "{\"strings\": {}, \"ints\": {\"Playtime\": 7}}");
    const std::string before = dir.Read("home/hordedrive/prefs.json");
    for (const Case& c : cases) {
        const std::string file = dir / (std::string(c.name) + ".hdreplay");
        if (!c.bytes.empty()) Put(file, c.bytes);
        const Outcome r = RunProgram("XDG_DATA_HOME=" + (dir / "home") + " " + HORDEDRIVE_BINARY,
                                     "--headless --replay '" + file + "' --verify");
        EXPECT_EQ(r.code, 1) << c.name << ": " << r.output;
        const std::string line = "hordedrive: " + file + ": ";
        EXPECT_NE(r.output.find(line), std::string::npos) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.name << ": " << r.output;
        EXPECT_EQ(dir.Read("home/hordedrive/prefs.json"), before) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir / "home/hordedrive/replays")) << c.name;
    }
    // The replay's own flags: it brings its seed and its save record.
    for (const char* clash : {"--seed 3", "--autoplay", "--save-dir x", "--level 2"}) {
        const Outcome r = Execute("--headless --replay " + (dir / "good.hdreplay") + " " + clash);
        EXPECT_EQ(r.code, 2) << clash << ": " << r.output;
    }
    EXPECT_EQ(Execute("--headless --verify").code, 2);
}

TEST(ReplayCommandLineTest, ASessionKeepsEachEndedRunsReplayInItsSaveFolder) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a whole run takes too long under the sanitizers; the debug build plays it";
#endif
    TempDir dir;
    ASSERT_EQ(Execute("--headless --autoplay --seed 5 --runs 1 --seconds 1000 --save-dir " + dir.path()).code, 0);
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir / "replays")) kept.push_back(e.path().filename());
    ASSERT_EQ(kept.size(), 1u) << "the run's replay, and no current recording once the session ended";
    EXPECT_EQ(kept[0].rfind("run-", 0), 0u) << kept[0];
    const Outcome r = Execute("--headless --replay " + (dir / ("replays/" + kept[0])) + " --verify");
    EXPECT_EQ(r.code, 0) << r.output;
}

}  // namespace
