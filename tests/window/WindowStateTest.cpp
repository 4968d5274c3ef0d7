// The window opens as the player left it: size, place and full screen are kept in window.json of the save folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RenderWindowSupport.h"
#include "engine/platform/WindowState.h"
#include "support/TempDir.h"

namespace {

using engine::WindowState;

// Window settings are checked at two levels: the load and save functions directly, then the built
// game run as a separate process. The direct tests write or save window.json in a temporary folder
// and compare the loaded state field by field. The game test plants a file before launch, then
// reads the screenshot and the settings file once the process has ended.
TEST(WindowStateFileTest, KeepsWhatIsValidAndDropsTheRest) {
    struct Case {
        const char* text;
        int width, height;
        bool hasPosition;
        bool fullScreen;
        bool readable;
    };
    // Readable means the text parsed to a JSON object, not that its values were accepted. Width
    // and height stand or fall together: 600 by 99999999 gives 540 by 960, not 600 by 960.
    const Case cases[] = {
        {R"({"width": 600, "height": 800, "x": 10, "y": -20, "fullScreen": true})", 600, 800, true, true, true},
        {R"({"width": 600})", 540, 960, false, false, true},  // half a size is no size
        {R"({"width": 100, "height": 800})", 540, 960, false, false, true},
        {R"({"width": 600, "height": 99999999})", 540, 960, false, false, true},
        {R"({"width": 1e300, "height": 800})", 540, 960, false, false, true},
        {R"({"x": 99999999, "y": 0, "fullScreen": "yes"})", 540, 960, false, false, true},
        {"[1, 2]", 540, 960, false, false, false},
        {"{ broken", 540, 960, false, false, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("window.json", c.text);
        // A fresh state for each case keeps values accepted from one text from passing as defaults
        // in the next.
        WindowState state;
        std::string warning;
        EXPECT_EQ(engine::LoadWindowState(dir / "window.json", state, warning), c.readable) << c.text;
        EXPECT_EQ(state.width, c.width) << c.text;
        EXPECT_EQ(state.height, c.height) << c.text;
        EXPECT_EQ(state.hasPosition, c.hasPosition) << c.text;
        EXPECT_EQ(state.fullScreen, c.fullScreen) << c.text;
        if (!c.readable) {
            EXPECT_NE(warning.find("window.json"), std::string::npos) << warning;
        }
    }
}

TEST(WindowStateFileTest, AMissingFileIsTheDefaultWindowAndARoundTripKeepsEverything) {
    TempDir dir;
    WindowState state;
    std::string message;
    EXPECT_TRUE(engine::LoadWindowState(dir / "window.json", state, message));
    EXPECT_EQ(state.width, 540);
    state = WindowState{.width = 700, .height = 500, .x = -30, .y = 40, .hasPosition = true, .fullScreen = true};
    ASSERT_TRUE(engine::SaveWindowState(dir / "window.json", state, message)) << message;
    // Loading into a new object proves the values came from the file, since 700 by 500 differs
    // from the default size.
    WindowState back;
    ASSERT_TRUE(engine::LoadWindowState(dir / "window.json", back, message));
    EXPECT_EQ(back.width, 700);
    EXPECT_EQ(back.height, 500);
    EXPECT_EQ(back.x, -30);
    EXPECT_EQ(back.y, 40);
    EXPECT_TRUE(back.hasPosition);
    EXPECT_TRUE(back.fullScreen);
}

TEST(WindowStateGameTest, TheGameOpensAtTheRememberedSizeAndKeepsIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    TempDir dir;
    dir.Write("save/window.json", R"({"width": 480, "height": 720, "x": 20, "y": 30, "fullScreen": false})");
    const std::string shot = dir / "shot.png";
    // The variable assignment applies to this one command. Both output streams go to log.txt,
    // which the assertions below print on failure.
    const std::string command = "LSAN_OPTIONS=suppressions=" HORDEDRIVE_ASSETS "/../tests/window/lsan.supp " +
                                std::string(HORDEDRIVE_BINARY) + " --seconds 1 --save-dir " + (dir / "save") +
                                " --screenshot " + shot + " > " + (dir / "log.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << dir.Read("log.txt");
    Picture p;
    ASSERT_TRUE(ReadPicture(shot, p)) << dir.Read("log.txt");
    // 480 by 720 differs from the default 540 by 960, so a game that ignored the planted file
    // would fail here.
    EXPECT_EQ(p.width, 480);
    EXPECT_EQ(p.height, 720);
    const auto kept = nlohmann::json::parse(dir.Read("save/window.json"));
    EXPECT_EQ(kept["width"], 480);
    EXPECT_EQ(kept["height"], 720);
    EXPECT_EQ(kept["fullScreen"], false);
}

// A remembered size larger than the display (16384 x 16384 would ask for gigabytes of buffers) opens at the
// display's size, with a warning, and that size is what is remembered next.
TEST(WindowStateGameTest, ASavedSizeLargerThanTheDisplayOpensAtTheDisplaysSize) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    TempDir dir;
    dir.Write("save/window.json", R"({"width": 16384, "height": 16384, "fullScreen": false})");
    const std::string shot = dir / "shot.png";
    const std::string command = "LSAN_OPTIONS=suppressions=" HORDEDRIVE_ASSETS "/../tests/window/lsan.supp " +
                                std::string(HORDEDRIVE_BINARY) + " --seconds 1 --save-dir " + (dir / "save") +
                                " --screenshot " + shot + " > " + (dir / "log.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << dir.Read("log.txt");
    EXPECT_NE(dir.Read("log.txt").find("16384 x 16384 is larger than the display"), std::string::npos)
        << dir.Read("log.txt");
    Picture p;
    ASSERT_TRUE(ReadPicture(shot, p)) << dir.Read("log.txt");
    EXPECT_GE(p.width, 160);
    EXPECT_LE(p.width, 8192);
    EXPECT_LE(p.height, 8192);
    const auto kept = nlohmann::json::parse(dir.Read("save/window.json"));
    EXPECT_EQ(kept["width"], p.width);
    EXPECT_EQ(kept["height"], p.height);
}

}  // namespace
