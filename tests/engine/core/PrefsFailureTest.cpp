// The preferences store when its folder fails it: no abort, no endless log, no number wrapped.

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

TEST(PrefsFailureTest, AFolderThatCannotBeWrittenIsReportedOnceUntilTheReasonChanges) {
    TempDir dir;
    PrefsStore store;
    store.Open(dir.path());
    std::filesystem::create_directory(dir / "prefs.json.tmp");  // the temporary file cannot be opened
    LogCapture log;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one line for five failed writes";
    std::filesystem::remove(dir / "prefs.json.tmp");
    std::filesystem::create_directory(dir / "prefs.json");  // now the rename fails instead
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "a new reason is told once";
    std::filesystem::remove(dir / "prefs.json");
    EXPECT_TRUE(store.Save());
    std::filesystem::create_directory(dir / "prefs.json.tmp");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << "after a good write the same reason is news again";
}

TEST(PrefsFailureTest, AFolderThatCannotBeLookedIntoPlaysOnWithoutSaving) {
    // A folder without search permission (root searches every folder, so that case needs another user), and a
    // name longer than the file system allows, which every user's query fails on the same way.
    struct Case {
        const char* what;
        bool locked;
        std::string folder;
    };
    const Case cases[] = {
        {"no search permission", true, "locked/save"},
        {"name too long", false, std::string(300, 'n') + "/save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.locked && geteuid() == 0) continue;
        TempDir dir;
        if (c.locked) {
            std::filesystem::create_directories(dir / c.folder);
            ::chmod((dir / "locked").c_str(), 0);
        }
        LogCapture log;
        PrefsStore store;
        store.Open(dir / c.folder);
        store.SetInt("Playtime", 3);
        EXPECT_TRUE(store.Save()) << "kept in memory";
        EXPECT_EQ(store.GetInt("Playtime"), 3);
        EXPECT_TRUE(log.Contains("cannot look into the save folder", LogLevel::Warning));
        if (c.locked) ::chmod((dir / "locked").c_str(), 0700);
    }
}

TEST(PrefsFailureTest, StoredNumbersWiderThanAnIntAreLeftOutWithAWarning) {
    TempDir dir;
    dir.Write("prefs.json", R"({"strings": {}, "ints": {"Big": 4294967296, "Huge": 18446744073709551615,
        "Low": -2147483649, "Max": 2147483647, "Min": -2147483648}})");
    LogCapture log;
    PrefsStore store;
    store.Open(dir.path());
    EXPECT_FALSE(store.HasKey("Big"));
    EXPECT_FALSE(store.HasKey("Huge"));
    EXPECT_FALSE(store.HasKey("Low"));
    EXPECT_EQ(store.GetInt("Max"), 2147483647);
    EXPECT_EQ(store.GetInt("Min"), -2147483647 - 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

}  // namespace
