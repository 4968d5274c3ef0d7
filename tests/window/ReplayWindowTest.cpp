// A run played in a window, on the window's fixed step, repeats as a headless one: its replay, played back
// without a window, reaches every recorded state hash and the same frame count; and the replay plays in a window
// too, at the size it recorded.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

std::string Game() {
    return "LSAN_OPTIONS=suppressions=" HORDEDRIVE_ASSETS "/../tests/window/lsan.supp " + std::string(HORDEDRIVE_BINARY);
}

TEST(ReplayWindowTest, AWindowRunPlaysBackHeadlessAndInAWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    TempDir dir;
    // A landscape window, so that the replay has a screen other than the headless default to bring along.
    dir.Write("save/window.json", R"({"width": 900, "height": 600, "fullScreen": false})");
    const Outcome recorded = RunProgram(Game(), "--autoplay --seed 9 --seconds 12 --save-dir " + (dir / "save") +
                                                    " --record " + (dir / "w.hdreplay") + " --report " +
                                                    (dir / "recorded.json"));
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    const Outcome headless =
        RunProgram(Game(), "--headless --replay " + (dir / "w.hdreplay") + " --verify --report " + (dir / "played.json"));
    EXPECT_EQ(headless.code, 0) << headless.output;
    EXPECT_NE(headless.output.find("played as recorded"), std::string::npos) << headless.output;
    const auto a = nlohmann::json::parse(dir.Read("recorded.json"));
    const auto b = nlohmann::json::parse(dir.Read("played.json"));
    EXPECT_EQ(a["frames"], b["frames"]);
    // Twelve seconds of the window's wall time are 720 fixed steps, whatever the display's pace.
    EXPECT_EQ(a["frames"], 720);
    const Outcome windowed = RunProgram(Game(), "--replay " + (dir / "w.hdreplay") + " --verify --screenshot " +
                                                    (dir / "shot.png"));
    EXPECT_EQ(windowed.code, 0) << windowed.output;
}

}  // namespace
